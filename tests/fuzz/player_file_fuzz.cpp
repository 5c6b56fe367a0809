// The player file reader. Any bytes at all: a record comes back complete or not at all, with a reason,
// and a record that was read writes back to bytes that read as the same record (save, load, save gives
// the same bytes), so a damaged-but-accepted file never drifts further on each launch.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "data/SaveSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why = "stale reason";
    const auto record = SaveSystem::FromBytes(bytes, why);
    if (!record) {
        FUZZ_CHECK(!why.empty() && why != "stale reason");
        return 0;
    }
    FUZZ_CHECK(why.empty());
    const std::string saved = SaveSystem::ToBytes(*record);
    const auto reread = SaveSystem::FromBytes(saved, why);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(SaveSystem::ToBytes(*reread) == saved);
    // The driver's state report prints the record as JSON text, which throws on text that is not UTF-8:
    // a record that was accepted must print.
    bool prints = true;
    try {
        (void)SaveSystem::Record(*reread).dump();
    } catch (const nlohmann::json::exception&) {
        prints = false;
    }
    FUZZ_CHECK(prints);
    return 0;
}
