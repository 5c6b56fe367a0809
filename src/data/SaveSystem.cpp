#include "data/SaveSystem.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/CborWriter.h"
#include "platform/AppServices.h"
#include "platform/Storage.h"

std::string SaveSystem::_blockedPath;
platform::WriteFailure SaveSystem::_unsavedBecause = platform::WriteFailure::None;

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

OrderedJson ClassRecord(const char* className, OrderedJson fields) {
    OrderedJson record = OrderedJson::object();
    record["class"] = className;
    record["fields"] = std::move(fields);
    return record;
}

// Fields a newer version of the game wrote, kept as they were read (a CBOR map) and written back after
// the fields this version knows.
void AddUnknownFields(OrderedJson& fields, const std::string& unknown) {
    if (unknown.empty()) return;
    OrderedJson kept = OrderedJson::from_cbor(unknown);
    for (auto& [name, value] : kept.items()) fields[name] = std::move(value);
}

OrderedJson StatusRecord(const models::LevelCompletionStatus& status) {
    OrderedJson fields = OrderedJson::object();
    fields["PackId"] = status.PackId;
    fields["Level"] = status.Level;
    fields["NoOfStars"] = status.NoOfStars;
    fields["BestTime"] = status.BestTime;
    fields["Version"] = status.Version;
    fields["LeastMistakes"] = status.LeastMistakes;
    AddUnknownFields(fields, status.UnknownFields());
    return ClassRecord(SaveSystem::LEVELSTATUS_CLASS, std::move(fields));
}

OrderedJson DailyResultRecord(const models::DailyResult& result) {
    OrderedJson fields = OrderedJson::object();
    fields["Day"] = result.day;
    fields["TimeMs"] = result.timeMs;
    fields["CutBacks"] = result.cutBacks;
    fields["Hints"] = result.hints;
    return ClassRecord(SaveSystem::DAILYRESULT_CLASS, std::move(fields));
}

OrderedJson DailyProgressRecord(const models::DailyProgress& progress) {
    OrderedJson fields = OrderedJson::object();
    fields["Day"] = progress.day;
    fields["PuzzleIndex"] = progress.puzzleIndex;
    fields["TimeMs"] = progress.timeMs;
    fields["CutBacks"] = progress.cutBacks;
    fields["Hints"] = progress.hints;
    return ClassRecord(SaveSystem::DAILYPROGRESS_CLASS, std::move(fields));
}

// Builds the value as the library's own reader does, but stops at a nesting depth no player record
// reaches: the library reads nested values by recursion, so a damaged file of a million nested lists
// would otherwise overflow the stack.
class BoundedReader {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    explicit BoundedReader(Json& result) : _dom(result, /*allow_exceptions=*/false) {}

    bool TooDeep() const { return _tooDeep; }

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return _dom.number_float(v, s); }
    bool string(Json::string_t& v) { return _dom.string(v); }
    bool binary(Json::binary_t& v) { return _dom.binary(v); }
    bool start_object(std::size_t n) { return Enter() && _dom.start_object(n); }
    bool key(Json::string_t& k) { return _dom.key(k); }
    bool end_object() { --_depth; return _dom.end_object(); }
    bool start_array(std::size_t n) { return Enter() && _dom.start_array(n); }
    bool end_array() { --_depth; return _dom.end_array(); }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
        return _dom.parse_error(at, token, e);
    }

private:
    // A player record nests five deep (record, fields, completed levels, a level, its fields).
    static constexpr int MAX_DEPTH = 16;

    bool Enter() {
        if (++_depth <= MAX_DEPTH) return true;
        _tooDeep = true;
        return false;
    }

    Dom _dom;
    int _depth = 0;
    bool _tooDeep = false;
};

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF). CBOR
// text must be, but the library does not check it on reading; text that is not would make every later
// printing of the record as JSON (the driver's state report) throw.
bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        else return false;
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Whether every text in a value, names of fields included, is UTF-8. The nesting is bounded by the
// reader, so the recursion is too.
bool AllTextIsUtf8(const Json& value) {
    if (value.is_string()) return IsUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) {
        for (const Json& item : value)
            if (!AllTextIsUtf8(item)) return false;
    } else if (value.is_object()) {
        for (const auto& [name, item] : value.items())
            if (!IsUtf8(name) || !AllTextIsUtf8(item)) return false;
    }
    return true;
}

// The "fields" of a record of the expected class, or nothing with the reason.
const Json* FieldsOf(const Json& record, const char* className, const std::string& where, std::string& why) {
    if (!record.is_object() || !record.contains("class") || !record["class"].is_string()) {
        why = where + " is not a named record";
        return nullptr;
    }
    const std::string found = record["class"].get<std::string>();
    if (found != className) {
        why = where + " holds a " + found + ", not a " + className;
        return nullptr;
    }
    auto fields = record.find("fields");
    if (fields == record.end() || !fields->is_object()) {
        why = where + " has no fields";
        return nullptr;
    }
    return &*fields;
}

// Reads fields by name into a record that starts at zero. The first problem stops the reading; a
// missing field leaves the target untouched.
class FieldReader {
public:
    FieldReader(const Json& fields, std::string where, std::string& why)
        : _fields(fields), _where(std::move(where)), _why(why) {}

    bool Ok() const { return _why.empty(); }

    // The fields that no reading above asked for, as a CBOR map ("" when there are none). Their text
    // must be UTF-8 like any other, because the record is printed as JSON.
    std::string UnknownFields() {
        Json unknown = Json::object();
        for (const auto& [name, value] : _fields.items())
            if (!_asked.count(name)) unknown[name] = value;
        if (!Ok() || unknown.empty()) return "";
        if (!AllTextIsUtf8(unknown)) {
            _why = _where + " has a field this version does not know whose text is not UTF-8";
            return "";
        }
        const std::vector<std::uint8_t> bytes = Json::to_cbor(unknown);
        return std::string(bytes.begin(), bytes.end());
    }

    void Bool(const char* name, bool& target) {
        if (const Json* v = Find(name)) {
            if (v->is_boolean()) target = v->get<bool>();
            else Fail(name, "a truth value");
        }
    }

    // A setting the player may not have chosen yet: absent stays absent.
    void OptionalBool(const char* name, std::optional<bool>& target) {
        bool value = false;
        if (!Find(name)) return;
        Bool(name, value);
        target = value;
    }

    template <class Int>
    void Integer(const char* name, Int& target) {
        const Json* v = Find(name);
        if (v && !ToInteger(*v, target)) Fail(name, "a whole number in range");
    }

    void Float(const char* name, float& target) {
        if (const Json* v = Find(name)) {
            if (v->is_number()) target = static_cast<float>(v->get<double>());
            else Fail(name, "a number");
        }
    }

    void Text(const char* name, std::string& target) {
        if (const Json* v = Find(name)) {
            if (v->is_string() && IsUtf8(v->get_ref<const std::string&>())) target = v->get<std::string>();
            else Fail(name, "UTF-8 text");
        }
    }

    void Timestamps(const char* name, std::optional<std::vector<std::int64_t>>& target) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(name, "a list of whole numbers");
        std::vector<std::int64_t> values;
        for (const Json& item : *v) {
            std::int64_t value = 0;
            if (!ToInteger(item, value)) return Fail(name, "a list of whole numbers");
            values.push_back(value);
        }
        target = std::move(values);
    }

    void Statuses(const char* name, std::vector<models::LevelCompletionStatus>& target) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(name, "a list of records");
        std::vector<models::LevelCompletionStatus> statuses;
        for (std::size_t i = 0; i < v->size() && Ok(); ++i) {
            const std::string where = _where + "." + name + "[" + std::to_string(i) + "]";
            const Json* fields = FieldsOf((*v)[i], SaveSystem::LEVELSTATUS_CLASS, where, _why);
            if (!fields) return;
            models::LevelCompletionStatus status;
            FieldReader reader(*fields, where, _why);
            reader.Text("PackId", status.PackId);
            reader.Integer("Level", status.Level);
            reader.Integer("NoOfStars", status.NoOfStars);
            reader.Float("BestTime", status.BestTime);
            reader.Integer("Version", status.Version);
            reader.Integer("LeastMistakes", status.LeastMistakes);
            status.UnknownFields(reader.UnknownFields());
            status.SetValuesOnDeserialized();
            statuses.push_back(std::move(status));
        }
        if (Ok()) target = std::move(statuses);
    }

    void DailyResults(const char* name, std::vector<models::DailyResult>& target) {
        const Json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Fail(name, "a list of records");
        std::vector<models::DailyResult> results;
        for (std::size_t i = 0; i < v->size() && Ok(); ++i) {
            const std::string where = _where + "." + name + "[" + std::to_string(i) + "]";
            const Json* fields = FieldsOf((*v)[i], SaveSystem::DAILYRESULT_CLASS, where, _why);
            if (!fields) return;
            models::DailyResult result;
            FieldReader reader(*fields, where, _why);
            reader.Integer("Day", result.day);
            reader.Integer("TimeMs", result.timeMs);
            reader.Integer("CutBacks", result.cutBacks);
            reader.Integer("Hints", result.hints);
            results.push_back(result);
        }
        if (Ok()) target = std::move(results);
    }

    void DailyProgress(const char* name, std::optional<models::DailyProgress>& target) {
        const Json* v = Find(name);
        if (!v) return;
        const std::string where = _where + "." + name;
        const Json* fields = FieldsOf(*v, SaveSystem::DAILYPROGRESS_CLASS, where, _why);
        if (!fields) return;
        models::DailyProgress progress;
        FieldReader reader(*fields, where, _why);
        reader.Integer("Day", progress.day);
        reader.Integer("PuzzleIndex", progress.puzzleIndex);
        reader.Integer("TimeMs", progress.timeMs);
        reader.Integer("CutBacks", progress.cutBacks);
        reader.Integer("Hints", progress.hints);
        if (Ok()) target = progress;
    }

private:
    const Json* Find(const char* name) {
        if (!Ok()) return nullptr;
        _asked.insert(name);
        auto it = _fields.find(name);
        return it == _fields.end() ? nullptr : &*it;
    }

    void Fail(const char* name, const char* expected) { _why = _where + "." + name + " is not " + expected; }

    template <class Int>
    static bool ToInteger(const Json& v, Int& target) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
            target = static_cast<Int>(u);
            return true;
        }
        if (!v.is_number_integer()) return false;
        const auto s = v.get<std::int64_t>();
        if (s < std::numeric_limits<Int>::min() || s > std::numeric_limits<Int>::max()) return false;
        target = static_cast<Int>(s);
        return true;
    }

    const Json& _fields;
    std::string _where;
    std::string& _why;
    std::set<std::string> _asked;
};

// Fields a newer version wrote, decoded from the CBOR map they are kept in. Returns false when one of
// them bears the name of a field this version writes: the tree would then put the kept value in that
// field's place, which the direct encoding below leaves to it (the reader never keeps such a name).
bool KeptFields(const std::string& unknown, std::initializer_list<std::string_view> known, OrderedJson& kept) {
    kept = unknown.empty() ? OrderedJson::object() : OrderedJson::from_cbor(unknown);
    for (const auto& [name, value] : kept.items())
        for (std::string_view mine : known)
            if (name == mine) return false;
    return true;
}

// The kept fields after the known ones, each value in the library's own encoding, as the tree wrote it.
void WriteKeptFields(const OrderedJson& kept, CborWriter& out, std::string& bytes) {
    for (const auto& [name, value] : kept.items()) {
        out.Text(name);
        OrderedJson::to_cbor(value, bytes);
    }
}

void WriteClassHead(CborWriter& out, const char* className) {
    out.Map(2).Text("class").Text(className).Text("fields");
}

bool WriteStatus(const models::LevelCompletionStatus& status, std::string& bytes) {
    OrderedJson kept;
    if (!KeptFields(status.UnknownFields(), {"PackId", "Level", "NoOfStars", "BestTime", "Version", "LeastMistakes"}, kept))
        return false;
    CborWriter out(bytes);
    WriteClassHead(out, SaveSystem::LEVELSTATUS_CLASS);
    out.Map(6 + kept.size());
    out.Text("PackId").Text(status.PackId);
    out.Text("Level").Integer(status.Level);
    out.Text("NoOfStars").Integer(status.NoOfStars);
    out.Text("BestTime").Float(static_cast<double>(status.BestTime));
    out.Text("Version").Integer(status.Version);
    out.Text("LeastMistakes").Integer(status.LeastMistakes);
    WriteKeptFields(kept, out, bytes);
    return true;
}

void WriteDailyResult(const models::DailyResult& result, CborWriter& out) {
    WriteClassHead(out, SaveSystem::DAILYRESULT_CLASS);
    out.Map(4);
    out.Text("Day").Integer(result.day);
    out.Text("TimeMs").Integer(result.timeMs);
    out.Text("CutBacks").Integer(result.cutBacks);
    out.Text("Hints").Integer(result.hints);
}

void WriteDailyProgress(const models::DailyProgress& progress, CborWriter& out) {
    WriteClassHead(out, SaveSystem::DAILYPROGRESS_CLASS);
    out.Map(5);
    out.Text("Day").Integer(progress.day);
    out.Text("PuzzleIndex").Integer(progress.puzzleIndex);
    out.Text("TimeMs").Integer(progress.timeMs);
    out.Text("CutBacks").Integer(progress.cutBacks);
    out.Text("Hints").Integer(progress.hints);
}

}  // namespace

// The record straight to CBOR, field for field as Record() lays it out; false (with bytes half
// written) for a record whose kept fields shadow known ones, which only the tree encodes faithfully.
bool SaveSystem::WriteRecord(const models::PlayerData& data, std::string& bytes) {
    OrderedJson kept;
    if (!KeptFields(data._unknownFields,
                    {"_adsWatchedTimestamps", "_completedLevels", "_adsEnabled", "_noOfHints", "_sfxOn", "_musicOn",
                     "_activeShapeTheme", "_activeColourTheme", "_arcadeHighscore", "_firstLaunch",
                     "_isColorblindModeOn", "_reducedMotion", "_showWhatsNewPopup", "_isGraphicsHigh", "Version",
                     "_casualFirstLaunch", "_isFirstPlay", "_dailyResults", "_dailyInProgress", "_textScale"},
                    kept))
        return false;
    CborWriter out(bytes);
    WriteClassHead(out, PLAYERDATA_CLASS);
    out.Map(17u + (data._adsWatchedTimestamps ? 1u : 0u) + (data._reducedMotion ? 1u : 0u) +
            (data._dailyInProgress ? 1u : 0u) + kept.size());
    if (data._adsWatchedTimestamps) {
        out.Text("_adsWatchedTimestamps").Array(data._adsWatchedTimestamps->size());
        for (std::int64_t stamp : *data._adsWatchedTimestamps) out.Integer(stamp);
    }
    out.Text("_completedLevels").Array(data._completedLevels.size());
    for (const models::LevelCompletionStatus& status : data._completedLevels)
        if (!WriteStatus(status, bytes)) return false;
    out.Text("_adsEnabled").Bool(data._adsEnabled);
    out.Text("_noOfHints").Integer(data._noOfHints);
    out.Text("_sfxOn").Bool(data._sfxOn);
    out.Text("_musicOn").Bool(data._musicOn);
    out.Text("_activeShapeTheme").Text(data._activeShapeTheme);
    out.Text("_activeColourTheme").Text(data._activeColourTheme);
    out.Text("_arcadeHighscore").Integer(data._arcadeHighscore);
    out.Text("_firstLaunch").Bool(data._firstLaunch);
    out.Text("_isColorblindModeOn").Bool(data._isColorblindModeOn);
    if (data._reducedMotion) out.Text("_reducedMotion").Bool(*data._reducedMotion);
    out.Text("_showWhatsNewPopup").Bool(data._showWhatsNewPopup);
    out.Text("_isGraphicsHigh").Bool(data._isGraphicsHigh);
    out.Text("Version").Integer(data.Version);
    out.Text("_casualFirstLaunch").Bool(data._casualFirstLaunch);
    out.Text("_isFirstPlay").Bool(data._isFirstPlay);
    out.Text("_dailyResults").Array(data._dailyResults.size());
    for (const models::DailyResult& result : data._dailyResults) WriteDailyResult(result, out);
    if (data._dailyInProgress) {
        out.Text("_dailyInProgress");
        WriteDailyProgress(*data._dailyInProgress, out);
    }
    out.Text("_textScale").Integer(data._textScale);
    WriteKeptFields(kept, out, bytes);
    return true;
}

std::string SaveSystem::PlayerDataPath() { return platform::Storage::DataDirectory() + "/player.dat"; }

OrderedJson SaveSystem::Record(const models::PlayerData& data) {
    OrderedJson fields = OrderedJson::object();
    if (data._adsWatchedTimestamps) fields["_adsWatchedTimestamps"] = *data._adsWatchedTimestamps;
    OrderedJson levels = OrderedJson::array();
    for (const models::LevelCompletionStatus& status : data._completedLevels) levels.push_back(StatusRecord(status));
    fields["_completedLevels"] = std::move(levels);
    fields["_adsEnabled"] = data._adsEnabled;
    fields["_noOfHints"] = data._noOfHints;
    fields["_sfxOn"] = data._sfxOn;
    fields["_musicOn"] = data._musicOn;
    fields["_activeShapeTheme"] = data._activeShapeTheme;
    fields["_activeColourTheme"] = data._activeColourTheme;
    fields["_arcadeHighscore"] = data._arcadeHighscore;
    fields["_firstLaunch"] = data._firstLaunch;
    fields["_isColorblindModeOn"] = data._isColorblindModeOn;
    if (data._reducedMotion) fields["_reducedMotion"] = *data._reducedMotion;
    fields["_showWhatsNewPopup"] = data._showWhatsNewPopup;
    fields["_isGraphicsHigh"] = data._isGraphicsHigh;
    fields["Version"] = data.Version;
    fields["_casualFirstLaunch"] = data._casualFirstLaunch;
    fields["_isFirstPlay"] = data._isFirstPlay;
    OrderedJson daily = OrderedJson::array();
    for (const models::DailyResult& result : data._dailyResults) daily.push_back(DailyResultRecord(result));
    fields["_dailyResults"] = std::move(daily);
    if (data._dailyInProgress) fields["_dailyInProgress"] = DailyProgressRecord(*data._dailyInProgress);
    fields["_textScale"] = data._textScale;
    AddUnknownFields(fields, data._unknownFields);
    return ClassRecord(PLAYERDATA_CLASS, std::move(fields));
}

std::string SaveSystem::ToBytes(const models::PlayerData& data) {
    std::string bytes;
    // About what a cleared level takes, so that a long record grows its buffer once or twice.
    bytes.reserve(RECORD_BYTES + LEVEL_BYTES * data._completedLevels.size());
    if (WriteRecord(data, bytes)) return bytes;
    const std::vector<std::uint8_t> tree = OrderedJson::to_cbor(Record(data));
    return std::string(tree.begin(), tree.end());
}

std::optional<models::PlayerData> SaveSystem::FromBytes(const std::string& bytes, std::string& why) {
    why.clear();
    Json record;
    BoundedReader cbor(record);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(bytes, &cbor, Json::input_format_t::cbor, /*strict=*/true);
    } catch (const std::exception& e) {
        // Some damage (an absurd length) is refused with an exception whatever the reader says.
        why = std::string("not a CBOR record: ") + e.what();
        return std::nullopt;
    }
    if (!parsed) {
        why = cbor.TooDeep() ? "nested deeper than a player record" : "not a complete CBOR record";
        return std::nullopt;
    }
    const Json* fields = FieldsOf(record, PLAYERDATA_CLASS, "the file", why);
    if (!fields) return std::nullopt;

    // Every field starts at zero, false, "" or absent: that is what an older file's missing field means.
    models::PlayerData data;
    data._adsWatchedTimestamps.reset();
    data._adsEnabled = data._sfxOn = data._musicOn = data._firstLaunch = false;
    data._isGraphicsHigh = data._casualFirstLaunch = data._isFirstPlay = false;
    data._noOfHints = 0;
    data._activeShapeTheme.clear();
    data._activeColourTheme.clear();
    data.Version = 0;

    FieldReader reader(*fields, "PlayerData", why);
    reader.Timestamps("_adsWatchedTimestamps", data._adsWatchedTimestamps);
    reader.Statuses("_completedLevels", data._completedLevels);
    reader.Bool("_adsEnabled", data._adsEnabled);
    reader.Integer("_noOfHints", data._noOfHints);
    reader.Bool("_sfxOn", data._sfxOn);
    reader.Bool("_musicOn", data._musicOn);
    reader.Text("_activeShapeTheme", data._activeShapeTheme);
    reader.Text("_activeColourTheme", data._activeColourTheme);
    reader.Integer("_arcadeHighscore", data._arcadeHighscore);
    reader.Bool("_firstLaunch", data._firstLaunch);
    reader.Bool("_isColorblindModeOn", data._isColorblindModeOn);
    reader.OptionalBool("_reducedMotion", data._reducedMotion);
    reader.Bool("_showWhatsNewPopup", data._showWhatsNewPopup);
    reader.Bool("_isGraphicsHigh", data._isGraphicsHigh);
    reader.Integer("Version", data.Version);
    reader.Bool("_casualFirstLaunch", data._casualFirstLaunch);
    reader.Bool("_isFirstPlay", data._isFirstPlay);
    reader.DailyResults("_dailyResults", data._dailyResults);
    reader.DailyProgress("_dailyInProgress", data._dailyInProgress);
    // An older file has no text size: the texts as built.
    reader.Integer("_textScale", data._textScale);
    if (!models::PlayerData::IsTextScale(data._textScale)) data._textScale = models::PlayerData::TEXT_SCALES[0];
    data._unknownFields = reader.UnknownFields();
    if (!reader.Ok()) return std::nullopt;
    return data;
}

bool SaveSystem::SaveData(const models::PlayerData& data) {
    const std::string path = PlayerDataPath();
    if (!_blockedPath.empty() && path == _blockedPath) {
        platform::Log("Player data not saved: " + path + " is an unreadable file that could not be moved aside");
        _unsavedBecause = platform::WriteFailure::Other;
        return false;
    }
    platform::WriteFailure failure = platform::WriteFailure::None;
    if (!platform::Storage::WriteFileAtomic(path, ToBytes(data), &failure)) {
        platform::Log("Player data not saved; the game keeps it and writes it again with the next change");
        _unsavedBecause = failure == platform::WriteFailure::None ? platform::WriteFailure::Other : failure;
        return false;
    }
    _unsavedBecause = platform::WriteFailure::None;
    platform::Storage::Flush();
    return true;
}

void SaveSystem::SetAside(const std::string& path, const std::string& why) {
    const std::string aside = platform::Storage::MoveAside(path, "unreadable");
    if (aside.empty()) {
        _blockedPath = path;
        platform::Log("Player file " + path + " is unreadable (" + why +
                      ") and could not be moved aside; it is left untouched and this run's progress is not saved");
        return;
    }
    platform::Log("Player file " + path + " is unreadable (" + why + "); kept as " + aside +
                  ", starting a new player record");
}

models::PlayerData SaveSystem::LoadData() {
    const std::string path = PlayerDataPath();
    _blockedPath.clear();
    _unsavedBecause = platform::WriteFailure::None;
    // Saves cut short by a crash leave their temporary file; the player file itself is whole.
    platform::Storage::RemoveLeftoverTemporaries(path);
    if (!platform::Storage::Exists(path)) return models::PlayerData();
    platform::Log("Loading player data: " + path);
    const std::string kind = platform::Storage::NonRegularKind(path);
    std::string why = kind.empty() ? "the file cannot be opened" : "it is " + kind + ", not a regular file";
    // Read through the storage's own check as well: what was checked may have been swapped since.
    if (const std::optional<std::string> bytes = kind.empty() ? platform::Storage::ReadFile(path) : std::nullopt) {
        if (std::optional<models::PlayerData> data = FromBytes(*bytes, why)) return std::move(*data);
    }
    SetAside(path, why);
    return models::PlayerData();
}
