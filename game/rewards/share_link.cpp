/*
 * Builds the link to the game's store page and offers it to the share sheet first, then to the
 * clipboard.
 */
#include "game/rewards/share_link.h"

#include "game/rewards/ad_manager.h"
#include "game/rewards/store_links.h"
#include "platform/system/application.h"

namespace game {

std::string gameLink() {
    if (const AdManager* ads = AdManager::Instance())
        return store_links::appDetailsUrl(ads->storeAddress, ads->PackageName);
    return store_links::appDetailsUrl(store_links::storeAddress(), store_links::packageName());
}

ShareOutcome shareGameLink(platform::World& world) {
    platform::Application& app = platform::applicationOf(world);
    const std::string link = gameLink();
    // The sheet is an optional callback, so it is tested before the call. When it returns false,
    // the clipboard is tried as well.
    if (app.shareSheet && app.shareSheet("Spin Arena", link)) return ShareOutcome::SheetShown;
    return app.copyToClipboard(link) ? ShareOutcome::LinkCopied : ShareOutcome::NotShared;
}

}  // namespace game
