// The seats as the store keeps them, and the computer's mark on a name.
#include "rules/Seat.h"

#include <cstddef>

#include "platform/Store.h"
#include "rules/DataManager.h"

Seat Seat::Stored(const Store& store, int player) {
    // The range check comes before the cast to an unsigned index; an index outside 0 to 3 gives
    // the default seat, a person with level Good.
    if (player < 0 || player >= Places) {
        return {};
    }
    const auto place = static_cast<std::size_t>(player);
    // The level is read whatever the kind.
    return {store.GetInt(kindKey[place]) == ComputerKind,
            ComputerLevelOf(store.GetInt(levelKey[place]))};
}

std::string Seat::ShownName(const Store& store, int player) {
    if (player < 0 || player >= Places) {
        return {};
    }
    // The name comes back as stored for a person's seat, with the mark and a space before it for a
    // computer's.
    return Marked(store.GetString(DataManager::prefName[static_cast<std::size_t>(player)]),
                  Stored(store, player).computer);
}

std::string Seat::Marked(std::string_view name, bool computer) {
    std::string shown;
    if (computer) {
        shown = ComputerMark;
        shown += ' ';
    }
    shown += name;
    return shown;
}
