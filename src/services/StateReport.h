#pragma once
// The services' share of the driver's "state" line.
#include <nlohmann/json.hpp>

// {"player": {every player-record field by its stored name},
//  "mode": "Arcade" | "Casual" | "Zen" while a Level scene is current, else null,
//  "advert": "interstitial" | "rewarded" while a full-screen advert covers the screen, else null}
nlohmann::json ServicesStateJson();
