// QuietAudio: lets the browser's audio stop costing while nothing is heard. SDL's Web Audio output
// calls the mixer some 40 times a second even to play silence; after a spell of mixing with no
// channel and no music playing the page suspends its audio context, and the next sound or music
// asks for it again before it starts, so that it is mixed from its first sample on.
#pragma once

class QuietAudio {
public:
    // Long enough that quick successive sounds (a page arrow tapped twice) keep the context
    // running between them.
    static constexpr double QuietSeconds = 1.5;

    // After each mix of that many seconds of output: whether anything was playing in it.
    void Mixed(bool playing, double seconds);
    // A sound or music is about to start: the context runs again if it was let go.
    void Wake();
    bool IsLetGo() const { return _letGo; }

private:
    bool _letGo = false;
    // Seconds mixed since the last mix in which anything played, or since the context was let go.
    double _quietSeconds = 0.0;
};
