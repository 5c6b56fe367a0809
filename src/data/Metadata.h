#pragma once
// Catalogue records: level packs, shape, colour and line themes. Each is filled from one JSON object
// by member name; a member that is missing or of the wrong type keeps its default. Records are shared
// and read-only once their table is loaded.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

// The limits below are far above any real catalogue (titles of a few words, packs of 40 levels) and
// keep a damaged or hostile one from costing the menus minutes and gigabytes: longer texts are cut,
// larger counts lowered, each with a line in the log.
class Metadata {
public:
    // A longer key is refused (the record is skipped): a key names files and other records.
    static constexpr std::size_t MAX_KEY_LENGTH = 64;

    virtual ~Metadata() = default;
    std::string Key;

    // Fills the members from `object`. Content that is present but unusable is described in `problems`
    // (one line each, without the resource name, which the caller adds).
    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);
};

class ListViewMetadata : public Metadata {
public:
    // In characters; a longer text is cut to its first characters.
    static constexpr std::size_t MAX_TITLE_LENGTH = 100;
    static constexpr std::size_t MAX_DESCRIPTION_LENGTH = 500;

    std::string Title;
    std::string Description;

    void ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems);
};

class LevelPackDetails : public ListViewMetadata {
public:
    static constexpr int MAX_LEVELS = 1000;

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

// The number of characters (UTF-8 code points) of a text.
std::size_t CharacterCount(const std::string& utf8);
