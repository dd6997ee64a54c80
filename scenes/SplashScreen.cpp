// The wait counts game time, so a slow device shows the splash just as long as a fast one.
#include "scenes/SplashScreen.h"

#include "scenes/LevelLoader.h"

void SplashScreen::OnBegin() {
    _ll = GetObject().GetComponent<LevelLoader>();
    StartSequence(SplashFunc());
}

Sequence SplashScreen::SplashFunc() {
    co_await WaitSeconds{SplashSeconds};
    _ll->StartSequence(_ll->LoadAsynchronously(SceneIndex::Menu));
}
