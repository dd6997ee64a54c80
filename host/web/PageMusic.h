// PageMusic: the game's looping music played by the browser's own audio (the page decodes the file
// once and loops it), so that SDL's output can be let go while only the music is heard.
#pragma once

#include <string>

class PageMusic {
public:
    // Starts the file (a path of the page's file system) looping at that gain, faded in over
    // those seconds; false when the page cannot play music (no Web Audio, no such file).
    bool Play(const std::string& path, float gain, double fadeSeconds);
    // Asks the page only when the gain changed, since the game sets it every frame.
    void SetGain(float gain);
    void Stop();
    bool IsPlaying() const { return _playing; }

private:
    bool _playing = false;
    float _gain = -1.0f;
};
