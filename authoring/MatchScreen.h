// MatchScreen: the match's screen layer: the lives, the music, sound and vibration switches, the
// quit-to-menu and score sheet buttons along the top (down the sides of a wide window); Bank and
// Roll along the bottom; the titled score sheet with its blocker; the quit-to-menu confirmation
// over the same blocker; the loading overlay and its blocker on top of everything. Scripts press
// the controls by their object names: "Roll", "Bank", "ScoreSheetOpen", "ScoreSheetClose",
// "VibrateSwitch", "MusicSwitch", "SfxSwitch", "QuitToMenuOpen", "QuitToMenuYes", "QuitToMenuNo".
#pragma once

class AudioManager;
struct MatchLogic;
class SceneHost;

void AddMatchScreen(SceneHost& host, const MatchLogic& logic, AudioManager& audio);
