// A texture is known by the look that it was painted from, not by the material's name. The painters
// and the cache are safe on any thread; only the textures are made on the GL's.
#include "host/render/SkinTextures.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "art/SkinPainter.h"
#include "host/render/PaintLaunch.h"
#include "host/render/TextureUpload.h"

SkinTextures::~SkinTextures() {
    StopPaintingAhead();
    WaitForStarted();
    if (_cache != nullptr && _cache->IsStale()) {
        // A cache that cannot be written only means painting again next time.
        static_cast<void>(_cache->Save());
    }
}

std::string SkinTextures::CacheKey(const Material& material, bool die) {
    // A die's skin and a surface of the same look are other images.
    return (die ? "die:" : "surface:") + SkinLook(material);
}

void SkinTextures::UseCache(const std::filesystem::path& file) {
    StopPaintingAhead();
    WaitForStarted();
    _cache = std::make_unique<PaintedCache>(file, SkinArtVersion);
}

MippedImage SkinTextures::Obtain(const Material& material, bool die) const {
    const std::string key = CacheKey(material, die);
    if (_cache != nullptr) {
        if (std::optional<RgbaImage> kept = _cache->Find(key)) {
            return WithMipChain(std::move(*kept));
        }
    }
    RgbaImage image = die ? PaintDieSkin(material, PaintLaunch) : PaintSurface(material);
    if (_cache != nullptr) {
        _cache->Keep(key, image);
    }
    return WithMipChain(std::move(image));
}

// Each look on a thread of its own, or in turn when collected where no thread can be made.
void SkinTextures::StartMissing(const std::vector<const Material*>& materials, bool die) {
    const auto& textures = die ? _dice : _surfaces;
    for (const Material* material : materials) {
        std::string look = SkinLook(*material);
        const bool started = std::any_of(_started.begin(), _started.end(), [&](const Started& s) {
            return s.die == die && s.look == look;
        });
        if (textures.contains(look) || started) {
            continue;
        }
        // The material is copied: the scene that it came from may change before it is collected.
        _started.push_back(
            {std::move(look), die, std::async(PaintLaunch, [this, material = *material, die] {
                 return Obtain(material, die);
             })});
    }
}

void SkinTextures::WaitForStarted() {
    for (Started& started : _started) {
        started.image.wait();
    }
}

void SkinTextures::UploadStarted() {
    for (Started& started : _started) {
        auto& textures = started.die ? _dice : _surfaces;
        textures.emplace(std::move(started.look), UploadRgba(started.image.get(), !started.die));
    }
    _started.clear();
}

GLuint SkinTextures::FindOrMake(const Material& material, bool die) {
    auto& textures = die ? _dice : _surfaces;
    std::string look = SkinLook(material);
    auto found = textures.find(look);
    if (found == textures.end()) {
        UploadStarted();
        found = textures.find(look);
    }
    if (found == textures.end()) {
        found = textures.emplace(std::move(look), UploadRgba(Obtain(material, die), !die)).first;
    }
    return found->second.Get();
}

void SkinTextures::Start(const std::vector<const Material*>& dice,
                         const std::vector<const Material*>& surfaces) {
    StartMissing(dice, true);
    StartMissing(surfaces, false);
}

void SkinTextures::Prepare(const std::vector<const Material*>& dice,
                           const std::vector<const Material*>& surfaces) {
    Start(dice, surfaces);
    UploadStarted();
}

GLuint SkinTextures::Die(const Material& material) {
    return FindOrMake(material, true);
}

GLuint SkinTextures::Surface(const Material& material) {
    return FindOrMake(material, false);
}

void SkinTextures::PaintAhead(std::vector<Material> dice) {
    StopPaintingAhead();
    if (!PaintsBesideFrames) {
        return;
    }
    // Only what no texture shows yet; a look the frames make meanwhile is uploaded once.
    std::erase_if(dice, [this](const Material& m) { return _dice.contains(SkinLook(m)); });
    _stop = false;
    _ahead = std::async(std::launch::async, [this, dice = std::move(dice)] {
        for (const Material& material : dice) {
            if (_stop) {
                return;
            }
            MippedImage image = Obtain(material, true);
            std::lock_guard hold(_readyLock);
            _ready.push_back({SkinLook(material), std::move(image)});
        }
        if (_cache != nullptr && _cache->IsStale()) {
            static_cast<void>(_cache->Save());
        }
    });
}

void SkinTextures::UploadAhead(int most) {
    std::vector<Ready> ready;
    {
        std::lock_guard hold(_readyLock);
        const auto count = std::min(_ready.size(), static_cast<std::size_t>(std::max(most, 0)));
        ready.assign(std::make_move_iterator(_ready.begin()),
                     std::make_move_iterator(_ready.begin() + static_cast<std::ptrdiff_t>(count)));
        _ready.erase(_ready.begin(), _ready.begin() + static_cast<std::ptrdiff_t>(count));
    }
    for (Ready& skin : ready) {
        if (!_dice.contains(skin.key)) {
            _dice.emplace(std::move(skin.key), UploadRgba(skin.image, false));
        }
    }
}

bool SkinTextures::IsPaintingAhead() const {
    if (_ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return true;
    }
    std::lock_guard hold(_readyLock);
    return !_ready.empty();
}

void SkinTextures::FinishPaintingAhead() {
    if (_ahead.valid()) {
        _ahead.wait();
    }
    UploadAhead(std::numeric_limits<int>::max());
}

void SkinTextures::StopPaintingAhead() {
    _stop = true;
    if (_ahead.valid()) {
        _ahead.wait();
    }
    std::lock_guard hold(_readyLock);
    _ready.clear();
}
