// MoreGames: the tappable object that opens the maker's page in the app store.
#pragma once

#include <string>

#include "platform/Behaviour.h"

class MoreGames : public Behaviour {
public:
    void OnTap() override;

    std::string url;
};
