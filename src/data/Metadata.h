#pragma once
// Catalogue records: level packs, shape, colour and line themes. Each is filled from one JSON object
// by member name; a member that is missing or of the wrong type keeps its default. Records are shared
// and read-only once their table is loaded.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

class Metadata {
public:
    virtual ~Metadata() = default;
    std::string Key;

    // Fills the members from `object`. Content that is present but unusable is described in `problems`
    // (one line each, without the resource name, which the caller adds).
    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);
};

class ListViewMetadata : public Metadata {
public:
    std::string Title;
    std::string Description;

    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);
};

class LevelPackDetails : public ListViewMetadata {
public:
    int NoOfLevels = 0;
    // Key of the pack that must be completed first; "" when none.
    std::string Requirement;
    // A clear strictly faster than this many seconds earns the fast-solve medal.
    float fastSolveTime = 10;
    // r, g, b, a; read through GetPackColor.
    std::vector<float> packColor;

    platform::Color GetPackColor() const;
    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);
};

class ColorThemeMetadata : public ListViewMetadata {
public:
    platform::Color Red() const { return GetColor(_red); }
    platform::Color Orange() const { return GetColor(_orange); }
    platform::Color Yellow() const { return GetColor(_yellow); }
    platform::Color Green() const { return GetColor(_green); }
    platform::Color Blue() const { return GetColor(_blue); }
    platform::Color Indigo() const { return GetColor(_indigo); }
    platform::Color Violet() const { return GetColor(_violet); }
    // The theme has its own background pictures ("Backgrounds/<key>").
    bool HasBackground() const { return _hasBackground; }

    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);

private:
    static platform::Color GetColor(const std::vector<float>& list);

    std::vector<float> _red, _orange, _yellow, _green, _blue, _indigo, _violet;
    bool _hasBackground = false;
};

// The colour of a list of r, g, b, a numbers; numbers after the fourth are ignored. A short list is
// content damage: the missing colour components read as 0 and a missing alpha as 1, so the colour
// still shows.
platform::Color ColorFromList(const std::vector<float>& list);
