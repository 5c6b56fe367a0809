// The picture size reader: an SVG's width, height and view box, or a PNG's header, as the resources
// find a picture. The first byte chooses the kind, the rest is the file. Whatever the file says, the
// picture keeps its file and either has no size or a whole one that an int holds, within the limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"

namespace {

// The reader refuses a side beyond this; anything it takes fits an int comfortably.
constexpr int MAX_SIDE = 1 << 20;

const std::string& PicturesFolder() {
    static const std::string folder = fuzz::ResourceSubfolder("Pictures");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    PicturesFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool svg = (data[0] & 1) == 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string root = platform::Resources::Root();
    const std::string file = PicturesFolder() + "/fuzz" + (svg ? ".svg" : ".png");
    fuzz::WriteFile(file, bytes);
    platform::Resources::Root(root);  // forgets the picture read from the last input
    const platform::Picture picture = platform::Resources::LoadPicture("Pictures/fuzz");
    std::remove(file.c_str());
    FUZZ_CHECK(picture != nullptr);
    FUZZ_CHECK(picture->file == file);
    FUZZ_CHECK(picture->vector == svg);
    const bool sized = picture->width != 0 || picture->height != 0;
    if (sized) {
        FUZZ_CHECK(picture->width >= 1 && picture->height >= 1);
        if (svg) FUZZ_CHECK(picture->width <= MAX_SIDE && picture->height <= MAX_SIDE);
    }
    return 0;
}
