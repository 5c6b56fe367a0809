#include "data/Metadata.h"

#include "platform/Resources.h"

namespace {

// A colour member must give all four components; anything shorter is reported so the author sees it.
void CheckColorList(const char* member, const nlohmann::json& object, const std::vector<float>& list,
                    std::vector<std::string>& problems) {
    if (list.size() >= 4) return;
    const bool present = object.is_object() && object.contains(member);
    problems.push_back(std::string("\"") + member + "\" " +
                       (present ? "has " + std::to_string(list.size()) + " usable numbers of 4" : "is missing") +
                       "; the missing colour components are taken as 0 and alpha as 1");
}

}  // namespace

void Metadata::ReadFrom(const nlohmann::json& object, std::vector<std::string>&) {
    platform::ReadMember(object, "Key", Key);
}

void ListViewMetadata::ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems) {
    Metadata::ReadFrom(object, problems);
    platform::ReadMember(object, "Title", Title);
    platform::ReadMember(object, "Description", Description);
}

void LevelPackDetails::ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems) {
    ListViewMetadata::ReadFrom(object, problems);
    platform::ReadMember(object, "NoOfLevels", NoOfLevels);
    platform::ReadMember(object, "Requirement", Requirement);
    platform::ReadMember(object, "fastSolveTime", fastSolveTime);
    platform::ReadMember(object, "packColor", packColor);
    if (NoOfLevels < 0) {
        problems.push_back("\"NoOfLevels\" is negative; the pack is taken to have none");
        NoOfLevels = 0;
    }
    CheckColorList("packColor", object, packColor, problems);
}

platform::Color LevelPackDetails::GetPackColor() const { return ColorFromList(packColor); }

void ColorThemeMetadata::ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems) {
    ListViewMetadata::ReadFrom(object, problems);
    struct Member {
        const char* name;
        std::vector<float>* list;
    };
    const Member members[] = {{"red", &_red},   {"orange", &_orange}, {"yellow", &_yellow}, {"green", &_green},
                              {"blue", &_blue}, {"indigo", &_indigo}, {"violet", &_violet}};
    for (const Member& m : members) {
        platform::ReadMember(object, m.name, *m.list);
        CheckColorList(m.name, object, *m.list, problems);
    }
    platform::ReadMember(object, "hasBackground", _hasBackground);
}

platform::Color ColorThemeMetadata::GetColor(const std::vector<float>& list) { return ColorFromList(list); }

platform::Color ColorFromList(const std::vector<float>& list) {
    auto at = [&](std::size_t i, float missing) { return i < list.size() ? list[i] : missing; };
    return {at(0, 0), at(1, 0), at(2, 0), at(3, 1)};
}
