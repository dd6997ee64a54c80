// The due date lives in the store, not in the sequence, so time spent in a match or with the
// application closed counts in full: each new sequence reads it afresh from the clock.
#include "lives/Life.h"

#include <algorithm>
#include <cstdint>

#include "lives/DateTimeExtension.h"
#include "platform/LocalClock.h"
#include "platform/PreferenceKeys.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"

namespace {

// A payment of two once the due date is this far behind.
constexpr double DoublePaymentMinutes = -60.0;

}  // namespace

void Life::OnBegin() {
    _lives = GetHost().GetStore().GetInt(PrefKey::NbLives);
    // Only damage from outside makes a count below none; left as it is, one advert at a time
    // could take two billion adverts to reach a match.
    if (_lives < 0) {
        SetLives(0);
    }
    if (_lives <= 1) {
        StartSequence(CheckTimer());
    }
    ShowControls();
    ShowHearts(GetHost().GetStore().GetInt(PrefKey::NbLives));
}

void Life::TakeLife() {
    // Another copy of the game on the same store may have spent a life since this panel read the
    // count: the count is read again and written in one transaction, the due date with it.
    Store& store = GetHost().GetStore();
    store.Batch([&] {
        _lives = std::max(store.GetInt(PrefKey::NbLives) - 1, 0);
        store.SetInt(PrefKey::NbLives, _lives);
        if (_lives == 1) {
            DateTimeExtension::SaveDate(store, Now().AddMinutes(Delay), PrefKey::SavedDate);
        }
    });
    ShowHearts(_lives);
    if (_lives > 1) {
        return;
    }
    // At 0 the date stored when the count reached 1 still stands.
    StartSequence(CheckTimer());
}

void Life::GetReward(int addLifeNb) {
    SetLives(_lives + addLifeNb);
    ShowHearts(_lives);
    if (txtTimer != nullptr) {
        txtTimer->text.clear();
    }
    ShowControls();
}

Sequence Life::CheckTimer() {
    const LocalDateTime savedTime = DateTimeExtension::GetSavedDate(GetHost());
    TimeSpan remainingTime = savedTime - Now();
    // The test uses the value from before the wait, so the countdown is written once more after
    // the due date and the payment comes one tick later.
    while (remainingTime > TimeSpan{}) {
        remainingTime = savedTime - Now();
        // After a long pause the date may already be behind; the countdown then rests at zero
        // rather than showing negative parts until the payment.
        const TimeSpan shown = std::max(remainingTime, TimeSpan{});
        if (txtTimer != nullptr) {
            txtTimer->text = CountdownText(shown);
        }
        co_await WaitSeconds{1.0};
    }
    GetReward(remainingTime.GetTotalMinutes() <= DoublePaymentMinutes ? 2 : 1);
    if (_lives == 1) {
        DateTimeExtension::SaveDate(GetHost().GetStore(), Now().AddMinutes(Delay),
                                    PrefKey::SavedDate);
        StartSequence(CheckTimer());
    }
}

std::string Life::TwoDigit(int val) {
    std::string text = std::to_string(val);
    return text.size() == 2 ? text : "0" + text;
}

std::string Life::CountdownText(TimeSpan remaining) {
    std::string clock = TwoDigit(remaining.GetHours()) + ":" + TwoDigit(remaining.GetMinutes()) +
                        ":" + TwoDigit(remaining.GetSeconds());
    // A clock set back leaves days to wait; without them 2 days and 5 minutes would read 00:05:00.
    const std::int64_t days = remaining.GetDays();
    return days > 0 ? std::to_string(days) + "d " + clock : clock;
}

LocalDateTime Life::Now() const {
    return GetHost().GetLocalClock().Now();
}

void Life::SetLives(int lives) {
    _lives = lives;
    GetHost().GetStore().SetInt(PrefKey::NbLives, _lives);
}

void Life::ShowHearts(int lives) {
    if (txtHeart != nullptr) {
        txtHeart->text = std::to_string(lives);
    }
}

void Life::ShowControls() {
    if (playGame != nullptr) {
        playGame->SetActive(_lives > 0);
    }
    if (playAds != nullptr) {
        playAds->SetActive(_lives < 1);
    }
}
