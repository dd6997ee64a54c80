// WinnerInfo: shows the winner's name and total stored by the match, and raises the stored high
// score when the total beats it.
#pragma once

#include "platform/Behaviour.h"

class TextLabel;

class WinnerInfo : public Behaviour {
public:
    void OnBegin() override;

    TextLabel* playerTxt = nullptr;
    TextLabel* scoreTxt = nullptr;
};
