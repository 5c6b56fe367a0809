// The order of the pack list: starters first, each pack after the pack it requires, ties by key, and
// catalogues with missing or circular requirements listed in full without hanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/LevelPackOrder.h"
#include "data/MetadataLoader.h"

namespace {

using Keys = std::vector<std::string>;

// A table of packs given as (key, requirement) pairs.
MetadataTable Packs(const std::vector<std::pair<std::string, std::string>>& packs) {
    MetadataTable table;
    for (const auto& [key, requirement] : packs) {
        auto pack = std::make_shared<LevelPackDetails>();
        pack->Key = key;
        pack->Requirement = requirement;
        table[key] = pack;
    }
    return table;
}

struct OrderCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> packs;
    Keys order;
};

TEST(LevelPackOrderTest, starters_first_then_each_pack_after_the_one_it_requires) {
    const OrderCase cases[] = {
        {"empty", {}, {}},
        // The shipped shape: a starter whose key sorts after all the others, then a chain.
        {"chain under a late starter",
         {{"blp_02", "blp_01"}, {"dlp01", ""}, {"blp_01", "dlp01"}, {"blp_03", "blp_02"}},
         {"dlp01", "blp_01", "blp_02", "blp_03"}},
        // Key order alone would put "a2" before "b1", which it requires.
        {"requirement wins over key", {{"a2", "b1"}, {"b1", "s"}, {"s", ""}}, {"s", "b1", "a2"}},
        // Every open pack shows before any that waits; branches that open together go by key.
        {"two starters and a fork",
         {{"z", ""}, {"m", ""}, {"c", "m"}, {"b", "m"}, {"a", "b"}},
         {"m", "z", "b", "a", "c"}},
        // A requirement naming no pack (or the pack itself) cannot be met in order: such packs follow
        // every pack that can, by key.
        {"missing and self requirements",
         {{"s", ""}, {"x", "gone"}, {"t", "s"}, {"y", "y"}, {"w", "x"}},
         {"s", "t", "x", "w", "y"}},
        // A circle is entered at its smallest key, and what hangs below it follows.
        {"circle", {{"s", ""}, {"c", "d"}, {"d", "c"}, {"e", "d"}}, {"s", "c", "d", "e"}},
        {"only a circle", {{"q", "p"}, {"p", "r"}, {"r", "q"}}, {"p", "q", "r"}},
    };
    for (const OrderCase& c : cases) EXPECT_EQ(LevelPackOrder(Packs(c.packs)), c.order) << c.name;
}

TEST(LevelPackOrderTest, a_long_tangled_catalogue_keeps_every_pack_once) {
    // Two hundred packs, each requiring one a fixed stride away, so circles of several lengths form.
    std::vector<std::pair<std::string, std::string>> packs;
    const int count = 200;
    for (int i = 0; i < count; ++i)
        packs.emplace_back("p" + std::to_string(1000 + i), "p" + std::to_string(1000 + (i * 7 + 3) % count));
    const Keys order = LevelPackOrder(Packs(packs));
    ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
    Keys sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
