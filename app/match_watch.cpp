#include "app/match_watch.h"

#include <cstdlib>

#include "game/frontend/result_page.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace app {
namespace {

// The number a label shows, or `fallback` when it shows none.
int shownNumber(const platform::Text* label, int fallback) {
    if (!label || label->text.empty()) return fallback;
    char* end = nullptr;
    long v = std::strtol(label->text.c_str(), &end, 10);
    return *end == '\0' ? static_cast<int>(v) : fallback;
}

}  // namespace

void MatchWatch::begin(game::GameManager& match, double now) {
    match_ = &match;
    current_ = {};
    current_.mode = game::MatchSession::of(match.world()).isForceOfflineMode ? "online" : "ai";
    current_.startSeconds = now;
    lostAt_.reset();
}

void MatchWatch::follow(const game::GameManager& match, double now) {
    int mass = 0;
    for (const auto& body : match.myPlayerList)
        if (const platform::GameObject* b = body.get()) mass += game::GameManager::rosterMass(*b);
    if (mass > current_.peakMass) current_.peakMass = mass;
    if (match.myPlayerList.empty() && !lostAt_) lostAt_ = now;
    if (match.enemiesKilledCount > 0 && !current_.firstBotSeconds)
        current_.firstBotSeconds = now - current_.startSeconds;
}

void MatchWatch::end(const game::GameManager& match, double now) {
    MatchRecord& r = current_;
    // The rules end a match with bodies left in the arena only on a quit.
    r.eaten = match.myPlayerList.empty();
    // After a death the page comes 2 s later; the match ended at the death.
    r.endSeconds = r.eaten && lostAt_ ? *lostAt_ : now;
    if (r.eaten) {
        r.eaterName = match.eatenByName;
        r.eaterMass = match.eatenByMass;
    }
    const game::ResultPage* page = page_.get();
    r.finalSize = shownNumber(page ? page->sizeCount.get() : nullptr,
                              game::MatchSession::of(match.world()).myPlayerMass);
    r.botsEaten = match.enemiesKilledCount;
    r.coinsCollected = match.coinsCollectedCount;
    r.splits = game::MatchSession::of(match.world()).playerNo;
    r.merges = match.mergesCount;
    finished_.push_back(r);
}

void MatchWatch::observe(platform::World& world) {
    const double now = world.time().unscaledTime;
    // A new match scene brings a new manager and a new page; the page starts
    // hidden, so taking the new handle can never count an opening twice.
    game::GameManager* match = game::GameManager::mee.get(world);
    if (match && match != match_.get()) begin(*match, now);
    if (!match) match_.reset();
    game::ResultPage* livePage = game::ResultPage::mee.get(world);
    if (!(page_ == livePage)) {
        page_ = livePage;
        wasOpen_ = false;
    }
    const game::ResultPage* page = page_.get();
    const bool open = page && page->gameObject().activeInHierarchy();
    if (match && !wasOpen_) follow(*match, now);
    if (open && !wasOpen_) {
        ++openings_;
        if (match) end(*match, now);
    }
    wasOpen_ = open;
}

}  // namespace app
