// The painted-art cache file: what is kept comes back byte for byte in the next run, and a file
// that is damaged, cut short, of other art or not a cache at all reads as empty and is rebuilt.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "art/PaintedCache.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t Art = 3;

// A small image whose every byte depends on its place and the seed.
RgbaImage Pattern(int width, int height, int seed) {
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] =
            static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed) * 7) % 251);
    }
    return image;
}

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PaintedCacheTest : public testing::Test {
protected:
    // A cache file of two images: "die:a" (48 x 32) and "surface:b" (16 x 16).
    void WriteGoodFile() {
        PaintedCache cache(file, Art);
        cache.Keep("die:a", Pattern(48, 32, 1));
        cache.Keep("surface:b", Pattern(16, 16, 2));
        ASSERT_EQ(cache.Save(), "");
    }

    TempFolder folder{"quinbo-art"};
    fs::path file = folder.Path() / "painted-art.cache";
};

TEST_F(PaintedCacheTest, WhatIsKeptComesBackByteForByteInTheNextRun) {
    WriteGoodFile();
    PaintedCache next(file, Art);
    EXPECT_FALSE(next.IsStale());
    std::optional<RgbaImage> a = next.Find("die:a");
    std::optional<RgbaImage> b = next.Find("surface:b");
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(a->width, 48);
    EXPECT_EQ(a->height, 32);
    EXPECT_EQ(a->pixels, Pattern(48, 32, 1).pixels);
    EXPECT_EQ(b->pixels, Pattern(16, 16, 2).pixels);
    EXPECT_FALSE(next.Find("die:c").has_value());

    // A third image joins the two already there; a saved file leaves nothing stale.
    next.Keep("die:c", Pattern(8, 8, 3));
    EXPECT_TRUE(next.IsStale());
    ASSERT_EQ(next.Save(), "");
    EXPECT_FALSE(next.IsStale());
    PaintedCache third(file, Art);
    for (const char* key : {"die:a", "surface:b", "die:c"}) {
        EXPECT_TRUE(third.Find(key).has_value()) << key;
    }
    EXPECT_EQ(third.Find("die:c")->pixels, Pattern(8, 8, 3).pixels);
}

TEST_F(PaintedCacheTest, AMissingFileIsAnEmptyCacheAndNoFileIsWrittenUntilSaved) {
    PaintedCache cache(file, Art);
    EXPECT_FALSE(cache.Find("die:a").has_value());
    EXPECT_FALSE(cache.IsStale());
    EXPECT_FALSE(fs::exists(file));
}

// How a file is spoilt, and which of its two images may still be read afterwards.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> spoil;
    // The art version the next run opens it with.
    std::uint32_t art = Art;
    bool surfaceSurvives = false;
};

// The index: 8 bytes of magic, three 32-bit numbers, then the entries, the first key at 24.
constexpr std::size_t FirstKey = 24;

void Flip(std::vector<char>& bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x5a);
}

class DamagedCache : public PaintedCacheTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedCache, ReadsAsNoImageNeverCrashesAndIsRebuiltWhole) {
    WriteGoodFile();
    std::vector<char> bytes = ReadBytes(file);
    GetParam().spoil(bytes);
    WriteBytes(file, bytes);

    PaintedCache spoilt(file, GetParam().art);
    EXPECT_FALSE(spoilt.Find("die:a").has_value());
    EXPECT_EQ(spoilt.Find("surface:b").has_value(), GetParam().surfaceSurvives);
    EXPECT_TRUE(spoilt.IsStale());

    // The run paints the image again and keeps it; the file it writes is whole.
    spoilt.Keep("die:a", Pattern(48, 32, 1));
    ASSERT_EQ(spoilt.Save(), "");
    PaintedCache rebuilt(file, GetParam().art);
    EXPECT_FALSE(rebuilt.IsStale());
    std::optional<RgbaImage> a = rebuilt.Find("die:a");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->pixels, Pattern(48, 32, 1).pixels);
    EXPECT_EQ(rebuilt.Find("surface:b").has_value(), GetParam().surfaceSurvives);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCache,
    testing::Values(
        Damage{"AByteOfAnImageWrittenOver",
               [](std::vector<char>& b) { Flip(b, b.size() - 16 * 16 * 4 - 100); }, Art, true},
        Damage{"AByteOfTheIndexWrittenOver", [](std::vector<char>& b) { Flip(b, FirstKey + 1); }},
        Damage{"CutShortInTheIndex", [](std::vector<char>& b) { b.resize(FirstKey + 3); }},
        Damage{"CutShortInThePixels", [](std::vector<char>& b) { b.resize(b.size() - 10); }, Art,
               false},
        Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
        Damage{"AnotherProgramsFile",
               [](std::vector<char>& b) {
                   const std::string sqlite = "SQLite format 3";
                   b.assign(sqlite.begin(), sqlite.end());
                   b.resize(4096, '\0');
               }},
        Damage{"OfOtherArt", [](std::vector<char>&) {}, Art + 1},
        Damage{"OfAnotherFormat", [](std::vector<char>& b) { Flip(b, 8); }},
        // An index that sums right but says an image runs past the end of the file.
        Damage{"AnImagePastTheEndOfTheFile",
               [](std::vector<char>& b) {
                   // die:a's height, after its five-byte key and its width.
                   const std::size_t height = FirstKey + 5 + 4;
                   const std::uint32_t tall = PaintedCache::MostSide;
                   std::memcpy(&b[height], &tall, sizeof tall);
                   // The index ends with its checksum, before the first image's pixels.
                   const std::size_t end = b.size() - (48 * 32 + 16 * 16) * 4;
                   const std::uint64_t sum = PaintedCache::Checksum(
                       reinterpret_cast<const std::uint8_t*>(b.data()), end - 8);
                   std::memcpy(&b[end - 8], &sum, sizeof sum);
               }}),
    [](const testing::TestParamInfo<Damage>& shown) { return std::string(shown.param.name); });

// Neither is read (a FIFO would block the start) nor replaced.
TEST_F(PaintedCacheTest, AFolderOrAFifoWhereTheFileShouldBeIsNoCacheAndIsLeftAsItIs) {
    for (bool fifo : {false, true}) {
        fs::remove_all(file);
        if (fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directory(file);
        }
        PaintedCache cache(file, Art);
        EXPECT_FALSE(cache.Find("die:a").has_value());
        cache.Keep("die:a", Pattern(4, 4, 1));
        EXPECT_NE(cache.Save(), "");
        EXPECT_EQ(fs::is_fifo(file), fifo);
        EXPECT_EQ(fs::is_directory(file), !fifo);
        EXPECT_FALSE(fs::exists(fs::path(file) += ".new"));
        // What was kept is still found in this run.
        EXPECT_TRUE(cache.Find("die:a").has_value());
    }
}

}  // namespace
