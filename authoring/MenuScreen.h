// MenuScreen: the menu's screen controls over the room: the switches, the buttons that open the
// score sheet and the quit panel along the top, and the arrows that turn the camera at the bottom
// (in a wide window, the row in the top right corner and the arrows halfway up the sides).
#pragma once

class AudioManager;
class MenuRotCam;
class MenuScoreSheet;
class QuitGame;
class SceneHost;

// The rows of the top and bottom controls, from the top and from the bottom of the screen.
inline constexpr float MenuTopBarY = -110.0f;
inline constexpr float MenuBottomBarY = 190.0f;

struct MenuControls {
    MenuRotCam& rotCam;
    AudioManager& audio;
    MenuScoreSheet& sheet;
    QuitGame& quit;
};

void AddMenuControls(SceneHost& host, const MenuControls& controls);
