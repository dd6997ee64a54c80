// The page's side is app/web/page/quinbo-page.js (Module.quinboMusicPlay and its twins): it owns
// the music's audio context, suspended with the tab and resumed at the first touch.
#include "host/web/PageMusic.h"

#include <emscripten.h>

// EM_ASM names its arguments $0, $1... in the JavaScript it carries.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

bool PageMusic::Play(const std::string& path, float gain, double fadeSeconds) {
    _gain = gain;
    _playing = EM_ASM_INT(
                   {
                       if (!Module.quinboMusicPlay)
                           return 0;
                       return Module.quinboMusicPlay(UTF8ToString($0), $1, $2) ? 1 : 0;
                   },
                   path.c_str(), static_cast<double>(gain), fadeSeconds) != 0;
    return _playing;
}

void PageMusic::SetGain(float gain) {
    if (!_playing || gain == _gain) {
        return;
    }
    _gain = gain;
    EM_ASM({ Module.quinboMusicGain($0); }, static_cast<double>(gain));
}

void PageMusic::Stop() {
    if (!_playing) {
        return;
    }
    _playing = false;
    EM_ASM({ Module.quinboMusicStop(); });
}
