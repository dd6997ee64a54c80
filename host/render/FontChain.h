// FontChain: the fonts that text is drawn in, tried in turn for each character: the first is the
// face of every label, the others fill in what it lacks. A font after the first is opened only
// when a character is first looked for past the fonts before it; a file that cannot be read is
// told once in the log and then passed over.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "host/render/ShapingFont.h"

class FontChain {
public:
    explicit FontChain(std::vector<std::filesystem::path> files);

    // True when the first font could be read: without it nothing is laid out.
    bool IsLoaded() const;
    int GetCount() const { return static_cast<int>(_files.size()); }
    bool IsOpen(int font) const;
    // The first font with a glyph for that character; the first font when none has one, which
    // then shows its missing-glyph box.
    int FontFor(char32_t codePoint);
    // Only for a font that FontFor has named.
    ShapingFont& Get(int font) { return *_fonts[static_cast<std::size_t>(font)]; }
    // How far each font's units go in the first font's terms: every font is drawn at the same
    // size of the em.
    float PixelsPerUnit(int font, float pixelsPerEm);

private:
    struct LibraryDone {
        void operator()(FT_LibraryRec_* library) const;
    };

    // Opens it the first time; false when it cannot be read.
    bool Open(int font);

    std::unique_ptr<FT_LibraryRec_, LibraryDone> _library;
    std::vector<std::filesystem::path> _files;
    std::vector<std::unique_ptr<ShapingFont>> _fonts;
};
