#pragma once
// Small helpers the puzzle and the screens share: what the camera shows, sizing screen rectangles
// around their pivot, finding parts by object name, and turning a cell code into what the grid shows.
#include <string>
#include <string_view>

#include "core/vocabulary/GameEnums.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/SceneGraph.h"

class ExtensionMethods {
public:
    // The visible height and width of the camera's view in world units.
    static float Height(const platform::Camera& camera);
    static float Width(const platform::Camera& camera);

    static void AddChild(platform::GameObject& parent, platform::GameObject& child);

    // Resizes a screen rectangle so that its pivot stays where it is on screen: the rectangle grows or
    // shrinks around the pivot, in each axis by the pivot's share.
    static void SetSize(platform::Transform& self, platform::Vec2 size);
    static void SetSize(platform::Transform& self, float width, float height);
    // A square of side `size`.
    static void Size(platform::Transform& self, float size);
    static float RectHeight(const platform::Transform& self);
    static float RectWidth(const platform::Transform& self);

    // The first part of kind T, on self or any descendant (hidden ones too), whose object is named tag.
    template <class T>
    static T* FindDescendant(platform::GameObject& self, std::string_view tag) {
        if (self.Name() == tag)
            if (T* part = self.GetComponent<T>()) return part;
        for (platform::GameObject* child : self.Children())
            if (T* part = FindDescendant<T>(*child, tag)) return part;
        return nullptr;
    }
    // The part of kind T on the direct child named tag.
    template <class T>
    static T* Find(platform::GameObject& self, std::string_view tag) {
        platform::GameObject* child = self.FindChild(tag);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // Destroys every child, the last one first.
    static void DestroyChildren(platform::GameObject& self);

    // The displayed colour of a cell code in a colour theme (a theme key of the catalogue; the grid
    // shows DisplayedColorTheme()); plain white for a letter outside R O Y G B I V.
    static platform::Color ToColor(const std::string& cell, const std::string& theme);
    // The shape of a cell code: its second letter B to G, anything else A.
    static Shapes ToShape(const std::string& cell);
    // "Red" … "Violet" for a colour of the theme's palette, "White", "Gray", or "".
    static std::string ToColorName(platform::Color color, const std::string& theme);

    // Colours are the same colour when they differ by less than float noise.
    static bool SameColor(platform::Color a, platform::Color b);
    // The player's colour theme as the grid shows it: the colour-blind palette when that setting is on.
    static std::string DisplayedColorTheme();
};
