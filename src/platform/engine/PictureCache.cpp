/*
 * Keeps drawn pictures as files, one per source content and requested size, each a fixed header
 * followed by raw pixels. Store writes the header fields in a set order and Find reads them back
 * at fixed offsets, so the two must change together. Find treats whatever fails a check as a miss.
 * Each successful Store ends in Trim, which deletes files until the folder fits its budget. The
 * object itself holds only the folder path.
 */
#include "platform/engine/PictureCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Storage.h"

namespace platform::engine {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[4] = {'H', 'S', 'P', 'X'};
// Raise this whenever the entry layout changes: Find then misses on files of the old layout
// instead of misreading them.
constexpr std::uint32_t VERSION = 1;
// magic, version, source hash, source length, requested width and height, width, height, format,
// pixel checksum
constexpr std::size_t HEADER_BYTES = 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4 + 4 + 8;
constexpr int MAX_SIDE = 4096;
const char* const SUFFIX = ".px";

// Writes the lowest byte first whatever the machine's byte order, so 4096 in 4 bytes becomes 00 10
// 00 00. Bytes of v above the given count are dropped.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// Reverses Put. It checks no bounds, so Find makes sure a full header is there before the first
// call.
std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
    return v;
}

// Sixteen zero-padded digits plus the terminator fill the buffer exactly, so every hash gives a
// name part of the same length.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

std::uint64_t ContentHash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be
        // sign-extended and flip the upper bits of the hash too.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

PictureCache::PictureCache(std::string folder) : _folder(std::move(folder)) {}

std::string PictureCache::EntryPath(std::string_view source, int width, int height) const {
    return _folder + "/" + Hex(ContentHash(source)) + "-" + std::to_string(width) + "x" + std::to_string(height) + SUFFIX;
}

std::optional<CachedRaster> PictureCache::Find(std::string_view source, int width, int height) const {
    if (_folder.empty()) return std::nullopt;
    // Regular files only: a named pipe planted under an entry's name is never waited on.
    const std::optional<std::string> read = Storage::ReadFile(EntryPath(source, width, height));
    if (!read || read->size() < HEADER_BYTES) return std::nullopt;
    const std::string& bytes = *read;
    const std::string_view entry(bytes);
    if (entry.substr(0, 4) != std::string_view(MAGIC, 4) || Get(entry, 4, 4) != VERSION) return std::nullopt;
    // The name holds only the hash: the length and size inside tell a colliding or renamed entry apart.
    if (Get(entry, 8, 8) != ContentHash(source) || Get(entry, 16, 8) != source.size()) return std::nullopt;
    if (Get(entry, 24, 4) != static_cast<std::uint64_t>(width) || Get(entry, 28, 4) != static_cast<std::uint64_t>(height))
        return std::nullopt;
    CachedRaster raster;
    const auto w = Get(entry, 32, 4), h = Get(entry, 36, 4);
    // Limiting both sides first keeps the product below small. The file must then match to the
    // byte: a 2 by 3 raster needs 52 header bytes plus 24 of pixels, 76 in all.
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
    if (entry.size() != HEADER_BYTES + w * h * 4) return std::nullopt;
    if (Get(entry, 44, 8) != ContentHash(entry.substr(HEADER_BYTES))) return std::nullopt;
    raster.width = static_cast<int>(w);
    raster.height = static_cast<int>(h);
    raster.format = static_cast<std::uint32_t>(Get(entry, 40, 4));
    raster.pixels = bytes.substr(HEADER_BYTES);
    return raster;
}

bool PictureCache::Store(std::string_view source, int width, int height, const CachedRaster& raster) const {
    // The size rules mirror those in Find, so nothing is written that could not be read back. The
    // budget rule further down allows 12 MiB of pixels, which a raster of 2048 by 1536 just meets.
    if (_folder.empty() || raster.width <= 0 || raster.height <= 0 || raster.width > MAX_SIDE || raster.height > MAX_SIDE ||
        raster.pixels.size() != static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * 4)
        return false;
    // One picture never takes most of the folder's room.
    if (raster.pixels.size() > BUDGET_BYTES / 4) return false;
    std::error_code error;
    // A failure here is not tested by itself: without the folder the temporary file cannot be
    // opened, and the stream check below returns false.
    fs::create_directories(_folder, error);
    std::string bytes(MAGIC, 4);
    bytes.reserve(HEADER_BYTES + raster.pixels.size());
    Put(bytes, VERSION, 4);
    Put(bytes, ContentHash(source), 8);
    Put(bytes, source.size(), 8);
    Put(bytes, static_cast<std::uint64_t>(width), 4);
    Put(bytes, static_cast<std::uint64_t>(height), 4);
    Put(bytes, static_cast<std::uint64_t>(raster.width), 4);
    Put(bytes, static_cast<std::uint64_t>(raster.height), 4);
    Put(bytes, raster.format, 4);
    Put(bytes, ContentHash(raster.pixels), 8);
    bytes += raster.pixels;
    // Renamed into place but not flushed to disk: an entry torn by a power cut fails its checks and is
    // made again, which is cheaper than a flush for every picture of a first start.
    static std::atomic<unsigned> counter{0};
    const std::string path = EntryPath(source, width, height);
    // The process id and the counter keep two writers of the same entry off each other's temporary
    // file. It sits in the entry's own folder, so the rename stays within one file system.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may reach the file only now, and a full
        // disk would show up as a failed close.
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    Trim();
    return true;
}

// Counts each regular file in the folder, not just finished entries, so temporary files left by an
// interrupted run use up budget and age out as well.
void PictureCache::Trim() const {
    struct File {
        fs::path path;
        fs::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const auto size = it->file_size(entryError);
        const auto written = it->last_write_time(entryError);
        if (entryError) continue;
        files.push_back({it->path(), written, size});
        total += size;
    }
    if (total <= BUDGET_BYTES) return;
    // Age is the time of writing, so an entry that is read often goes as early as one that is not.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    for (const File& f : files) {
        if (total <= BUDGET_BYTES) break;
        // The total drops only for a file really removed; if one cannot be deleted, the loop goes
        // on to the next oldest.
        if (fs::remove(f.path, error)) total -= f.size;
    }
}

}  // namespace platform::engine
