// A tap on the board hurries the computer on turn, if one is.
#include "match/TableTap.h"

#include "match/ComputerPlayer.h"

void TableTap::OnTap() {
    if (auto* computer = FindComponentOnObjectNamed<ComputerPlayer>("GameManager")) {
        computer->LetsTapAct();
    }
}
