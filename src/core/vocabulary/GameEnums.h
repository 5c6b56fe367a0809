#pragma once
// The small enumerations every part of the game shares, with their names. The numbers are stable:
// the player file, level files and scripts never store them, but logs and tests print them.
#include <optional>
#include <string>

enum class GameModes { Arcade = 0, Casual = 1, TimeTrial = 2, Tutorial = 3, Zen = 4 };

// The one switch that stops a mode's clock and its input.
enum class GameStates { PLAYING = 0, NOT_PLAYING = 1 };

// Cell shapes; a node is the start or end of a path and matches anything.
enum class Shapes { A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, Node = 7 };

enum class ShapeColors { Red = 0, Orange = 1, Yellow = 2, Green = 3, Blue = 4, Indigo = 5, Violet = 6 };

// Scenes are loaded by these names.
enum class Scenes { Main = 0, Level = 1, Tutorial = 2 };

// Drawing layers of the puzzle, bottom to top; the renderer knows them by name.
enum class SortingLayers { Default = 0, Cells = 1, Lines = 2, SelectedCells = 3 };

// Names as the value names are spelt. A value outside the enumeration gives "".
constexpr const char* ToString(GameModes mode) {
    switch (mode) {
        case GameModes::Arcade: return "Arcade";
        case GameModes::Casual: return "Casual";
        case GameModes::TimeTrial: return "TimeTrial";
        case GameModes::Tutorial: return "Tutorial";
        case GameModes::Zen: return "Zen";
    }
    return "";
}

constexpr const char* ToString(GameStates state) {
    switch (state) {
        case GameStates::PLAYING: return "PLAYING";
        case GameStates::NOT_PLAYING: return "NOT_PLAYING";
    }
    return "";
}

// A shape's name is also its letter in file names of shape pictures ("Themes/default/B").
constexpr const char* ToString(Shapes shape) {
    switch (shape) {
        case Shapes::A: return "A";
        case Shapes::B: return "B";
        case Shapes::C: return "C";
        case Shapes::D: return "D";
        case Shapes::E: return "E";
        case Shapes::F: return "F";
        case Shapes::G: return "G";
        case Shapes::Node: return "Node";
    }
    return "";
}

constexpr const char* ToString(ShapeColors color) {
    switch (color) {
        case ShapeColors::Red: return "Red";
        case ShapeColors::Orange: return "Orange";
        case ShapeColors::Yellow: return "Yellow";
        case ShapeColors::Green: return "Green";
        case ShapeColors::Blue: return "Blue";
        case ShapeColors::Indigo: return "Indigo";
        case ShapeColors::Violet: return "Violet";
    }
    return "";
}

constexpr const char* ToString(Scenes scene) {
    switch (scene) {
        case Scenes::Main: return "Main";
        case Scenes::Level: return "Level";
        case Scenes::Tutorial: return "Tutorial";
    }
    return "";
}

constexpr const char* ToString(SortingLayers layer) {
    switch (layer) {
        case SortingLayers::Default: return "Default";
        case SortingLayers::Cells: return "Cells";
        case SortingLayers::Lines: return "Lines";
        case SortingLayers::SelectedCells: return "SelectedCells";
    }
    return "";
}

// The reverse lookups, for names that arrive as text (scene names from the loader, layers by name).
inline std::optional<Scenes> SceneFromName(const std::string& name) {
    for (Scenes scene : {Scenes::Main, Scenes::Level, Scenes::Tutorial})
        if (name == ToString(scene)) return scene;
    return std::nullopt;
}

inline std::optional<GameModes> GameModeFromName(const std::string& name) {
    for (GameModes mode : {GameModes::Arcade, GameModes::Casual, GameModes::TimeTrial, GameModes::Tutorial, GameModes::Zen})
        if (name == ToString(mode)) return mode;
    return std::nullopt;
}

inline std::optional<SortingLayers> SortingLayerFromName(const std::string& name) {
    for (SortingLayers layer :
         {SortingLayers::Default, SortingLayers::Cells, SortingLayers::Lines, SortingLayers::SelectedCells})
        if (name == ToString(layer)) return layer;
    return std::nullopt;
}
