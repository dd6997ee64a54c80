// The fallback fonts are large and most texts never need them, so each waits for its first
// character.
#include "host/render/FontChain.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <utility>

#include "host/Log.h"

// Finds, one character at a time, which font of an ordered list can draw it, opening font files as
// the search reaches them. The constructor opens entry 0 at once, and FontFor walks on from there
// through Open, which fills the slot of _fonts that has the same index as the path in _files. Get
// dereferences a slot unchecked, so FontFor or IsOpen has to come first.
void FontChain::LibraryDone::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

FontChain::FontChain(std::vector<std::filesystem::path> files)
    : _files(std::move(files)), _fonts(_files.size()) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        _library.reset(library);
    }
    if (!Open(0)) {
        hostlog::Line("render", "cannot read the font " +
                                    (_files.empty() ? std::string("(none)") : _files[0].string()) +
                                    ": labels stay empty");
    }
}

bool FontChain::IsLoaded() const {
    return IsOpen(0);
}

bool FontChain::IsOpen(int font) const {
    // A negative index becomes a huge size_t here and fails the range check.
    const auto at = static_cast<std::size_t>(font);
    return at < _fonts.size() && _fonts[at] != nullptr && _fonts[at]->IsOpen();
}

bool FontChain::Open(int font) {
    const auto at = static_cast<std::size_t>(font);
    if (at >= _files.size()) {
        return false;
    }
    // A font that failed to open keeps its slot, so its file is not tried again.
    if (_fonts[at] == nullptr) {
        _fonts[at] = std::make_unique<ShapingFont>(_library.get(), _files[at]);
        if (!_fonts[at]->IsOpen() && font > 0) {
            hostlog::Line("render", "cannot read the fallback font " + _files[at].string() +
                                        ": its characters show as missing");
        }
    }
    return _fonts[at]->IsOpen();
}

int FontChain::FontFor(char32_t codePoint) {
    for (int font = 0; font < GetCount(); ++font) {
        if (Open(font) && _fonts[static_cast<std::size_t>(font)]->HasCharacter(codePoint)) {
            return font;
        }
    }
    return 0;
}

float FontChain::PixelsPerUnit(int font, float pixelsPerEm) {
    // At 64 pixels per em, a font of 2048 units gives 0.03125 pixels per unit.
    const int units = IsOpen(font) ? Get(font).GetUnitsPerEm() : 0;
    return units > 0 ? pixelsPerEm / static_cast<float>(units) : 0.0f;
}
