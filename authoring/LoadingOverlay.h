// LoadingOverlay: the loading screen and the tap blocker of a scene's LevelLoader. Every scene
// adds them last, so that they cover everything else while the next scene loads.
#pragma once

class LevelLoader;
class SceneHost;

void AddLoadingOverlay(SceneHost& host, LevelLoader& loader);
