/*
 * Paints the simulated adverts from the AdStandInView it is handed and keeps no state between
 * calls, so a frame depends only on that view and the device's current size. DrawAdStandIns passes
 * the work to Banner and Covering, which lay out their parts in window pixels, y down, as
 * fractions of the strip's height or the window's shorter side. Small helpers for panels, badges,
 * buttons and text turn those parts into quads, discs and rounded rectangles. Layering comes from
 * the order of the calls: each background has to be drawn before whatever sits on it.
 */
#include "platform/engine/AdStandIns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/RenderPass.h"

namespace platform::engine {

namespace {

// The game's look: dark rounded panels with a faint border, white and muted text, the mint action
// colour (with dark text on it, which reads far better than white), and the seven cell colours.
constexpr Color SCREEN_DARK{0x12 / 255.f, 0x15 / 255.f, 0x1D / 255.f, 1};
constexpr Color PANEL_DARK{0x1E / 255.f, 0x24 / 255.f, 0x30 / 255.f, 1};
constexpr Color PANEL_BORDER{0x3A / 255.f, 0x45 / 255.f, 0x5A / 255.f, 1};
constexpr Color PICTURE_SKY{0x27 / 255.f, 0x2F / 255.f, 0x48 / 255.f, 1};
constexpr Color TEXT_WHITE{1, 1, 1, 1};
constexpr Color TEXT_MUTED{0.72f, 0.76f, 0.84f, 1};
constexpr Color ACTION{60 / 255.f, 219 / 255.f, 145 / 255.f, 1};
constexpr Color ON_ACTION{0x0E / 255.f, 0x1A / 255.f, 0x14 / 255.f, 1};
constexpr Color BADGE{0xF2 / 255.f, 0xB2 / 255.f, 0x33 / 255.f, 1};
// Mostly transparent, so it only tints what is already there; the panel has to be drawn before it.
constexpr Color TRACK{1, 1, 1, 0.12f};
constexpr Color CELL_COLOURS[7] = {{1, 0.23f, 0.31f, 1},    {1, 0.54f, 0.12f, 1}, {1, 0.85f, 0.23f, 1},
                                   {0.24f, 0.86f, 0.42f, 1}, {0.18f, 0.66f, 1, 1}, {0.42f, 0.36f, 1, 1},
                                   {0.83f, 0.36f, 1, 1}};

enum class Align { Left, Centre, Right };

// Position and size are rounded separately, so the far edge can differ by a pixel from the rounded
// sum: x 10.4 with w 5.4 ends at 10 + 5 = 15, although 15.8 would round to 16.
PixelRect Pixels(float x, float y, float w, float h) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
            static_cast<int>(std::lround(h))};
}

void Fill(GraphicsDevice& g, float x, float y, float w, float h, Color c) {
    const Vec2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    DrawQuad(g, 0, q, c);
}

// A rounded panel with a border of `border` pixels.
void Panel(GraphicsDevice& g, float x, float y, float w, float h, float radius, float border, Color fill) {
    DrawRoundedRect(g, Pixels(x, y, w, h), radius, PANEL_BORDER);
    // The first shape is solid border colour and this one covers all but its rim. Taking the
    // border off the radius keeps the two corner curves concentric.
    DrawRoundedRect(g, Pixels(x + border, y + border, w - 2 * border, h - 2 * border), std::max(0.f, radius - border), fill);
}

// A line of text with its vertical middle at y, placed from x by the alignment. Returns its width.
float Label(GraphicsDevice& g, const std::string& text, float px, bool bold, float x, float y, Align align, Color c) {
    const TextTexture t = g.RenderTextRun(text, std::max(8, static_cast<int>(std::lround(px))), bold);
    // An id of 0 means there is no texture to draw. DrawQuad is given the same 0 for plain colour,
    // so going on would paint a block instead of text.
    if (!t.id) return 0;
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const float left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    // The corner is snapped to whole pixels and the size is the texture's own, so glyphs are not
    // blurred by resampling. Centring a 31 pixel run on x = 100 gives 84.5, drawn from 85.
    const Vec2 q[4] = {{std::round(left), std::round(y - h / 2)}, {std::round(left) + w, std::round(y - h / 2)},
                       {std::round(left) + w, std::round(y - h / 2) + h}, {std::round(left), std::round(y - h / 2) + h}};
    DrawQuad(g, t.id, q, c);
    return w;
}

// The small "Ad" mark that every advert carries, its left edge at x. Returns its width.
float AdBadge(GraphicsDevice& g, float x, float y, float height) {
    const float w = height * 1.5f;
    DrawRoundedRect(g, Pixels(x, y - height / 2, w, height), height * 0.25f, BADGE);
    Label(g, "Ad", height * 0.62f, true, x + w / 2, y, Align::Centre, ON_ACTION);
    return w;
}

// Here y is the top edge, whereas Label and AdBadge take the vertical middle.
void ActionButton(GraphicsDevice& g, const std::string& text, float x, float y, float w, float h) {
    DrawRoundedRect(g, Pixels(x, y, w, h), h / 2, ACTION);
    Label(g, text, h * 0.42f, true, x + w / 2, y + h / 2, Align::Centre, ON_ACTION);
}

// A cross of two bars, centred.
void Cross(GraphicsDevice& g, Vec2 centre, float size, float thickness, Color c) {
    // 0.7071 is the cosine of 45 degrees, turning half the length and half the thickness into
    // steps along each axis. Size 20 and thickness 4 give a = 7.07 and t = 1.41, so the first
    // corner lies 8.49 left of and 5.66 above the centre.
    const float a = size / 2 * 0.7071f, t = thickness / 2 * 0.7071f;
    const Vec2 one[4] = {{centre.x - a - t, centre.y - a + t}, {centre.x - a + t, centre.y - a - t},
                         {centre.x + a + t, centre.y + a - t}, {centre.x + a - t, centre.y + a + t}};
    const Vec2 two[4] = {{centre.x + a - t, centre.y - a - t}, {centre.x + a + t, centre.y - a + t},
                         {centre.x - a + t, centre.y + a + t}, {centre.x - a - t, centre.y + a - t}};
    DrawQuad(g, 0, one, c);
    DrawQuad(g, 0, two, c);
}

void Banner(GraphicsDevice& g, float w, float h, float bh) {
    const float top = h - bh;
    Fill(g, 0, top, w, bh, PANEL_DARK);
    Fill(g, 0, top, w, std::max(1.f, bh * 0.04f), PANEL_BORDER);
    const float pad = bh * 0.3f, mid = top + bh / 2;
    const float badge = AdBadge(g, pad, mid, bh * 0.36f);
    // Text starts after the width the badge reports: a strip 100 high gives 30 + 54 + 22 = 106.
    const float textX = pad + badge + bh * 0.22f;
    Label(g, "Advertisement", bh * 0.3f, true, textX, mid - bh * 0.14f, Align::Left, TEXT_WHITE);
    Label(g, "Banner stand-in", bh * 0.22f, false, textX, mid + bh * 0.2f, Align::Left, TEXT_MUTED);
    const float buttonH = bh * 0.56f, buttonW = buttonH * 2.4f;
    ActionButton(g, "Open", w - pad - buttonW, mid - buttonH / 2, buttonW, buttonH);
}

// The advert's picture: a night sky with the seven colours across it, as on the game's own screens.
void Picture(GraphicsDevice& g, float x, float y, float w, float h, float radius) {
    DrawRoundedRect(g, Pixels(x, y, w, h), radius, PICTURE_SKY);
    // Eighths of the width put seven dots at 1/8 to 7/8 with equal margins. The second limit keeps
    // them inside a low picture: 400 by 100 gives min(35, 30) = 30 across.
    const float gap = w / 8, dot = std::min(gap * 0.7f, h * 0.3f);
    for (int i = 0; i < 7; ++i)
        DrawDisc(g, {x + gap * (static_cast<float>(i) + 1), y + h / 2}, dot / 2, 24, CELL_COLOURS[i]);
}

void Covering(GraphicsDevice& g, const AdStandInView& v, float w, float h) {
    const bool rewarded = v.cover == AdStandInView::Cover::Rewarded;
    Fill(g, 0, 0, w, h, SCREEN_DARK);
    const float unit = std::min(w, h);
    // Rounded up, so 2.3 seconds reads as 3 and 0 appears only at the end. The small subtraction
    // stops float noise such as 3.00005 from showing 4.
    const int left = std::max(0, static_cast<int>(std::ceil(v.secondsLeft - 1e-4f)));

    // The card, in the middle of the room below the close control.
    const float cardW = std::min(w * 0.86f, unit * 0.8f);
    // The first limit matters in wide windows: at 2000 by 1000 with YMax() at 143, the card is 800
    // wide and min(777, 960) = 777 high, leaving 40 pixels above and below.
    const float cardH = std::min(h - v.closeButton.YMax() - unit * 0.08f, cardW * 1.2f);
    const float cardX = (w - cardW) / 2, cardY = v.closeButton.YMax() + (h - v.closeButton.YMax() - cardH) / 2;
    const float radius = unit * 0.05f, pad = cardW * 0.07f;
    Panel(g, cardX, cardY, cardW, cardH, radius, std::max(1.f, unit * 0.004f), PANEL_DARK);

    // This is the middle of the header row: half the badge's height is added, so the badge's top
    // sits exactly one pad below the card's edge.
    const float headY = cardY + pad + unit * 0.025f;
    const float badge = AdBadge(g, cardX + pad, headY, unit * 0.05f);
    Label(g, "Advertisement", unit * 0.035f, false, cardX + pad + badge + unit * 0.02f, headY, Align::Left, TEXT_MUTED);

    const float pictureY = headY + unit * 0.06f, pictureH = cardH * 0.38f;
    Picture(g, cardX + pad, pictureY, cardW - 2 * pad, pictureH, radius * 0.6f);

    const float titleY = pictureY + pictureH + unit * 0.08f;
    Label(g, rewarded ? "Rewarded advert" : "Advert", unit * 0.065f, true, w / 2, titleY, Align::Centre, TEXT_WHITE);
    const std::string line = rewarded ? (left > 0 ? "Watch to the end for your reward" : "Reward earned!")
                                      : "Closes by itself in " + std::to_string(left);
    Label(g, line, unit * 0.036f, false, w / 2, titleY + unit * 0.07f, Align::Centre, TEXT_MUTED);

    const float bottom = cardY + cardH - pad;
    if (rewarded) {
        // How much of the advert has played, along the card's foot.
        const float trackH = unit * 0.018f, trackW = cardW - 2 * pad;
        // A show time of zero counts as fully played rather than dividing by it. With 2 of 5
        // seconds left, 1 - 0.4 gives 0.6 of the track.
        const float played = v.showTime > 0 ? std::clamp(1 - v.secondsLeft / v.showTime, 0.f, 1.f) : 1;
        DrawRoundedRect(g, Pixels(cardX + pad, bottom - trackH, trackW, trackH), trackH / 2, TRACK);
        // The filled part is never narrower than it is high, so its round ends keep their shape
        // from the first moment.
        if (played > 0)
            DrawRoundedRect(g, Pixels(cardX + pad, bottom - trackH, std::max(trackH, trackW * played), trackH), trackH / 2, ACTION);
    } else {
        const float buttonH = unit * 0.1f, buttonW = std::min(cardW - 2 * pad, buttonH * 3.6f);
        // Only a picture of a button: TakePress tests the close control alone and swallows presses
        // here.
        ActionButton(g, "Learn more", w / 2 - buttonW / 2, bottom - buttonH, buttonW, buttonH);
    }

    // The close control, and beside it a rewarded advert's countdown.
    const Rect& b = v.closeButton;
    // The disc's radius comes from the width alone, so the control must be square, as CloseButton
    // makes it. TakePress accepts the whole square, corners included.
    const Vec2 centre{b.x + b.w / 2, b.y + b.h / 2};
    DrawDisc(g, centre, b.w / 2, 32, PANEL_BORDER);
    DrawDisc(g, centre, b.w / 2 - std::max(1.f, b.w * 0.05f), 32, PANEL_DARK);
    Cross(g, centre, b.w * 0.38f, std::max(2.f, b.w * 0.08f), TEXT_WHITE);
    if (rewarded && left > 0) {
        const float pillH = b.h * 0.72f;
        const std::string text = "Reward in " + std::to_string(left);
        // The pill lies under its text but needs the text's width first, hence this measuring run.
        // Its size and weight must match those Label uses below, or the text would not fit the
        // pill.
        const TextTexture t = g.RenderTextRun(text, std::max(8, static_cast<int>(std::lround(pillH * 0.5f))), true);
        const float pillW = static_cast<float>(t.width) + pillH;
        const float pillX = b.x - b.w * 0.25f - pillW;
        DrawRoundedRect(g, Pixels(pillX, centre.y - pillH / 2, pillW, pillH), pillH / 2, PANEL_DARK);
        Label(g, text, pillH * 0.5f, true, pillX + pillW / 2, centre.y, Align::Centre, TEXT_WHITE);
    }
}

}  // namespace

void DrawAdStandIns(GraphicsDevice& g, const AdStandInView& view) {
    const float w = static_cast<float>(g.Width()), h = static_cast<float>(g.Height());
    // The banner goes first so that a covering advert hides it when both are on.
    if (view.banner) Banner(g, w, h, view.bannerHeight);
    if (view.cover != AdStandInView::Cover::None) Covering(g, view, w, h);
}

}  // namespace platform::engine
