#pragma once
// Rasterised vector pictures kept on disk between runs, so a start does not rasterise again what an
// earlier one already did. An entry is keyed by a hash of the picture's source bytes and the size it
// was drawn at: a changed picture is simply a new key. Every entry read is checked whole (its key,
// size and a checksum of its pixels); anything else found under its name is ignored and rewritten.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::engine {

struct CachedRaster {
    int width = 0, height = 0;
    std::uint32_t format = 0;  // the back end's pixel format tag, kept as it was given
    std::string pixels;        // width * height * 4 bytes, rows without padding
};

class PictureCache {
public:
    // Entries live in folder (made when the first entry is stored). An empty folder keeps nothing.
    explicit PictureCache(std::string folder);

    // The raster stored for these source bytes at this requested size, when a sound entry holds it.
    std::optional<CachedRaster> Find(std::string_view source, int width, int height) const;
    // Stores a raster by a temporary file renamed into place, so a reader sees a whole entry or none.
    // Returns false when it could not be written (the game then simply rasterises again next time).
    bool Store(std::string_view source, int width, int height, const CachedRaster& raster) const;
    // The file an entry for these bytes and size lives in.
    std::string EntryPath(std::string_view source, int width, int height) const;

    // The folder's size is kept under this many bytes: the oldest entries go first.
    static constexpr std::uintmax_t BUDGET_BYTES = 48u << 20;

private:
    void Trim() const;

    std::string _folder;
};

// 64-bit FNV-1a of the bytes.
std::uint64_t ContentHash(std::string_view bytes);

}  // namespace platform::engine
