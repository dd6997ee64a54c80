// MenuPlayerKind: the tappable object that opens the names screen, where the four players' names
// are typed and each seat is made a person or the computer at a level; closing the screen stores
// every name that was typed, and a seat is stored as soon as it changes.
#pragma once

#include <array>
#include <string>

#include "platform/Behaviour.h"
#include "rules/Seat.h"

class TextLabel;

class MenuPlayerKind : public Behaviour {
public:
    void OnTap() override;
    // Bound to the screen's close control.
    void Resume();
    // Bound to each seat's control: the seat of player index `player` goes one step along
    // person, Easy, Good, Expert and back to person.
    void ChangeSeat(int player);
    // What a seat's control reads.
    static std::string SeatCaption(const Seat& seat);

    SceneObject* playerKindScreen = nullptr;
    SceneObject* rulesBlocker = nullptr;
    // The labels of the four name fields, for players 1 to 4.
    TextLabel* player1 = nullptr;
    TextLabel* player2 = nullptr;
    TextLabel* player3 = nullptr;
    TextLabel* player4 = nullptr;
    // The captions of the four seats' controls, for players 1 to 4; optional.
    std::array<TextLabel*, Seat::Places> seatCaptions{};

private:
    void ShowSeats();
};
