/*
 * Looks the page address up afresh at each Link call.
 */
#include "menus/Twitter.h"

#include "services/AdMobManager.h"

std::string Twitter::Link() const { return AdMobManager::Setting(URL_SETTING); }
