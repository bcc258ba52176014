/*
 * Holds the build's store settings as strings and builds the two page addresses from them. Both
 * builders go through page, which joins the address, a fixed path and the encoded id.
 */
#include "game/rewards/store_links.h"

#include "platform/system/application.h"

// The build passes these for this file only; the fallbacks keep a plain
// compile of the file working.
#ifndef SPIN_STORE_ADDRESS
#define SPIN_STORE_ADDRESS "https://apps.example.com"
#endif
#ifndef SPIN_PACKAGE_NAME
#define SPIN_PACKAGE_NAME "com.example.spinarena"
#endif
#ifndef SPIN_DEVELOPER_NAME
#define SPIN_DEVELOPER_NAME "Spin Arena Studio"
#endif

namespace game::store_links {

namespace {

std::string withoutTrailingSlash(std::string address) {
    // The paths begin with a slash, so every trailing one is removed here: "a//" becomes "a". An
    // empty address stays empty.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

std::string page(const std::string& address, const char* path, const std::string& id) {
    // Only the id is encoded; the address and the path go in as given.
    return withoutTrailingSlash(address) + path + "?id=" + platform::encodeQueryValue(id);
}

}  // namespace

const std::string& storeAddress() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const std::string value = SPIN_STORE_ADDRESS;
    return value;
}

const std::string& packageName() {
    static const std::string value = SPIN_PACKAGE_NAME;
    return value;
}

const std::string& developerName() {
    static const std::string value = SPIN_DEVELOPER_NAME;
    return value;
}

std::string appDetailsUrl(const std::string& address, const std::string& package) {
    return page(address, "/store/apps/details", package);
}

std::string developerUrl(const std::string& address, const std::string& developer) {
    return page(address, "/store/apps/developer", developer);
}

}  // namespace game::store_links
