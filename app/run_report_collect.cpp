/*
 * Copies the state of a live world into plain report values: the counts and leaderboard of the
 * match, the main body's position, and the stored keys. The two functions that look at the match
 * need both the in-game scene and a GameManager, and return an empty optional without them. The
 * store is read in whatever scene is loaded, and comes back as an empty list when there is none.
 */
#include "app/run_report_collect.h"

#include "game/frontend/result_page.h"
#include "game/frontend/scene_names.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/match/tags.h"
#include "game/pickups/speed_booster.h"
#include "game/replay/match_tape.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "game/spinners/spinner_body.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/store/key_value_store.h"

namespace app {
namespace {

// Bodies without a SpinnerBody fall back to the object's own name.
std::string bodyName(const platform::GameObject& body) {
    const auto* spinner = body.getComponent<game::SpinnerBody>();
    return spinner ? spinner->playerName : body.name;
}

}  // namespace

std::optional<MatchReport> collectMatch(platform::World& world) {
    if (world.sceneName() != game::kInGameScene) return std::nullopt;
    game::GameManager* gm = game::GameManager::mee.get(world);
    if (!gm) return std::nullopt;

    MatchReport m;
    // What is in the arena: shown objects whose collider takes part. A dot
    // being eaten is moved, not hidden, so the counts hold steady.
    for (auto* c : world.findObjectsOfType<platform::CircleCollider2D>()) {
        // Each collider adds to one count at most, and one with another tag adds to none; the
        // player's bodies are counted from the manager's list further down.
        const std::string& tag = c->gameObject().tag;
        if (tag == game::kTagEnemy)
            ++m.bots;
        else if (tag == game::kTagFood)
            ++m.foodDots;
        else if (tag == game::kTagCoin)
            ++m.coins;
        else if (game::boosterKind(tag) > 0)
            ++m.boosters;
        else if (tag == game::kTagFoodType2)
            ++m.droppedDots;
    }
    // An entry may refer to a body that is gone, so the list's size could be too high.
    for (const auto& body : gm->myPlayerList)
        if (body) ++m.playerBodies;
    m.myPlayerMass = game::MatchSession::of(world).myPlayerMass;
    m.enemiesKilledCount = gm->enemiesKilledCount;
    m.coinsCollectedCount = gm->coinsCollectedCount;
    game::ResultPage* page = game::ResultPage::mee.get(world);
    // A page that exists but is hidden counts as closed.
    m.resultPageOpen = page && page->gameObject().activeInHierarchy();
    for (const auto& ref : gm->playersListLB) {
        platform::GameObject* body = ref.get();
        // Dead entries are skipped without disturbing the order of the rest.
        if (!body) continue;
        m.roster.push_back({bodyName(*body), body->tag, game::GameManager::rosterMass(*body)});
    }
    return m;
}

std::optional<platform::Vec2> mainBodyPosition(platform::World& world) {
    if (world.sceneName() != game::kInGameScene) return std::nullopt;
    game::GameManager* gm = game::GameManager::mee.get(world);
    // The emptiness test must come before front(), which needs at least one entry; that entry can
    // still refer to a body that is gone.
    if (!gm || gm->myPlayerList.empty() || !gm->myPlayerList.front()) return std::nullopt;
    const platform::Vec3 p = gm->myPlayerList.front()->transform().position();
    return platform::Vec2{p.x, p.y};
}

std::vector<StoreValue> collectStore(platform::World& world) {
    std::vector<StoreValue> out;
    // With a replay on screen, what its match saved (the player's own
    // progress is not touched by it).
    game::MatchTape* tape = game::MatchTape::find(world);
    platform::KeyValueStore* store = tape ? tape->scratchStore() : nullptr;
    // Used when there is no tape, and also when the tape has no scratch store.
    if (!store) store = world.findService<platform::KeyValueStore>();
    if (!store) return out;
    for (const auto& e : store->entries()) {
        StoreValue v;
        v.key = e.key;
        // The type of the field assigned selects the variant's alternative, which decides whether
        // the report prints a number or a string.
        switch (e.type) {
            case platform::KeyValueStore::ValueType::Int:
                v.value = e.intValue;
                break;
            case platform::KeyValueStore::ValueType::Float:
                v.value = e.floatValue;
                break;
            case platform::KeyValueStore::ValueType::String:
                v.value = e.stringValue;
                break;
        }
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace app
