#include "platform/UI.h"
#include "platform/engine/Backends.h"
#include "platform/engine/RichText.h"
#include "platform/engine/TextLayout.h"

namespace platform {

// Out of line so that UI.h need not see the rich-text parser or the font back end.
Text::Text() = default;
// A destroyed text's layouts would otherwise stay in the layout cache until it fills.
Text::~Text() { engine::ForgetTextLayout(*this); }

std::string Text::PlainText() const { return engine::StripRichText(_text); }

bool Text::FontHasGlyph(char32_t code) {
    engine::FontBackend* fonts = engine::Fonts();
    return fonts != nullptr && fonts->HasGlyph(code);
}

namespace {
float textScale = 1;
}

float Text::Scale() { return textScale; }

void Text::Scale(float scale) { textScale = scale > 0 ? scale : 1; }

}  // namespace platform
