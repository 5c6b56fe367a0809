/*
 * Fills catalogue records from JSON and repairs what is out of range. Each ReadFrom runs its base
 * class's version first, then reads its own members and adds a line to problems for each repair.
 * ReadFrom is not virtual, so the static type it is called on decides which members are filled.
 * Short colour lists are only reported while reading; ColorFromList fills the gaps when the colour
 * is asked for.
 */
#include "data/Metadata.h"

#include "platform/JsonMembers.h"

namespace {

// A colour member must give all four components; anything shorter is reported so the author sees it.
void CheckColorList(const char* member, const nlohmann::json& object, const std::vector<float>& list,
                    std::vector<std::string>& problems) {
    // A list longer than four passes without a report, as the extra numbers are ignored.
    if (list.size() >= 4) return;
    const bool present = object.is_object() && object.contains(member);
    problems.push_back(std::string("\"") + member + "\" " +
                       (present ? "has " + std::to_string(list.size()) + " usable numbers of 4" : "is missing") +
                       "; the missing colour components are taken as 0 and alpha as 1");
}

// The first `limit` characters of text, cut between characters (the catalogue's JSON is valid UTF-8).
void LimitLength(const char* member, std::string& text, std::size_t limit, std::vector<std::string>& problems) {
    const std::size_t length = CharacterCount(text);
    if (length <= limit) return;
    std::size_t kept = 0, at = 0;
    // Bytes of the form 10xxxxxx continue a character, so only a character's first byte raises
    // kept. The loop stops at the first byte of the character after the limit: with limit 2, "aéb"
    // (four bytes) stops at index 3 and keeps "aé".
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && kept++ == limit) break;
    text.resize(at);
    problems.push_back(std::string("\"") + member + "\" is " + std::to_string(length) + " characters long; cut to its first " +
                       std::to_string(limit));
}

}  // namespace

std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Nothing is reported at this level; without a usable "Key" member the key keeps its default.
void Metadata::ReadFrom(const nlohmann::json& object, std::vector<std::string>&) {
    platform::ReadMember(object, "Key", Key);
}

void ListViewMetadata::ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems) {
    Metadata::ReadFrom(object, problems);
    platform::ReadMember(object, "Title", Title);
    platform::ReadMember(object, "Description", Description);
    // The limits apply after reading, and count characters, not bytes.
    LimitLength("Title", Title, MAX_TITLE_LENGTH, problems);
    LimitLength("Description", Description, MAX_DESCRIPTION_LENGTH, problems);
}

void LevelPackDetails::ReadFrom(const nlohmann::json& object, std::vector<std::string>& problems) {
    ListViewMetadata::ReadFrom(object, problems);
    platform::ReadMember(object, "NoOfLevels", NoOfLevels);
    platform::ReadMember(object, "Requirement", Requirement);
    platform::ReadMember(object, "fastSolveTime", fastSolveTime);
    platform::ReadMember(object, "packColor", packColor);
    // The count ends up in 0 to MAX_LEVELS: -5 becomes 0 and 1200 becomes 1000, each with a
    // report.
    if (NoOfLevels < 0) {
        problems.push_back("\"NoOfLevels\" is negative; the pack is taken to have none");
        NoOfLevels = 0;
    }
    if (NoOfLevels > MAX_LEVELS) {
        problems.push_back("\"NoOfLevels\" is " + std::to_string(NoOfLevels) + ", more than the " +
                           std::to_string(MAX_LEVELS) + " a pack may have; the pack is taken to have " +
                           std::to_string(MAX_LEVELS));
        NoOfLevels = MAX_LEVELS;
    }
    // Keys over this length are refused, so such a requirement could never be met. Once cleared,
    // LevelPackOrder ranks the pack as a starter.
    if (CharacterCount(Requirement) > MAX_KEY_LENGTH) {
        problems.push_back("\"Requirement\" is " + std::to_string(CharacterCount(Requirement)) +
                           " characters long, longer than any key; the pack requires none");
        Requirement.clear();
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
    // Pairing each JSON name with its list lets one loop read and check all seven colours; a name
    // set beside the wrong list would swap colours without any report.
    const Member members[] = {{"red", &_red},   {"orange", &_orange}, {"yellow", &_yellow}, {"green", &_green},
                              {"blue", &_blue}, {"indigo", &_indigo}, {"violet", &_violet}};
    for (const Member& m : members) {
        platform::ReadMember(object, m.name, *m.list);
        CheckColorList(m.name, object, *m.list, problems);
    }
    platform::ReadMember(object, "hasBackground", _hasBackground);
}

platform::Color ColorThemeMetadata::GetColor(const std::vector<float>& list) { return ColorFromList(list); }

// A list of 0.5 and 0.2 gives (0.5, 0.2, 0, 1), and an empty list gives opaque black.
platform::Color ColorFromList(const std::vector<float>& list) {
    auto at = [&](std::size_t i, float missing) { return i < list.size() ? list[i] : missing; };
    return {at(0, 0), at(1, 0), at(2, 0), at(3, 1)};
}
