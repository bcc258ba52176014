// The two store pages the game opens: its own details page (to rate it) and
// the maker's page of apps. The store's address, the package name and the
// developer name are build settings (SPIN_STORE_ADDRESS, SPIN_PACKAGE_NAME,
// SPIN_DEVELOPER_NAME); the query value is percent-encoded, so a setting
// with spaces or an ampersand cannot change what the address asks for.
#pragma once

#include <string>

namespace game::store_links {

const std::string& storeAddress();
const std::string& packageName();
const std::string& developerName();

std::string appDetailsUrl(const std::string& address, const std::string& package);
std::string developerUrl(const std::string& address, const std::string& developer);

}  // namespace game::store_links
