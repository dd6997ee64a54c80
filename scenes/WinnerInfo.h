// WinnerInfo: shows the winner's name and total stored by the match, and raises the stored high
// score when a person's winning total beats it.
#pragma once

#include "platform/Behaviour.h"

class Store;
class TextLabel;

class WinnerInfo : public Behaviour {
public:
    void OnBegin() override;

    TextLabel* playerTxt = nullptr;
    TextLabel* scoreTxt = nullptr;

private:
    bool IsWinnerAComputer(const Store& store, int score) const;
};
