#include "data/LevelPackOrder.h"

#include <map>
#include <set>
#include <utility>

namespace {

// How early a pack may stand among those ready to be listed: starters first, then packs whose
// required pack has been listed, then packs whose requirement cannot be found.
enum class Rank { Starter = 0, Unlocked = 1, Orphan = 2 };

// The key of the pack that `key` requires when it is another pack of the table, else "".
std::string RequiredPack(const MetadataTable& packs, const std::string& key, const Metadata& record) {
    const auto* pack = dynamic_cast<const LevelPackDetails*>(&record);
    if (!pack || pack->Requirement.empty() || pack->Requirement == key) return "";
    return packs.count(pack->Requirement) ? pack->Requirement : "";
}

bool RequiresNothing(const Metadata& record) {
    const auto* pack = dynamic_cast<const LevelPackDetails*>(&record);
    return !pack || pack->Requirement.empty();
}

}  // namespace

std::vector<std::string> LevelPackOrder(const MetadataTable& packs) {
    std::map<std::string, std::vector<std::string>> unlocks;  // pack -> the packs that require it, by key
    std::set<std::pair<Rank, std::string>> ready;
    std::set<std::string> waiting;  // not listed yet
    for (const auto& [key, record] : packs) {
        if (!record) continue;
        waiting.insert(key);
        const std::string required = RequiredPack(packs, key, *record);
        if (!required.empty()) unlocks[required].push_back(key);
        else ready.insert({RequiresNothing(*record) ? Rank::Starter : Rank::Orphan, key});
    }

    std::vector<std::string> order;
    order.reserve(waiting.size());
    while (!waiting.empty()) {
        // Only a circle of requirements leaves packs waiting with none ready: enter it somewhere.
        if (ready.empty()) ready.insert({Rank::Orphan, *waiting.begin()});
        const std::string key = ready.begin()->second;
        ready.erase(ready.begin());
        if (!waiting.erase(key)) continue;
        order.push_back(key);
        for (const std::string& next : unlocks[key])
            if (waiting.count(next)) ready.insert({Rank::Unlocked, next});
    }
    return order;
}
