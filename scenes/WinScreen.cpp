// No input is needed to leave: the players read the result and the menu comes back.
#include "scenes/WinScreen.h"

#include "scenes/LevelLoader.h"

void WinScreen::OnBegin() {
    _ll = GetObject().GetComponent<LevelLoader>();
    StartSequence(SplashFunc());
}

Sequence WinScreen::SplashFunc() {
    co_await WaitSeconds{ShowSeconds};
    _ll->StartSequence(_ll->LoadAsynchronously(SceneIndex::Menu));
}
