#pragma once
// The catalogue's tables, each read from its JSON resource on first use and kept for the whole run.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Metadata.h"

enum class MetadataTypes { LevelPacks = 0, ShapeThemes = 1, ColorThemes = 2, LineThemes = 3 };

// Records by key. Kept in key order so every platform lists a table the same way; the order carries
// no other meaning. Each table holds records of its one class only.
using MetadataTable = std::map<std::string, std::shared_ptr<const Metadata>>;

class MetadataLoader {
public:
    // Records read from one table, far above the handful a real catalogue lists: each pack or theme
    // becomes a row of a menu.
    static constexpr std::size_t MAX_RECORDS = 500;

    // The table of `type`; nothing for a value outside the enumeration.
    static const MetadataTable* LoadTable(MetadataTypes type);

    // The record with that key, or nothing. The same object is returned every time.
    static std::shared_ptr<const LevelPackDetails> LevelPack(const std::string& key);
    static std::shared_ptr<const ListViewMetadata> ShapeTheme(const std::string& key);
    static std::shared_ptr<const ColorThemeMetadata> ColorTheme(const std::string& key);
    static std::shared_ptr<const ListViewMetadata> LineTheme(const std::string& key);

    static std::vector<std::string> AllLevelPackKeys();
    // Levels over all packs.
    static int TotalNoOfLevels();

    // The resource name of a table ("LevelPacks"), read under "Metadata/".
    static const char* TableName(MetadataTypes type);

    // Forgets every loaded table, so the next lookup reads the resources again. For tests and for a
    // changed resource folder; records handed out before stay valid for their holders.
    static void Unload();

    // Parses one table's text into records of class T. Broken content is logged, naming `resource` and
    // the record's index or key, and skipped; the valid records are kept.
    template <class T>
    static MetadataTable JsonToHashtable(const std::string& json, const std::string& resource);

private:
    static const MetadataTable& LevelPacksTable();
    static const MetadataTable& ShapeThemesTable();
    static const MetadataTable& ColorThemesTable();
    static const MetadataTable& LineThemesTable();

    template <class T>
    static const MetadataTable& Table(std::optional<MetadataTable>& slot, MetadataTypes type);
    static void FitLevelCounts(MetadataTable& table, const std::string& resource);

    // Empty until first use. A table whose resource is missing or broken is stored (empty or partial)
    // all the same, so its error is logged once rather than on every lookup.
    static std::optional<MetadataTable> _levelPacksTable;
    static std::optional<MetadataTable> _shapeThemesTable;
    static std::optional<MetadataTable> _colorThemesTable;
    static std::optional<MetadataTable> _lineThemesTable;
};
