// The backdrop layer: the leading world items that look as they did the frame before are painted once
// into an opaque layer, which later frames copy whole; anything that changes in it is drawn again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Rendering.h"
#include "platform/engine/Backends.h"
#include "platform/engine/GraphicsDevice.h"
#include "platform/engine/RenderPass.h"
#include "platform/engine/World.h"

namespace {

using platform::BlendMode;
using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;
using namespace platform::engine;

// Texture ids for the layer and the glow lie well above the letter codes that PictureTexture
// returns ('a' is 97), so an id in a record names one source only.
constexpr TextureId LAYER = 900;
constexpr TextureId GLOW = 800;

// Records what is drawn, and whether into the frame or into the layer being painted.
class LayerDevice : public GraphicsDevice {
public:
    // The record of one frame. Draws and clears made while a layer is being painted are kept apart
    // from those made straight into the frame.
    struct Frame {
        int clears = 0, layerClears = 0;
        std::vector<TextureId> drawn, painted, copied;
    };
    bool paintsLayers = true;
    int width = 400, height = 800;
    Frame frame;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void Clear(Color) override { ++(_painting ? frame.layerClears : frame.clears); }
    void DrawTriangles(TextureId texture, const Vertex*, int, const int*, int, BlendMode) override {
        (_painting ? frame.painted : frame.drawn).push_back(texture);
    }
    void SetClip(std::optional<PixelRect>) override {}
    // Each picture is known by the first letter of its file.
    TextureId PictureTexture(const platform::PictureData& p, int, int) override {
        return static_cast<TextureId>(p.file[0]);
    }
    TextTexture RenderTextRun(const std::string&, int, bool) override { return {}; }
    using GraphicsDevice::GlowTexture;
    // Overriding one overload hides others of the same name in the base class; the using
    // declaration above keeps them reachable.
    TextureId GlowTexture() override { return GLOW; }
    // The callback runs at once, and the flag around it sends its Clear and DrawTriangles calls to
    // the layer's records. Returning 0 without calling it tells the renderer that this device has
    // no layers.
    TextureId PaintLayer(int, const std::function<void()>& draw) override {
        if (!paintsLayers) return 0;
        _painting = true;
        draw();
        _painting = false;
        return LAYER;
    }
    void CopyOpaque(TextureId texture) override { frame.copied.push_back(texture); }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

private:
    bool _painting = false;
};

platform::Picture PictureOf(const std::string& file) {
    auto p = std::make_shared<platform::PictureData>();
    p->file = file;
    // Width and height are set because no real file is read to supply them.
    p->width = p->height = 64;
    return p;
}

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What the renderer remembers of the last frame lives outside this fixture. It is
        // forgotten before and after each test, so that a first Render finds nothing to compare
        // with.
        ForgetScreenSnapshot();
        SetGraphics(&device);
        GameObject::Create("camera").AddComponent<platform::Camera>().OrthographicSize(5);
        // Drawn in this order: a, b, c, then the light.
        for (const char* file : {"a.svg", "b.svg", "c.svg"}) {
            GameObject& o = GameObject::Create(file);
            sprites.push_back(&o.AddComponent<SpriteRenderer>().Sprite(PictureOf(file)).Size({2, 2}));
            // The size is read after the push, so the three sprites get orders 1, 2 and 3, all
            // below the light's 10.
            sprites.back()->SortingOrder(static_cast<int>(sprites.size()));
        }
        GameObject& glow = GameObject::Create("glow");
        light = &glow.AddComponent<platform::Light2D>().LightColor({1, 1, 1, 0.5f}).OuterRadius(2);
        light->SortingOrder(10);
    }
    void TearDown() override {
        // Clearing the world destroys the objects, so the pointers in sprites and light are no
        // longer valid until SetUp sets them again.
        World::Get().Clear(false);
        SetGraphics(nullptr);
        ForgetScreenSnapshot();
    }
    LayerDevice::Frame Render() {
        // The record is reset first, so the copy returned describes this frame alone.
        device.frame = {};
        RenderFrame(World::Get());
        return device.frame;
    }

    LayerDevice device;
    std::vector<SpriteRenderer*> sprites;
    platform::Light2D* light = nullptr;
};

// The full scene in drawing order; the tests compare order as well as content.
const std::vector<TextureId> EVERYTHING{'a', 'b', 'c', GLOW};

TEST_F(BackdropTest, steady_items_are_painted_once_then_copied_whole) {
    const LayerDevice::Frame first = Render();
    EXPECT_EQ(first.clears, 1);
    EXPECT_EQ(first.drawn, EVERYTHING);
    EXPECT_TRUE(first.copied.empty());

    // The first frame has no earlier one to match, so the layer can only be painted in the second.
    // That frame paints all four items into the layer and copies it, with no draw straight into
    // the frame.
    const LayerDevice::Frame second = Render();
    EXPECT_EQ(second.layerClears, 1);
    EXPECT_EQ(second.painted, EVERYTHING);
    EXPECT_EQ(second.copied, std::vector<TextureId>{LAYER});
    EXPECT_EQ(second.clears, 0) << "the opaque layer covers the frame: nothing to clear under it";
    EXPECT_TRUE(second.drawn.empty());

    for (int i = 0; i < 3; ++i) {
        const LayerDevice::Frame later = Render();
        EXPECT_TRUE(later.painted.empty());
        EXPECT_TRUE(later.drawn.empty());
        EXPECT_EQ(later.copied, std::vector<TextureId>{LAYER});
    }
}

TEST_F(BackdropTest, a_change_redraws_the_changed_item_and_all_after_it) {
    struct Case {
        const char* what;
        std::function<void(std::vector<SpriteRenderer*>&, platform::Light2D&)> change;
        // Index in drawing order of the first item that differs. Items before it may stay in the
        // layer; it and those after it must be drawn, since a later item may overlap the changed
        // one.
        std::size_t firstChanged;
    };
    const std::vector<Case> cases{
        {"a picture moved", [](std::vector<SpriteRenderer*>& s, platform::Light2D&) { s[1]->transform().LocalPosition({1, 0, 0}); }, 1},
        {"a tint", [](std::vector<SpriteRenderer*>& s, platform::Light2D&) { s[0]->Tint({1, 0.5f, 0.5f, 1}); }, 0},
        {"a size", [](std::vector<SpriteRenderer*>& s, platform::Light2D&) { s[2]->Size({3, 2}); }, 2},
        {"another picture", [](std::vector<SpriteRenderer*>& s, platform::Light2D&) { s[2]->Sprite(PictureOf("d.svg")); }, 2},
        {"a light's strength", [](std::vector<SpriteRenderer*>&, platform::Light2D& l) { l.Intensity(0.5f); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp, so each case first takes that scene down and
        // builds a new one. The old sprite pointers must go before SetUp adds new ones, or s[0]
        // would be a destroyed object.
        TearDown();
        sprites.clear();
        SetUp();
        Render();
        // Two frames are needed before the change: one to remember the items, one to paint them
        // into a layer.
        Render();
        c.change(sprites, *light);
        std::vector<TextureId> after = EVERYTHING;
        if (c.what == std::string("another picture")) after[2] = 'd';
        // When the second picture moves, firstChanged is 1: steady is {a} and redrawn is {b, c,
        // glow}. For the tint it is 0, so steady is empty, no layer is copied and the frame must
        // be cleared instead.
        const std::vector<TextureId> steady(EVERYTHING.begin(), EVERYTHING.begin() + static_cast<long>(c.firstChanged));
        const std::vector<TextureId> redrawn(after.begin() + static_cast<long>(c.firstChanged), after.end());

        const LayerDevice::Frame changed = Render();
        EXPECT_EQ(changed.painted, steady) << "the layer is painted anew with what still holds";
        EXPECT_EQ(changed.drawn, redrawn);
        EXPECT_EQ(changed.copied.size(), steady.empty() ? 0u : 1u);
        EXPECT_EQ(changed.clears, steady.empty() ? 1 : 0);

        // Nothing changed since the last frame, so the items drawn one by one there can join the
        // layer, with the new picture in its place.
        const LayerDevice::Frame settled = Render();
        EXPECT_EQ(settled.painted, after) << "once it holds still the whole backdrop is one layer again";
        EXPECT_TRUE(settled.drawn.empty());
    }
}

TEST_F(BackdropTest, a_new_window_size_drops_the_layer) {
    Render();
    Render();
    // The layer was painted for a width of 400 and cannot cover 500, so the frame is cleared and
    // drawn as if it were the first.
    device.width = 500;
    const LayerDevice::Frame resized = Render();
    EXPECT_TRUE(resized.copied.empty());
    EXPECT_EQ(resized.clears, 1);
    EXPECT_EQ(resized.drawn, EVERYTHING);
}

TEST_F(BackdropTest, a_device_without_layers_draws_everything_every_frame) {
    device.paintsLayers = false;
    // Repeated frames show that the renderer does not come to rely on a layer after the scene has
    // held still: it falls back to a clear and four draws each time.
    for (int i = 0; i < 3; ++i) {
        const LayerDevice::Frame f = Render();
        EXPECT_EQ(f.clears, 1);
        EXPECT_EQ(f.drawn, EVERYTHING);
        EXPECT_TRUE(f.copied.empty());
    }
}

}  // namespace
