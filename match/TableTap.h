// TableTap: on the board, so that a tap anywhere on the table hurries a computer seat's turn.
#pragma once

#include "platform/Behaviour.h"

class TableTap : public Behaviour {
public:
    void OnTap() override;
};
