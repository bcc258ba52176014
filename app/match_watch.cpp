#include "app/match_watch.h"

#include "game/frontend/result_page.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace app {

void MatchWatch::observe(platform::World& /*world*/) {
    // A new match scene brings a new page; it starts hidden, so taking the
    // new handle can never count an opening twice.
    if (!(page_ == game::ResultPage::mee.get())) {
        page_ = game::ResultPage::mee;
        wasOpen_ = false;
    }
    game::ResultPage* page = page_.get();
    bool open = page && page->gameObject().activeInHierarchy();
    if (open && !wasOpen_) ++finished_;
    wasOpen_ = open;
}

}  // namespace app
