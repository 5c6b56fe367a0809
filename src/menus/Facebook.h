#pragma once
// The game's page on Facebook; its address is the setting "facebookUrl".
#include "menus/SocialMediaLink.h"

class Facebook : public SocialMediaLink {
public:
    static constexpr const char* URL_SETTING = "facebookUrl";
    const char* KindName() const override { return "Facebook"; }
    std::string Link() const override;
};
