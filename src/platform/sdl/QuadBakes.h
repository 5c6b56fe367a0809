#pragma once
// Which textured quads a software renderer draws from a texture made for them, already in their colour,
// size and orientation, so that a frame copies them one to one and unmodulated: its fastest blend. A
// tinted copy sends the software renderer to its generic blitter, a scaled one through a temporary
// surface, a flipped one through triangles; a baked copy costs a fraction of any of them.
//
// A quad is baked the second time it is drawn alike and copied from its bake from then on, so one that
// changes every frame (a fade, a growing glow) makes no texture; until then it is painted the same way
// into a scratch texture, so that it looks the same baked or not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/Rendering.h"
#include "platform/engine/GraphicsDevice.h"

namespace platform::sdl {

// An axis-aligned rectangle of one colour showing a whole texture (possibly flipped or turned by quarter
// turns): the engine's quads, as the software renderer would fill them.
struct BakeableQuad {
    // Upright, with the texture's corners on the quad's own (no flip, no turn): the renderer copies it.
    bool copied = false;
    // Where the quad lies in the window (a copy within a pixel and a half of the texture's size already
    // moved onto whole pixels at exactly that size, as it is copied unscaled).
    float fx = 0, fy = 0, fw = 0, fh = 0;
    // The pixels the bake covers and where it is copied to: for a copied quad the renderer's own
    // rounding of its destination (truncated), for the others the pixels the triangles can touch.
    int x = 0, y = 0, width = 0, height = 0;
};

// The quad's shape when it is one the device can bake, drawing a texture of the given size; nothing for
// any other triangles.
std::optional<BakeableQuad> BakeableShape(const engine::Vertex* vertices, int vertexCount, const int* indices,
                                          int indexCount, int textureWidth, int textureHeight);

struct QuadBakeKey {
    engine::TextureId texture = 0;
    std::uint32_t rgba = 0;   // the tint as the renderer's bytes
    std::uint32_t shape = 0;  // blend, copied or not, and the texture's corners
    int width = 0, height = 0;
    std::uint32_t fraction = 0;  // for triangles: where in its first pixel the quad starts and ends
    bool operator==(const QuadBakeKey&) const = default;
};

struct QuadBakeKeyHash {
    std::size_t operator()(const QuadBakeKey& k) const;
};

// What a quad draws, as far as its bake goes: the same key, the same pixels.
QuadBakeKey KeyOf(engine::TextureId texture, const engine::Vertex* vertices, const BakeableQuad& quad,
                  BlendMode blend);

// The quads seen and their bakes, by key.
class QuadBakes {
public:
    // The bake of a quad drawn before; 0 when it has none yet (then `ShouldBake` says whether to make it).
    engine::TextureId Find(const QuadBakeKey& key) const;
    // Counts one more drawing of the quad; true the second time, when it is worth a texture.
    bool ShouldBake(const QuadBakeKey& key);
    void Keep(const QuadBakeKey& key, engine::TextureId bake);
    // A bake whose texture went away (evicted): the quad is drawn as it is until baked again.
    void Forget(const QuadBakeKey& key);
    void Clear() { _seen.clear(); }
    std::size_t Size() const { return _seen.size(); }

private:
    struct Seen {
        int times = 0;
        engine::TextureId bake = 0;
    };
    std::unordered_map<QuadBakeKey, Seen, QuadBakeKeyHash> _seen;
};

}  // namespace platform::sdl
