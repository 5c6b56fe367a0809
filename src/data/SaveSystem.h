#pragma once
// Reads and writes the player file.
//
// The file is one CBOR value (RFC 8949) that names its class and its fields:
//   {"class": "models.PlayerData",
//    "fields": {"_adsWatchedTimestamps": [int, ...],   (left out while the history is absent)
//               "_completedLevels": [{"class": "models.LevelCompletionStatus",
//                                     "fields": {"PackId": text, "Level": int, "NoOfStars": int,
//                                                "BestTime": float, "Version": int, "LeastMistakes": int}},
//                                    ...],
//               "_adsEnabled": bool, "_noOfHints": int, "_sfxOn": bool, "_musicOn": bool,
//               "_activeShapeTheme": text, "_activeColourTheme": text, "_arcadeHighscore": int,
//               "_firstLaunch": bool, "_isColorblindModeOn": bool,
//               "_reducedMotion": bool,   (left out until the player first sets it)
//               "_showWhatsNewPopup": bool,
//               "_isGraphicsHigh": bool, "Version": int, "_casualFirstLaunch": bool, "_isFirstPlay": bool,
//               "_dailyResults": [{"class": "models.DailyResult",
//                                  "fields": {"Day": int, "TimeMs": int, "CutBacks": int, "Hints": int}}, ...],
//               "_dailyInProgress": {"class": "models.DailyProgress",   (left out while no day is in progress)
//                                    "fields": {"Day": int, "PuzzleIndex": int, "TimeMs": int, "CutBacks": int,
//                                               "Hints": int}}}}
// Fields are written in this order, so the same record always gives the same bytes. Reading matches
// fields by name: a missing field reads as zero, false, "" or absent (older files rely on that), and a
// field this version does not know (written by a newer one) is kept as it is and written back after
// the known ones, in the player record and in each completion record alike (a daily record keeps
// none: it holds only what it is rewritten from). A field of the wrong
// type, a number out of its range, text that is not UTF-8, trailing bytes or a record of another class
// make the whole file unreadable: nothing of it is installed.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/PlayerData.h"
#include "platform/Storage.h"

class SaveSystem {
public:
    // The data folder followed by "/player.dat", read each time so it follows the data folder.
    static std::string PlayerDataPath();

    // Replaces the player file atomically with the whole record. On failure the file keeps its last
    // good contents, the caller's record stays the authority and the next save tries again; the log
    // says why. Returns whether the file now holds `data`.
    static bool SaveData(const models::PlayerData& data);

    // Why the player's latest change is not in the file: None after a save that worked (or before any
    // save), else the kind of the last failure. The player is told of it (SaveFailureNotice).
    static platform::WriteFailure UnsavedBecause() { return _unsavedBecause; }

    // The stored record, or a new player's record when there is no file. A file that cannot be read, is
    // not a regular file (a folder, a named pipe) or holds something else is moved aside (kept as
    // "player.dat.unreadable-N"), logged, and a new record starts; when it cannot be moved, it is left
    // alone and this run saves nothing. Nothing is written here.
    static models::PlayerData LoadData();

    // The record as stored: {"class": ..., "fields": {...}} (also what the driver prints).
    static nlohmann::ordered_json Record(const models::PlayerData& data);
    // The bytes of the file: the record above in CBOR, encoded without building it first.
    static std::string ToBytes(const models::PlayerData& data);
    // The record in `bytes`, complete and checked, or nothing with the reason in `why`.
    static std::optional<models::PlayerData> FromBytes(const std::string& bytes, std::string& why);

    inline static constexpr const char* PLAYERDATA_CLASS = "models.PlayerData";
    inline static constexpr const char* LEVELSTATUS_CLASS = "models.LevelCompletionStatus";
    inline static constexpr const char* DAILYRESULT_CLASS = "models.DailyResult";
    inline static constexpr const char* DAILYPROGRESS_CLASS = "models.DailyProgress";

private:
    // Sizes of an encoded record without levels and of one cleared level, near enough to reserve.
    static constexpr std::size_t RECORD_BYTES = 400, LEVEL_BYTES = 130;

    static bool WriteRecord(const models::PlayerData& data, std::string& bytes);
    static void SetAside(const std::string& path, const std::string& why);

    // A player file that could not be moved aside: saving over it would lose it, so this run keeps its
    // record in memory only.
    static std::string _blockedPath;
    static platform::WriteFailure _unsavedBecause;
};
