/*
 * Looks the address up by its setting on each call.
 */
#include "menus/Facebook.h"

#include "services/AdMobManager.h"

std::string Facebook::Link() const { return AdMobManager::Setting(URL_SETTING); }
