// A name field's label holds its entry followed by one zero-width end mark, so a label of two
// characters or more holds a typed name and a shorter one an empty entry, which is never stored.
// The end mark is not stored with the name.
#include "menu/MenuPlayerKind.h"

#include <array>
#include <cstddef>
#include <string>

#include "menu/PanelPause.h"
#include "platform/Store.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf8Text.h"
#include "rules/DataManager.h"

namespace {

constexpr std::size_t ShortestWrittenLabel = 2;

}  // namespace

void MenuPlayerKind::OnTap() {
    OpenPanel(GetHost(), rulesBlocker, playerKindScreen);
    const std::array<TextLabel*, 4> labels{player1, player2, player3, player4};
    const Store& store = GetHost().GetStore();
    // Only what the labels show changes: the entries, and what is read back, stay as they are.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->displayText = store.GetString(DataManager::prefName[i]);
        }
    }
    ShowSeats();
}

void MenuPlayerKind::Resume() {
    ClosePanel(GetHost(), rulesBlocker, playerKindScreen);
    const std::array<TextLabel*, 4> labels{player1, player2, player3, player4};
    Store& store = GetHost().GetStore();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] != nullptr && CountCharacters(labels[i]->text) >= ShortestWrittenLabel) {
            store.SetString(DataManager::prefName[i], TextField::WithoutEndMark(labels[i]->text));
        }
    }
}

void MenuPlayerKind::ChangeSeat(int player) {
    if (player < 0 || player >= Seat::Places) {
        return;
    }
    Store& store = GetHost().GetStore();
    const Seat seat = Seat::Stored(store, player);
    const auto place = static_cast<std::size_t>(player);
    // A person becomes the easiest computer, each level the next, and Expert a person again.
    if (!seat.computer) {
        store.SetInt(Seat::kindKey[place], Seat::ComputerKind);
        store.SetInt(Seat::levelKey[place], static_cast<int>(ComputerLevel::Easy));
    } else if (seat.level == ComputerLevel::Expert) {
        store.SetInt(Seat::kindKey[place], Seat::PersonKind);
    } else {
        store.SetInt(Seat::levelKey[place], static_cast<int>(seat.level) + 1);
    }
    ShowSeats();
}

std::string MenuPlayerKind::SeatCaption(const Seat& seat) {
    if (!seat.computer) {
        return "PERSON";
    }
    std::string level(ComputerLevelName(seat.level));
    for (char& c : level) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return Seat::Marked(level, true);
}

void MenuPlayerKind::ShowSeats() {
    const Store& store = GetHost().GetStore();
    for (std::size_t i = 0; i < seatCaptions.size(); ++i) {
        if (seatCaptions[i] != nullptr) {
            seatCaptions[i]->text = SeatCaption(Seat::Stored(store, static_cast<int>(i)));
        }
    }
}
