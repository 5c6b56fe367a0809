#pragma once
// The game's page on Instagram; its address is the setting "instagramUrl".
#include "menus/SocialMediaLink.h"

class Instagram : public SocialMediaLink {
public:
    static constexpr const char* URL_SETTING = "instagramUrl";
    const char* KindName() const override { return "Instagram"; }
    std::string Link() const override;
};
