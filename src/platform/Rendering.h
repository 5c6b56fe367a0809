#pragma once
// Drawing in the world: pictures, two-point lines joined into paths, and 2D point lights drawn as glows.
// World parts draw through the camera, sorted by drawing layer, then order in layer, then tree order.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/SceneGraph.h"

namespace platform {

// A picture resource (SVG or PNG) by path without extension. SVGs are rasterised at the size drawn.
struct PictureData;
using Picture = std::shared_ptr<const PictureData>;
struct PictureData {
    std::string path;      // resource path as asked for, e.g. "Themes/default/A"
    std::string file;      // resolved file, empty when missing
    bool vector = false;   // SVG
    int width = 0, height = 0;  // natural size in pixels (SVG: its view box)
};

// Drawing layers by name. The world draws them in registration order; unknown names draw as "Default".
class SortingLayers {
public:
    static void Define(const std::vector<std::string>& namesInDrawingOrder);
    static int IndexOf(const std::string& name);
};

enum class BlendMode { Alpha, Additive };

// Parts that draw. Visible only when the object is shown in the tree and the part is enabled.
class Renderer : public Component {
public:
    bool Enabled() const { return _enabled; }
    Renderer& Enabled(bool v) { _enabled = v; return *this; }
    const std::string& SortingLayerName() const { return _sortingLayer; }
    Renderer& SortingLayerName(std::string layer) { _sortingLayer = std::move(layer); return *this; }
    int SortingOrder() const { return _sortingOrder; }
    Renderer& SortingOrder(int order) { _sortingOrder = order; return *this; }

private:
    bool _enabled = true;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

// A picture drawn centred on its object, size in local units, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    const char* KindName() const override { return "SpriteRenderer"; }
    const Picture& Sprite() const { return _sprite; }
    SpriteRenderer& Sprite(Picture p) { _sprite = std::move(p); return *this; }
    Color Tint() const { return _color; }
    SpriteRenderer& Tint(Color c) { _color = c; return *this; }
    Vec2 Size() const { return _size; }
    SpriteRenderer& Size(Vec2 s) { _size = s; return *this; }
    BlendMode Blend() const { return _blend; }
    SpriteRenderer& Blend(BlendMode b) { _blend = b; return *this; }

private:
    Picture _sprite;
    Color _color{};
    Vec2 _size{1, 1};
    BlendMode _blend = BlendMode::Alpha;
};

// A polyline in world units (positions are world points). Consecutive segments join with round
// corners; corner smoothing sets how many vertices a joint may use.
class LineRenderer : public Renderer {
public:
    const char* KindName() const override { return "LineRenderer"; }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    LineRenderer& PositionCount(int n) { _points.resize(n > 0 ? static_cast<std::size_t>(n) : 0); return *this; }
    Vec3 GetPosition(int i) const { return _points.at(static_cast<std::size_t>(i)); }
    LineRenderer& SetPosition(int i, Vec3 p) { _points.at(static_cast<std::size_t>(i)) = p; return *this; }
    const std::vector<Vec3>& Positions() const { return _points; }
    float Width() const { return _width; }
    LineRenderer& Width(float w) { _width = w; return *this; }
    Color Tint() const { return _color; }
    LineRenderer& Tint(Color c) { _color = c; return *this; }
    int CornerVertices() const { return _cornerVertices; }
    LineRenderer& CornerVertices(int n) { _cornerVertices = n; return *this; }
    int CapVertices() const { return _capVertices; }
    LineRenderer& CapVertices(int n) { _capVertices = n; return *this; }
    // A material is a named look: "default", or "glow" for an additive halo under the line.
    const std::string& Material() const { return _material; }
    LineRenderer& Material(std::string m) { _material = std::move(m); return *this; }
    // A soft lower edge: the line is gone `from` world units above the view's lower edge and at full
    // strength from `to` units up, fading smoothly between (to <= from: no fade).
    LineRenderer& BottomFade(float from, float to) { _fadeFrom = from; _fadeTo = to; return *this; }
    float BottomFadeFrom() const { return _fadeFrom; }
    float BottomFadeTo() const { return _fadeTo; }

private:
    std::vector<Vec3> _points;
    float _width = 0.1f;
    Color _color{};
    int _cornerVertices = 0;
    int _capVertices = 8;
    std::string _material = "default";
    float _fadeFrom = 0;
    float _fadeTo = 0;
};

// A 2D point light, drawn as an additive radial glow of its colour around its object.
class Light2D : public Renderer {
public:
    const char* KindName() const override { return "Light2D"; }
    Color LightColor() const { return _color; }
    Light2D& LightColor(Color c) { _color = c; return *this; }
    float Intensity() const { return _intensity; }
    Light2D& Intensity(float v) { _intensity = v; return *this; }
    float OuterRadius() const { return _outerRadius; }
    Light2D& OuterRadius(float r) { _outerRadius = r; return *this; }
    float InnerRadius() const { return _innerRadius; }
    Light2D& InnerRadius(float r) { _innerRadius = r; return *this; }

private:
    Color _color{};
    float _intensity = 1;
    float _outerRadius = 1;
    float _innerRadius = 0;
};

// The whole-scene light: a tint over the world that the low graphics setting switches off.
class GlobalLight {
public:
    static bool Enabled();
    static void Enabled(bool on);
    static Color Tint();
    static void Tint(Color c);
};

}  // namespace platform
