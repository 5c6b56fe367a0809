/*
 * Cuts a level file into its non-blank lines and vets pack keys.
 */
#include "data/LevelFileLines.h"

#include <algorithm>
#include <cctype>

std::vector<PuzzleLine> LevelFileLines::Split(const std::string& text) {
    // The cast matters: std::isspace is undefined for negative char values.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::vector<PuzzleLine> lines;
    std::size_t start = 0;
    int number = 1;
    // Only line feeds end a line; a CR stays on its line and is ignored after the last "|".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!std::all_of(line.begin(), line.end(), blank)) lines.push_back({number, std::move(line)});
        // After a final line feed, start equals the text's size, so one more empty line is looked
        // at and dropped as blank.
        start = end + 1;
        ++number;
    }
    return lines;
}

bool LevelFileLines::IsSafeKey(const std::string& key) {
    return !key.empty() && key.find("..") == std::string::npos && key.find('/') == std::string::npos &&
           key.find('\\') == std::string::npos && key.find('\0') == std::string::npos;
}
