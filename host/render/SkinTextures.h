// SkinTextures: the textures of patterned materials, made the first time a material of that look
// is drawn (read from the painted-art cache, or painted) and kept for the rest of the run.
#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/PaintedCache.h"
#include "host/render/GlTexture.h"
#include "host/render/TextureUpload.h"
#include "platform/Material.h"

class SkinTextures {
public:
    // Paints every look, keeping nothing between runs.
    SkinTextures() = default;
    // Finishes painting ahead, and writes what was painted to the cache file.
    ~SkinTextures();
    SkinTextures(const SkinTextures&) = delete;
    SkinTextures& operator=(const SkinTextures&) = delete;

    // From now on takes the images from that cache file when it holds them, and keeps what is
    // painted in it.
    void UseCache(const std::filesystem::path& file);
    // Starts making every skin and surface of those materials that has no texture yet, each on a
    // thread, so that a frame showing several new looks waits for the slowest rather than for
    // their sum, and the GL's own work meanwhile (compiling) runs beside them. `dice` are the
    // materials of die meshes, `surfaces` those of other patterned meshes.
    void Start(const std::vector<const Material*>& dice,
               const std::vector<const Material*>& surfaces);
    // Starts those, then waits for all that were started and makes their textures.
    void Prepare(const std::vector<const Material*>& dice,
                 const std::vector<const Material*>& surfaces);
    // The faces of a die in that material, in the "die-faces" layout, pips painted in.
    GLuint Die(const Material& material);
    // The material's pattern as a texture that repeats.
    GLuint Surface(const Material& material);

    // What the cache keeps that material's die skin (or surface) under.
    static std::string CacheKey(const Material& material, bool die);

    // Starts making the skins of those dice on a thread of its own, for the scenes to come, and
    // then writes the cache; the textures are made from them by UploadAhead.
    void PaintAhead(std::vector<Material> dice);
    // Makes textures of at most `most` skins that the thread has finished (on the GL's thread).
    void UploadAhead(int most);
    // Whether skins painted ahead are still to come or to be uploaded.
    bool IsPaintingAhead() const;
    // Waits for the thread and makes the textures of all it painted.
    void FinishPaintingAhead();

private:
    struct Ready {
        std::string key;
        MippedImage image;
    };
    struct Started {
        std::string look;
        bool die;
        std::future<MippedImage> image;
    };

    // The image of that look: from the cache when it holds it, else painted (and kept in it),
    // with its mipmaps made.
    MippedImage Obtain(const Material& material, bool die) const;
    void StartMissing(const std::vector<const Material*>& materials, bool die);
    void UploadStarted();
    // What was started uses the cache: it finishes before the cache changes or goes.
    void WaitForStarted();
    GLuint FindOrMake(const Material& material, bool die);
    void StopPaintingAhead();

    std::unordered_map<std::string, GlTexture> _dice;
    std::unordered_map<std::string, GlTexture> _surfaces;
    std::unique_ptr<PaintedCache> _cache;
    std::vector<Started> _started;
    // What the thread painting ahead hands over, under the lock.
    mutable std::mutex _readyLock;
    std::vector<Ready> _ready;
    std::atomic<bool> _stop = false;
    std::future<void> _ahead;
};
