#pragma once
// Small shared utilities: time text, text the font can show, growing a line renderer by a point, the
// solution search and a wait on a worker thread.
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Rendering.h"
#include "platform/Tasks.h"

class Cell;
namespace models {
class GameGrid;
}

class TarvexUtils {
public:
    // TimeText::Format: "MM:SS" of whole seconds, minutes not capped at 59.
    static std::string FormatTime(float time);

    // The text without the characters the game's font cannot draw, taken one UTF-16 unit at a time, so
    // that a character outside the basic plane is kept only if the font has both of its halves. Bytes
    // that are not UTF-8 are dropped.
    static std::string CleanText(const std::string& text);
    static std::string CleanText(const std::string& text, const std::function<bool(char32_t)>& fontHasGlyph);

    // Adds one point; from the second point on it starts as a copy of the one before, so that a grown
    // line never flashes to the origin.
    static void AddVertex(platform::LineRenderer& lineRenderer);

    // A solution of the grid from the start node to the end node, start node first; the end node alone
    // when there is none. The first solution in depth-first order, leftmost cells first.
    static std::vector<Cell*> GetPath(models::GameGrid& grid);

    // co_await Sleep(std::chrono::milliseconds(500)): blocks a worker thread for that long; the awaiting
    // task resumes on the main thread. The duration type keeps seconds and milliseconds apart.
    static platform::detail::WaitAwaiter Sleep(std::chrono::duration<double> time) {
        return platform::WorkerSleep(time.count());
    }

private:
    static void GetPath(Cell& cell, models::GameGrid& grid, std::unordered_map<Cell*, bool>& visited,
                        std::unordered_map<Cell*, Cell*>& parent);
};
