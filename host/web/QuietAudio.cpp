// The page owns the audio context (app/web/page/quinbo-page.js): it suspends and resumes it, and
// leaves it suspended while the tab is hidden or before the first touch.
#include "host/web/QuietAudio.h"

#include <emscripten.h>

void QuietAudio::Mixed(bool playing, double seconds) {
    if (playing) {
        _quietSeconds = 0.0;
        return;
    }
    _quietSeconds += seconds;
    // Counted from nothing again once let go: a mix or two still queued when the page suspended
    // the context, or the page's own resume at a touch, must not let it go at once again.
    if (_quietSeconds >= QuietSeconds) {
        _quietSeconds = 0.0;
        _letGo = true;
        EM_ASM({
            if (Module.quinboSoundQuiet)
                Module.quinboSoundQuiet();
        });
    }
}

void QuietAudio::Wake() {
    if (!_letGo) {
        return;
    }
    _letGo = false;
    _quietSeconds = 0.0;
    EM_ASM({
        if (Module.quinboSoundWanted)
            Module.quinboSoundWanted();
    });
}
