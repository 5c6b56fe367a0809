#pragma once
// One cleared Casual level: the best time and the fewest mistakes of any clear of it.
#include <string>

namespace models {

class LevelCompletionStatus {
public:
    std::string PackId;
    int Level = 0;  // index within the pack, from 0
    int NoOfStars = 0;  // kept for old files; nothing reads it
    float BestTime = 0;  // seconds
    int Version = 0;
    // 0 is flawless; UPGRADED_MISTAKES marks a record from before mistakes were counted.
    int LeastMistakes = 0;

    inline static constexpr int UPGRADED_MISTAKES = 10000;

    // All fields zero, as a record read from a file starts.
    LevelCompletionStatus() = default;
    LevelCompletionStatus(std::string packId, int level, int noOfStars, float bestTime, int leastMistakes);
    LevelCompletionStatus(std::string packId, int level, float bestTime, int leastMistakes);

    // Runs right after the record is read from the player file: brings a version 0 record up to date.
    void SetValuesOnDeserialized();

    // Fields of this record that a newer version of the game wrote, kept as read (a CBOR map; "" for
    // none) so that saving does not strip them.
    const std::string& UnknownFields() const { return _unknownFields; }
    LevelCompletionStatus& UnknownFields(std::string fields);

    bool operator==(const LevelCompletionStatus&) const = default;

private:
    std::string _unknownFields;
};

}  // namespace models
