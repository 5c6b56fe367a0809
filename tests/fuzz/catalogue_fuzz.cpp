// The catalogue: level packs, shape, colour and line themes, each a JSON array of records. The input
// is read as every table, both straight through the table reader and as the resource the game loads,
// and then used the way the menus use it (keys, counts, colours).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/Metadata.h"
#include "data/MetadataLoader.h"
#include "platform/Resources.h"

namespace {

const std::string& MetadataFolder() {
    static const std::string folder = fuzz::ResourceSubfolder("Metadata");
    return folder;
}

// Every table keeps within the limits that keep the menus it fills small, whatever the input.
void CheckTable(const MetadataTable& table) {
    FUZZ_CHECK(table.size() <= MetadataLoader::MAX_RECORDS);
    for (const auto& [key, record] : table) {
        FUZZ_CHECK(record != nullptr);
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(record->Key == key);
        FUZZ_CHECK(CharacterCount(key) <= Metadata::MAX_KEY_LENGTH);
        if (const auto* listed = dynamic_cast<const ListViewMetadata*>(record.get())) {
            FUZZ_CHECK(CharacterCount(listed->Title) <= ListViewMetadata::MAX_TITLE_LENGTH);
            FUZZ_CHECK(CharacterCount(listed->Description) <= ListViewMetadata::MAX_DESCRIPTION_LENGTH);
        }
    }
}

void UseLevelPacks(const MetadataTable& table) {
    CheckTable(table);
    for (const auto& entry : table) {
        const auto pack = std::static_pointer_cast<const LevelPackDetails>(entry.second);
        FUZZ_CHECK(pack->NoOfLevels >= 0 && pack->NoOfLevels <= LevelPackDetails::MAX_LEVELS);
        FUZZ_CHECK(CharacterCount(pack->Requirement) <= Metadata::MAX_KEY_LENGTH);
        (void)pack->GetPackColor();
    }
}

void UseColorThemes(const MetadataTable& table) {
    CheckTable(table);
    for (const auto& entry : table) {
        const auto theme = std::static_pointer_cast<const ColorThemeMetadata>(entry.second);
        (void)theme->Red(), (void)theme->Orange(), (void)theme->Yellow(), (void)theme->Green();
        (void)theme->Blue(), (void)theme->Indigo(), (void)theme->Violet(), (void)theme->HasBackground();
    }
}

void ThroughResources(const std::string& json) {
    for (const char* name : {"LevelPacks", "ShapeThemes", "ColorThemes", "LineThemes"})
        fuzz::WriteFile(MetadataFolder() + "/" + name + ".json", json);
    MetadataLoader::Unload();
    const MetadataTable* packs = MetadataLoader::LoadTable(MetadataTypes::LevelPacks);
    FUZZ_CHECK(packs != nullptr);
    UseLevelPacks(*packs);
    for (const std::string& key : MetadataLoader::AllLevelPackKeys()) FUZZ_CHECK(MetadataLoader::LevelPack(key));
    FUZZ_CHECK(MetadataLoader::TotalNoOfLevels() >= 0);
    UseColorThemes(*MetadataLoader::LoadTable(MetadataTypes::ColorThemes));
    CheckTable(*MetadataLoader::LoadTable(MetadataTypes::ShapeThemes));
    CheckTable(*MetadataLoader::LoadTable(MetadataTypes::LineThemes));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    MetadataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    UseLevelPacks(MetadataLoader::JsonToHashtable<LevelPackDetails>(json, "Metadata/LevelPacks"));
    CheckTable(MetadataLoader::JsonToHashtable<ListViewMetadata>(json, "Metadata/ShapeThemes"));
    UseColorThemes(MetadataLoader::JsonToHashtable<ColorThemeMetadata>(json, "Metadata/ColorThemes"));
    ThroughResources(json);
    return 0;
}
