// The GL's program binaries kept between runs: the run after the first links every program from
// the file without compiling, and draws the frame compiled afresh byte for byte; a damaged file,
// or sources that changed since, mean compiling again, the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/render/ProgramCache.h"
#include "host/render/ShaderSources.h"
#include "render/RenderFixture.h"
#include "support/DamagedFile.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class RenderProgramCache : public RenderFixture {
protected:
    // The renderer goes first: it writes the cache when it goes.
    void TearDown() override { renderer.reset(); }

    // A frame as a new run draws it, keeping its programs in the file (none without it).
    RgbaImage DrawAsANewRun(bool cached) {
        return RenderFixture::DrawAsANewRun([&](Renderer& fresh) {
            if (cached) {
                fresh.UseProgramCache(file);
            }
        });
    }

    // Whether the file holds a binary of those sources that the driver links.
    bool Links(const char* name, const char* vertexSource, const char* fragmentSource) {
        ProgramCache cache(file);
        const GLuint program = cache.Link(name, vertexSource, fragmentSource);
        glDeleteProgram(program);
        return program != 0;
    }

    TempFolder folder{"quinbo-programs"};
    fs::path file = folder.Path() / "gl-programs.cache";
};

TEST_F(RenderProgramCache, AFrameFromKeptBinariesIsTheFrameCompiledAfresh) {
    const RgbaImage compiled = DrawAsANewRun(false);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(DrawAsANewRun(true).pixels, compiled.pixels) << "the run that fills the cache";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(Links("mesh", MeshVertexShader, MeshFragmentShader));
    EXPECT_TRUE(Links("shadow depth", DepthVertexShader, DepthFragmentShader));
    EXPECT_TRUE(Links("sprite", SpriteVertexShader, SpriteFragmentShader));
    EXPECT_EQ(DrawAsANewRun(true).pixels, compiled.pixels) << "the run that links from it";

    // Another game's shaders under the same name are compiled, not taken for these.
    EXPECT_FALSE(Links("sprite", SpriteVertexShader, DepthFragmentShader));

    // Written over in its middle, then cut short: the next run compiles again, the same.
    for (std::size_t keep : {fs::file_size(file), fs::file_size(file) / 3}) {
        DamageFile(file, keep);
        EXPECT_EQ(DrawAsANewRun(true).pixels, compiled.pixels) << keep << " bytes kept";
        EXPECT_TRUE(Links("mesh", MeshVertexShader, MeshFragmentShader)) << keep << " bytes kept";
    }
}

}  // namespace
