// Every choice is stored as it is made, so quitting has nothing left to write.
#include "menu/QuitGame.h"

#include "menu/PanelPause.h"
#include "platform/Device.h"

void QuitGame::Pause() {
    OpenPanel(GetHost(), rulesBlocker, quitGameImage);
}

void QuitGame::Resume() {
    ClosePanel(GetHost(), rulesBlocker, quitGameImage);
}

void QuitGame::QuitGameButton() {
    GetHost().GetDevice().Quit();
}
