// Life: the menu's lives panel. A match costs a life; lives come back over wall-clock time from a
// stored due date, also while the application is closed, and the panel counts down to it.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/LocalDateTime.h"
#include "platform/Sequence.h"

class TextLabel;

class Life : public Behaviour {
public:
    // Minutes between a due date being set and the life coming due.
    static constexpr int Delay = 30;

    void OnBegin() override;

    // Bound to the control inside playGame that starts a match.
    void TakeLife();
    // Adds lives; called by the regeneration and by a watched advert. A running regeneration
    // goes on and still pays at its own due date.
    void GetReward(int addLifeNb);
    // A new regeneration sequence; the caller starts it at once.
    Sequence CheckTimer();

    // The decimal text of val, with a "0" in front unless it is exactly two characters long.
    static std::string TwoDigit(int val);
    // The countdown's text: hours:minutes:seconds, after the whole days when there are any, as
    // in "2d 23:59:57".
    static std::string CountdownText(TimeSpan remaining);

    // The countdown to the due date, days first when there are any.
    TextLabel* txtTimer = nullptr;
    // The lives count.
    TextLabel* txtHeart = nullptr;
    // Holds the control that starts a match; shown while a life is left.
    SceneObject* playGame = nullptr;
    // Holds the control that offers the rewarded advert; shown while no life is left.
    SceneObject* playAds = nullptr;

private:
    LocalDateTime Now() const;
    void SetLives(int lives);
    void ShowHearts(int lives);
    void ShowControls();

    int _lives = 0;
};
