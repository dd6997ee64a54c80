// MatchScreen: the match's screen layer: the lives, the music, sound and vibration switches and
// the score sheet's button along the top; Bank and Roll along the bottom; the score sheet with its
// blocker; the loading overlay and its blocker on top of everything. Scripts press the controls by
// their object names: "Roll", "Bank", "ScoreSheetOpen", "ScoreSheetClose", "VibrateSwitch",
// "MusicSwitch", "SfxSwitch".
#pragma once

class AudioManager;
struct MatchLogic;
class SceneHost;

void AddMatchScreen(SceneHost& host, const MatchLogic& logic, AudioManager& audio);
