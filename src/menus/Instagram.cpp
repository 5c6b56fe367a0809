/*
 * Looks the address up by its setting on each call.
 */
#include "menus/Instagram.h"

#include "services/AdMobManager.h"

std::string Instagram::Link() const { return AdMobManager::Setting(URL_SETTING); }
