#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/PictureCache.h"

using platform::engine::CachedRaster;
using platform::engine::PictureCache;

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/picturecache-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    std::string Folder() const { return _root + "/cache"; }

    static CachedRaster Raster(int w, int h, char fill) {
        CachedRaster r{w, h, 0x16362004u, std::string(static_cast<std::size_t>(w * h * 4), fill)};
        r.pixels[0] = 'a';  // not uniform, so a shifted or truncated copy shows
        return r;
    }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteAll(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string _root;
};

const std::string SVG = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>";

TEST_F(PictureCacheTest, a_stored_raster_comes_back_whole_for_the_same_bytes_and_size_only) {
    PictureCache cache(Folder());
    EXPECT_FALSE(cache.Find(SVG, 40, 30).has_value()) << "nothing is stored yet";
    const CachedRaster stored = Raster(40, 28, 'x');  // the loader may keep the picture's own proportions
    ASSERT_TRUE(cache.Store(SVG, 40, 30, stored));

    const auto found = PictureCache(Folder()).Find(SVG, 40, 30);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->width, 40);
    EXPECT_EQ(found->height, 28);
    EXPECT_EQ(found->format, stored.format);
    EXPECT_EQ(found->pixels, stored.pixels);

    // Another size or changed bytes are misses, each with an entry of its own.
    EXPECT_FALSE(cache.Find(SVG, 41, 30).has_value());
    const std::string changed = SVG.substr(0, SVG.size() - 6) + " fill='red'/></svg>";
    EXPECT_FALSE(cache.Find(changed, 40, 30).has_value());
    EXPECT_NE(cache.EntryPath(changed, 40, 30), cache.EntryPath(SVG, 40, 30));
    EXPECT_NE(cache.EntryPath(SVG, 41, 30), cache.EntryPath(SVG, 40, 30));
    ASSERT_TRUE(cache.Store(changed, 40, 30, Raster(40, 30, 'y')));
    EXPECT_EQ(cache.Find(changed, 40, 30)->pixels, Raster(40, 30, 'y').pixels);
    EXPECT_EQ(cache.Find(SVG, 40, 30)->pixels, stored.pixels) << "the old picture's entry stays as it was";

    // Only whole entries are left in the folder: no temporary stays behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(Folder())) {
        EXPECT_EQ(e.path().extension(), ".px") << e.path();
        ++files;
    }
    EXPECT_EQ(files, 2);
}

// Whatever is found under an entry's name that is not a sound entry for exactly these bytes and size
// is a miss, and storing again replaces it with one that reads back.
TEST_F(PictureCacheTest, damaged_or_foreign_entries_are_misses_and_get_rewritten) {
    PictureCache cache(Folder());
    ASSERT_TRUE(cache.Store(SVG, 16, 16, Raster(16, 16, 'z')));
    const std::string path = cache.EntryPath(SVG, 16, 16);
    const std::string good = ReadAll(path);
    ASSERT_GT(good.size(), 16u * 16u * 4u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flippedPixel = good, flippedHeader = good, wrongLength = good, otherSize = good, badSides = good;
    flippedPixel[good.size() - 5] ^= 0x01;
    flippedHeader[9] ^= 0x40;  // inside the source hash
    wrongLength[16] ^= 0x01;   // the source's length
    otherSize[24] = 17;        // drawn for another requested width
    badSides[32] = 0;          // a raster of width 0 ...
    badSides[33] = 0;
    const Case cases[] = {
        {"empty file", ""},
        {"header only", good.substr(0, 40)},
        {"truncated pixels", good.substr(0, good.size() - 1)},
        {"bytes appended", good + "!"},
        {"a flipped pixel", flippedPixel},
        {"another picture's hash", flippedHeader},
        {"another source length", wrongLength},
        {"another requested size", otherSize},
        {"impossible sides", badSides},
        {"a foreign file", "\x89PNG\r\n\x1a\n" + std::string(2000, '\0')},
        {"another version", std::string("HSPX\x02") + good.substr(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, c.bytes);
        EXPECT_FALSE(cache.Find(SVG, 16, 16).has_value());
        ASSERT_TRUE(cache.Store(SVG, 16, 16, Raster(16, 16, 'z')));
        const auto again = cache.Find(SVG, 16, 16);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->pixels, Raster(16, 16, 'z').pixels);
    }

    // A named pipe under the entry's name is refused at once, never waited on, and replaced.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(cache.Find(SVG, 16, 16).has_value());
    ASSERT_TRUE(cache.Store(SVG, 16, 16, Raster(16, 16, 'z')));
    EXPECT_TRUE(cache.Find(SVG, 16, 16).has_value());
}

TEST_F(PictureCacheTest, rasters_that_do_not_add_up_or_an_unusable_folder_store_nothing) {
    PictureCache cache(Folder());
    CachedRaster shortPixels = Raster(8, 8, 'q');
    shortPixels.pixels.pop_back();
    EXPECT_FALSE(cache.Store(SVG, 8, 8, shortPixels));
    EXPECT_FALSE(cache.Store(SVG, 8, 8, CachedRaster{0, 8, 0, {}}));
    EXPECT_FALSE(cache.Find(SVG, 8, 8).has_value());

    // A file where the folder should be: the store fails quietly and nothing is found.
    WriteAll(_root + "/blocked", "not a folder");
    PictureCache blocked(_root + "/blocked");
    EXPECT_FALSE(blocked.Store(SVG, 8, 8, Raster(8, 8, 'q')));
    EXPECT_FALSE(blocked.Find(SVG, 8, 8).has_value());
    EXPECT_FALSE(PictureCache("").Store(SVG, 8, 8, Raster(8, 8, 'q')));
}

TEST_F(PictureCacheTest, the_folder_is_kept_within_its_budget_oldest_entries_first) {
    PictureCache cache(Folder());
    // More entries than the budget holds: the later stores trim.
    const int side = 1024;  // 4 MiB of pixels each
    const auto each = static_cast<std::uintmax_t>(side) * side * 4;
    const int stores = static_cast<int>(PictureCache::BUDGET_BYTES / each) + 3;
    for (int i = 0; i < stores; ++i) {
        ASSERT_TRUE(cache.Store(SVG + std::to_string(i), side, side, Raster(side, side, 'b')));
        // Distinct write times, so which entry is the oldest is never a tie.
        std::filesystem::last_write_time(cache.EntryPath(SVG + std::to_string(i), side, side),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(stores - i));
    }
    std::uintmax_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(Folder())) total += e.file_size();
    EXPECT_LE(total, PictureCache::BUDGET_BYTES);
    EXPECT_FALSE(cache.Find(SVG + "0", side, side).has_value()) << "the oldest entry went";
    EXPECT_TRUE(cache.Find(SVG + std::to_string(stores - 1), side, side).has_value()) << "the newest stays";
}

}  // namespace
