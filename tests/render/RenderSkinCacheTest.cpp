// The painted skins kept between runs: a frame drawn from the cache file, whole or damaged, is the
// frame painted afresh, byte for byte, and the skins painted ahead for the menu land in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/PaintedCache.h"
#include "art/SkinPainter.h"
#include "authoring/DieTemplates.h"
#include "render/RenderFixture.h"
#include "support/DamagedFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class RenderSkinCache : public RenderFixture {
protected:
    // The renderer goes first: it writes the cache as it goes.
    void TearDown() override { renderer.reset(); }

    // A frame as a new run draws it, keeping its art in the file (none without it).
    RgbaImage DrawAsANewRun(bool cached) {
        return RenderFixture::DrawAsANewRun([&](Renderer& fresh) {
            if (cached) {
                fresh.UseArtCache(file);
            }
        });
    }

    TempFolder folder{"quinbo-skins"};
    fs::path file = folder.Path() / "painted-art.cache";
};

TEST_F(RenderSkinCache, AFrameFromTheCacheIsTheFramePaintedAfresh) {
    const RgbaImage painted = DrawAsANewRun(false);
    EXPECT_EQ(DrawAsANewRun(true).pixels, painted.pixels) << "the run that fills the cache";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 0u);
    EXPECT_EQ(DrawAsANewRun(true).pixels, painted.pixels) << "the run that reads it";

    // Written over in its middle and then cut short: the next run paints again, the same.
    for (std::size_t keep : {fs::file_size(file), fs::file_size(file) / 3}) {
        DamageFile(file, keep);
        EXPECT_EQ(DrawAsANewRun(true).pixels, painted.pixels) << keep << " bytes kept";
    }
}

TEST_F(RenderSkinCache, TheSkinsPaintedAheadAreUploadedAndKept) {
    std::vector<Material> dice;
    for (const DieSkin& skin : DieSkins) {
        dice.push_back(DieMaterial(skin));
    }
    renderer.emplace();
    renderer->UseArtCache(file);
    renderer->PaintAhead(dice);
    // Each frame takes what is finished, one skin at a time, while the thread paints on.
    for (int frame = 0; frame < 3; ++frame) {
        DrawFrame();
    }
    renderer->FinishPaintingAhead();
    EXPECT_FALSE(renderer->IsPaintingAhead());
    PaintedCache kept(file, SkinArtVersion);
    for (const Material& die : dice) {
        std::optional<RgbaImage> skin = kept.Find(SkinTextures::CacheKey(die, true));
        ASSERT_TRUE(skin.has_value()) << die.name;
        EXPECT_EQ(skin->pixels, PaintDieSkin(die).pixels) << die.name;
    }
}

}  // namespace
