// The page's text field and SDL's event queue: text goes in as SDL_TEXTINPUT events cut at
// whole characters, keys as a press and a release, as a keyboard's would.
#include "host/web/BrowserKeyboard.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>
#include <string_view>

// EM_ASM names its arguments $0, $1... in the JavaScript it carries.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {

// The bytes of text that fit in one SDL text event without cutting a character.
std::size_t WholeCharacters(std::string_view text, std::size_t most) {
    if (text.size() <= most) {
        return text.size();
    }
    std::size_t cut = most;
    // A continuation byte (10xxxxxx) belongs to the character before it.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return cut;
}

}  // namespace

void ShowBrowserKeyboard(bool shown) {
    EM_ASM({ Module.quinboKeyboard($0); }, shown ? 1 : 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void QuinboTypeText(const char* text) {
    std::string_view rest(text);
    constexpr std::size_t Most = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!rest.empty()) {
        const std::size_t length = WholeCharacters(rest, Most);
        if (length == 0) {
            return;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::memcpy(event.text.text, rest.data(), length);
        SDL_PushEvent(&event);
        rest.remove_prefix(length);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void QuinboPressKey(int key) {
    const SDL_Keycode code = key == 0 ? SDLK_BACKSPACE : SDLK_RETURN;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = code;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&event);
    }
}
