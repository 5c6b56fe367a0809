/*
 * Turns the JSON catalogue resources into in-memory tables of records and answers lookups by key
 * from them. A lookup goes through the accessor of its table to Table<T>, which on first use loads
 * the text through ResourceLoader, parses it with JsonToHashtable<T> and keeps the result in a
 * static slot; later calls return that slot. Level packs get one extra pass, which lowers their
 * level counts to what the level files hold. The slots carry no lock, so loading, lookups and
 * Unload must not overlap on different threads.
 */
#include "data/MetadataLoader.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/puzzle/LevelParser.h"
#include "data/ResourceLoader.h"
#include "platform/AppServices.h"
#include "platform/Resources.h"

std::optional<MetadataTable> MetadataLoader::_levelPacksTable;
std::optional<MetadataTable> MetadataLoader::_shapeThemesTable;
std::optional<MetadataTable> MetadataLoader::_colorThemesTable;
std::optional<MetadataTable> MetadataLoader::_lineThemesTable;

namespace {

// Uses find, so a missing key adds no entry. The caller shares ownership of the record, which can
// therefore outlive the table.
template <class T>
std::shared_ptr<const T> Find(const MetadataTable& table, const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) return nullptr;
    // Each table is filled with its own record class only (JsonToHashtable<T>).
    return std::static_pointer_cast<const T>(it->second);
}

std::string RecordName(std::size_t index, const std::string& key) {
    std::string name = "record " + std::to_string(index);
    if (!key.empty()) name += " (\"" + key + "\")";
    return name;
}

}  // namespace

template <class T>
MetadataTable MetadataLoader::JsonToHashtable(const std::string& json, const std::string& resource) {
    MetadataTable table;
    nlohmann::json list;
    try {
        // With exceptions off, malformed text comes back as a discarded value; the catch below
        // folds anything still thrown into that same result, so one check handles both.
        list = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    } catch (const std::exception&) {
        list = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (list.is_discarded()) {
        platform::Log("Catalogue " + resource + " is not valid JSON; its table stays empty");
        return table;
    }
    if (!list.is_array()) {
        platform::Log("Catalogue " + resource + " must be a JSON array of records; its table stays empty");
        return table;
    }
    // The limit counts array positions, not accepted records: of 501 entries the one at index 500
    // is not read, even if earlier ones were skipped.
    if (list.size() > MAX_RECORDS)
        platform::Log("Catalogue " + resource + " holds " + std::to_string(list.size()) + " records; only the first " +
                      std::to_string(MAX_RECORDS) + " are read");
    for (std::size_t i = 0; i < list.size() && i < MAX_RECORDS; ++i) {
        const nlohmann::json& object = list[i];
        if (!object.is_object()) {
            platform::Log("Catalogue " + resource + ": " + RecordName(i, "") + " is not an object; skipped");
            continue;
        }
        auto record = std::make_shared<T>();
        // Complaints from ReadFrom are held back until the record is accepted, so a skipped record
        // logs only why it was skipped.
        std::vector<std::string> problems;
        record->ReadFrom(object, problems);
        if (record->Key.empty()) {
            platform::Log("Catalogue " + resource + ": " + RecordName(i, "") + " has no \"Key\"; skipped");
            continue;
        }
        // The overlong key itself stays out of the message, which gives the record's index and the
        // key's length instead; otherwise the log line would grow with the key.
        if (CharacterCount(record->Key) > Metadata::MAX_KEY_LENGTH) {
            platform::Log("Catalogue " + resource + ": " + RecordName(i, "") + " has a \"Key\" of " +
                          std::to_string(CharacterCount(record->Key)) + " characters, more than " +
                          std::to_string(Metadata::MAX_KEY_LENGTH) + "; skipped");
            continue;
        }
        if (table.count(record->Key)) {
            platform::Log("Catalogue " + resource + ": " + RecordName(i, record->Key) +
                          " repeats a key used before; the first record with that key is kept");
            continue;
        }
        for (const std::string& problem : problems)
            platform::Log("Catalogue " + resource + ": " + RecordName(i, record->Key) + ": " + problem);
        // std::move is only a cast here, so record->Key can still be read in the same call; the
        // table copies the key and takes over the record.
        table.emplace(record->Key, std::move(record));
    }
    return table;
}

// The template's body lives in this source file, so other source files rely on these
// instantiations to link. ListViewMetadata serves both shape and line themes.
template MetadataTable MetadataLoader::JsonToHashtable<LevelPackDetails>(const std::string&, const std::string&);
template MetadataTable MetadataLoader::JsonToHashtable<ListViewMetadata>(const std::string&, const std::string&);
template MetadataTable MetadataLoader::JsonToHashtable<ColorThemeMetadata>(const std::string&, const std::string&);

// A pack promising more levels than its level file holds would offer buttons for levels that cannot
// load: the count comes down to the file's puzzles. A file that cannot be read leaves the count, and
// the level loader reports the file when a level of it is asked for.
void MetadataLoader::FitLevelCounts(MetadataTable& table, const std::string& resource) {
    for (auto& [key, record] : table) {
        const auto pack = std::static_pointer_cast<const LevelPackDetails>(record);
        // The key becomes part of a path, so it is checked first; a refused key or a missing file
        // leaves the promised count alone.
        if (!LevelParser::IsSafeKey(key) || !platform::Resources::Exists("Levels/" + key)) continue;
        const std::optional<std::string> text = ResourceLoader::LoadLevelPack(key);
        if (!text) continue;
        const int puzzles = static_cast<int>(LevelParser::PuzzleLines(*text).size());
        // Counts only go down: 30 promised with 28 puzzles becomes 28, while 20 promised with 28
        // puzzles stays 20.
        if (pack->NoOfLevels <= puzzles) continue;
        platform::Log("Catalogue " + resource + ": pack \"" + key + "\" promises " + std::to_string(pack->NoOfLevels) +
                      " levels but its level file Levels/" + key + " holds " + std::to_string(puzzles) +
                      (puzzles == 1 ? " puzzle" : " puzzles") + "; the pack is taken to have " + std::to_string(puzzles));
        // The table holds its records as const, so the count is changed on a copy that then
        // replaces the entry under the same key.
        auto fitted = std::make_shared<LevelPackDetails>(*pack);
        fitted->NoOfLevels = puzzles;
        record = std::move(fitted);
    }
}

template <class T>
const MetadataTable& MetadataLoader::Table(std::optional<MetadataTable>& slot, MetadataTypes type) {
    if (slot) return *slot;
    const std::string name = TableName(type);
    const std::optional<std::string> text = ResourceLoader::LoadMetadata(name);
    if (text) {
        slot = JsonToHashtable<T>(*text, "Metadata/" + name);
        // FitLevelCounts casts its records to LevelPackDetails, so it may run on that table alone.
        if constexpr (std::is_same_v<T, LevelPackDetails>) FitLevelCounts(*slot, "Metadata/" + name);
    } else {
        platform::Log("Catalogue Metadata/" + name + " could not be read; its table stays empty");
        slot.emplace();
    }
    return *slot;
}

const MetadataTable& MetadataLoader::LevelPacksTable() {
    return Table<LevelPackDetails>(_levelPacksTable, MetadataTypes::LevelPacks);
}
const MetadataTable& MetadataLoader::ShapeThemesTable() {
    return Table<ListViewMetadata>(_shapeThemesTable, MetadataTypes::ShapeThemes);
}
const MetadataTable& MetadataLoader::ColorThemesTable() {
    return Table<ColorThemeMetadata>(_colorThemesTable, MetadataTypes::ColorThemes);
}
const MetadataTable& MetadataLoader::LineThemesTable() {
    return Table<ListViewMetadata>(_lineThemesTable, MetadataTypes::LineThemes);
}

// The pointer refers to the static slot, so it is valid until Unload; the call itself loads the
// table if needed.
const MetadataTable* MetadataLoader::LoadTable(MetadataTypes type) {
    switch (type) {
        case MetadataTypes::LevelPacks: return &LevelPacksTable();
        case MetadataTypes::ShapeThemes: return &ShapeThemesTable();
        case MetadataTypes::ColorThemes: return &ColorThemesTable();
        case MetadataTypes::LineThemes: return &LineThemesTable();
    }
    return nullptr;
}

const char* MetadataLoader::TableName(MetadataTypes type) {
    switch (type) {
        case MetadataTypes::LevelPacks: return "LevelPacks";
        case MetadataTypes::ShapeThemes: return "ShapeThemes";
        case MetadataTypes::ColorThemes: return "ColorThemes";
        case MetadataTypes::LineThemes: return "LineThemes";
    }
    return "";
}

// The class given to Find must match the one the accessor gives to Table, because the cast in Find
// is unchecked. The same holds for the three lookups below.
std::shared_ptr<const LevelPackDetails> MetadataLoader::LevelPack(const std::string& key) {
    return Find<LevelPackDetails>(LevelPacksTable(), key);
}
std::shared_ptr<const ListViewMetadata> MetadataLoader::ShapeTheme(const std::string& key) {
    return Find<ListViewMetadata>(ShapeThemesTable(), key);
}
std::shared_ptr<const ColorThemeMetadata> MetadataLoader::ColorTheme(const std::string& key) {
    return Find<ColorThemeMetadata>(ColorThemesTable(), key);
}
std::shared_ptr<const ListViewMetadata> MetadataLoader::LineTheme(const std::string& key) {
    return Find<ListViewMetadata>(LineThemesTable(), key);
}

std::vector<std::string> MetadataLoader::AllLevelPackKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : LevelPacksTable()) keys.push_back(entry.first);
    return keys;
}

int MetadataLoader::TotalNoOfLevels() {
    // Counts come from the catalogue, so their sum may not fit an int: it stops at the largest one.
    long long total = 0;
    for (const auto& entry : LevelPacksTable())
        total += std::static_pointer_cast<const LevelPackDetails>(entry.second)->NoOfLevels;
    // Two packs of 2,000,000,000 levels add up to 4,000,000,000, which a 32-bit int cannot hold,
    // so 2,147,483,647 is returned.
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

// References and pointers to whole tables, such as the result of LoadTable, dangle after this;
// fetch them again instead of keeping them.
void MetadataLoader::Unload() {
    _levelPacksTable.reset();
    _shapeThemesTable.reset();
    _colorThemesTable.reset();
    _lineThemesTable.reset();
}
