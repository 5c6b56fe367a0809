#pragma once
// The game's page on Twitter; its address is the setting "twitterUrl".
#include "menus/SocialMediaLink.h"

class Twitter : public SocialMediaLink {
public:
    static constexpr const char* URL_SETTING = "twitterUrl";
    const char* KindName() const override { return "Twitter"; }
    std::string Link() const override;
};
