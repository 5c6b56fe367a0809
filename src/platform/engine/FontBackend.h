#pragma once
#include <string>

namespace platform::engine {

// Text measurement (the layout side of fonts).
class FontBackend {
public:
    virtual ~FontBackend() = default;
    // Width in pixels of a run set at pixelSize.
    virtual int MeasureRun(const std::string& utf8, int pixelSize, bool bold) = 0;
    virtual int LineHeight(int pixelSize) = 0;
    virtual int Ascent(int pixelSize) = 0;
    virtual bool HasGlyph(char32_t code) = 0;
};

}  // namespace platform::engine
