// The settings resource (advert unit ids, the social page addresses): a JSON object of text values.
// The game reads it through AdMobManager::Setting, which keeps the first good object for the rest of
// the run and tries again after a missing or broken one. Each input replaces the resource; the look-ups
// must give exactly the text values of the first input that was an object, and "" before there was one.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/Resources.h"
#include "services/AdMobManager.h"

namespace {

const char* const KEYS[] = {"iosBannerId",     "iosInterstitialId",     "iosRewardedId", "androidBannerId",
                            "androidInterstitialId", "androidRewardedId", "testDeviceId",  "facebookUrl",
                            "instagramUrl",    "twitterUrl",            ""};

const std::string& MetadataFolder() {
    static const std::string folder = fuzz::ResourceSubfolder("Metadata");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    MetadataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(MetadataFolder() + "/Settings.json", text);

    // Until an input is a JSON object every look-up gives ""; from the first object on, its text values
    // are the settings for good, whatever later inputs hold.
    static nlohmann::json kept;
    const auto loaded = platform::Resources::LoadText(AdMobManager::SETTINGS_RESOURCE);
    FUZZ_CHECK(loaded.has_value());
    if (kept.is_null()) {
        nlohmann::json parsed = nlohmann::json::parse(*loaded, nullptr, false);
        if (parsed.is_object()) kept = std::move(parsed);
    }
    for (const char* key : KEYS) {
        std::string expected;
        if (kept.is_object()) {
            const auto it = kept.find(key);
            if (it != kept.end() && it->is_string()) expected = it->get<std::string>();
        }
        FUZZ_CHECK(AdMobManager::Setting(key) == expected);
    }
    return 0;
}
