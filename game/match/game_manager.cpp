/*
 * Runs a match from scene load to saved result. awake() claims the singleton, splits the name
 * lists and sizes the buffers, and start() relies on that when it wakes the bots and starts the
 * leaderboard timer. The end is reached by two paths: showResultPage() waits two seconds after a
 * death, while pauseYesClick() goes straight on. Both meet in openResultPage(), where
 * resultOpened_ lets the counters be saved once. The pause handlers ask pressAllowed() first, so a
 * refused press changes neither the time scale nor the panel.
 */
#include "game/match/game_manager.h"

#include <algorithm>

#include "content/text/bot_names.h"
#include "game/audio/audio_clip_manager.h"
#include "game/frontend/result_page.h"
#include "game/match/dummy_player.h"
#include "game/match/match_session.h"
#include "game/match/tags.h"
#include "game/progress/coins_label.h"
#include "game/progress/player_name.h"
#include "game/progress/progress_keys.h"
#include "game/progress/progress_store.h"
#include "game/progress/store_manager.h"
#include "game/replay/match_tape.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "game/spinners/spinner_body.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {

std::vector<std::string> splitNameList(const std::string& text) {
    std::vector<std::string> names;
    if (text.empty()) return names;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        // Without a further line feed, end is npos, which as a count takes the rest of the text. A
        // text that ends in a line feed therefore yields a last, empty name.
        names.push_back(text.substr(begin, end == std::string::npos ? end : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return names;
}

GameManager::GameManager()
    : onlinePlayerNamesList(content::onlinePlayerNames()),
      offlinePlayerNamesList(content::offlinePlayerNames()) {}

void GameManager::awake() {
    mee.claim(*this);
    MatchSession::of(world()).playerNo = 0;
    dummyPlayers.clear();
    if (platform::GameObject* parent = dummyPlayersParent.get()) {
        for (platform::GameObject* child : parent->children()) {
            dummyPlayers.push_back(child);
            child->setActive(false);
        }
    }
    // launchDummyPlayer adds one before it picks, so -1 makes the first launch use entry 0.
    dummyPlayerIndex = -1;
    // The roster is known now: the body and leaderboard lists take its size
    // (and room for the player's splits) once, instead of growing through
    // the first seconds of the match.
    const size_t roster = AIPlayers.size() + kSplitRoom;
    myPlayerList.reserve(kSplitRoom);
    playersListLB.reserve(roster);
    leaderboardKeys_.reserve(roster);
    leaderboardScratch_.reserve(roster);
    leaderboardRank_.reserve(roster);
    // The split has to wait until here because the scene may replace the text after the
    // constructor, and it must be done before startAI reads the list sizes.
    onlinePlayerNamesListNew = splitNameList(onlinePlayerNamesList);
    platform::log::game("onlinePlayerNamesListNew length={}", onlinePlayerNamesListNew.size());
    offlinePlayerNamesListNew = splitNameList(offlinePlayerNamesList);
    platform::log::game("offlinePlayerNamesListNew length={}", offlinePlayerNamesListNew.size());
    AIOfflinePlayrNames = offlinePlayerNamesListNew;
    AIOnlinePlayrNames = onlinePlayerNamesListNew;
    size_t longestName = 0;
    for (const auto* names : {&AIOnlinePlayrNames, &AIOfflinePlayrNames})
        for (const std::string& name : *names)
            longestName = std::max(longestName, name.size());
    for (auto& bot : AIPlayers)
        if (platform::GameObject* b = bot.get())
            if (auto* enemy = b->getComponent<enemyController>()) enemy->makeRoomForNames(longestName);
    // A leaderboard row shows whichever name ranks there, and a respawned
    // bot draws a new one: room for the longest now, not in a frame of play.
    size_t longestRow = longestName;
    // The saved name is looked up only in a world that has a key-value store; otherwise the list
    // names alone set the row length.
    if (world().findService<platform::KeyValueStore>())
        longestRow = std::max(longestRow, storedPlayerName(world(), kFallbackPlayerName).size());
    for (const auto& rowRef : playersNameListLB)
        if (platform::GameObject* row = rowRef.get())
            if (auto* label = row->getComponent<platform::Text>()) label->text.reserve(longestRow);
    enemiesKilledCount = 0;
    coinsCollectedCount = 0;
}

void GameManager::start() {
    if (AudioClipManager* audio = AudioClipManager::Instance(); audio && audio->musicPlayer)
        audio->musicPlayer->stop();
    startAI();
    splitClick();
    ChangeBgColor();
}

void GameManager::startAI() {
    if (platform::Text* coins = myCoinsTxt.get())
        coins->text = coinsLabel(StoreManager::GetCoins());
    // Kept as a signed int so that subtracting it from a short list's size goes below zero, where
    // an unsigned size would wrap to a huge number.
    const int bots = static_cast<int>(AIPlayers.size());
    // An empty range draws its lower end, so a short list starts at 0
    // instead of failing; the cursor rule then wraps as usual.
    if (!MatchSession::of(world()).isForceOfflineMode)
        AIPlayerNameIndex =
            world().random().range(0, static_cast<int>(offlinePlayerNamesListNew.size()) - bots);
    else
        AIPlayerNameIndex =
            world().random().range(0, static_cast<int>(onlinePlayerNamesListNew.size()) - 5 - bots);
    for (auto& bot : AIPlayers)
        if (platform::GameObject* b = bot.get()) b->setActive(true);
    invokeRepeating("setPlayersLB", 1, 1, [this] { setPlayersLB(); });
    if (platform::GameObject* cover = loadingImg.get()) cover->setActive(false);
}

void GameManager::ChangeBgColor() {
    // With no colours the draw would still give 0, an index outside the empty list.
    if (bgColors.empty()) return;
    platform::Camera* cam = platform::Camera::main(world());
    if (!cam) return;
    cam->backgroundColor = bgColors[world().random().range(0, static_cast<int>(bgColors.size()))];
}

void GameManager::showResultPage(platform::GameObject* playerObj) {
    if (playerObj) {
        platform::log::game("destroy and show particle effect");
        playerToDestory = playerObj;
        // Off the list at once: the camera and mainBodyPosition() read it, and the camera looks
        // for the eater only when it is empty.
        std::erase(myPlayerList, platform::Ref<platform::GameObject>(playerObj));
        // A destroyed object can linger for the rest of its frame, so its collider and controller
        // are switched off now to keep it from touching or steering anything meanwhile.
        if (auto* collider = playerObj->getComponent<platform::Collider2D>())
            collider->setEnabled(false);
        if (auto* body = playerObj->getComponent<playerController>()) body->setEnabled(false);
        world().destroy(*playerObj);
    }
    // A body eaten under the open result page is still removed above, but it plays no sound and
    // starts no second countdown.
    if (resultOpened_) return;
    if (AudioClipManager* audio = AudioClipManager::Instance())
        audio->Play(static_cast<int>(InGameSounds::Shoot));
    invoke("openResultPage", 2, [this] { openResultPage(); });
}

void GameManager::openResultPage() {
    if (resultOpened_) return;
    // Set before any saving, so a repeated call from here on returns at the top.
    resultOpened_ = true;
    // After a quit within the two seconds that follow a death, the delayed call is still pending
    // and is dropped here.
    cancelInvoke("openResultPage");
    auto& store = progressStore();
    MatchSession& session = MatchSession::of(world());
    // A missing score counts as 0, and an equal mass writes nothing.
    if (store.getInt(StoreManager::Best_Score, 0) < session.myPlayerMass)
        store.raiseInt(StoreManager::Best_Score, session.myPlayerMass);
    // The counts are counted by the store, on the values it holds: what
    // this match adds is one, whatever this run thought the count was.
    session.levelNumber = store.addInt(progress_keys::kPlayedCount, 1);
    store.addInt(progress_keys::kPlayedCountForVideo, 1);
    store.addInt(progress_keys::kPlayedCountForUpgrade, 1);
    // The recording is whole before the page asks whether it can be watched.
    if (MatchTape* tape = MatchTape::find(world())) tape->matchEnded(world());
    if (ResultPage* page = ResultPage::mee.get()) page->Open();
}

// A press of the player's may act (a replay on screen takes only its own).
bool GameManager::pressAllowed(ReplayPress press) {
    MatchTape* tape = MatchTape::find(world());
    // A world without a tape has no replay to protect, so the press passes.
    return !tape || tape->allow(world(), press);
}

void GameManager::pauseClick() {
    if (!pressAllowed(ReplayPress::Pause)) return;
    playMenuCue(MenuSounds::Button);
    world().setTimeScale(0);
    if (platform::GameObject* pop = pausePop.get()) pop->setActive(true);
}

void GameManager::pauseNoClick() {
    if (!pressAllowed(ReplayPress::Resume)) return;
    playMenuCue(MenuSounds::Button);
    if (platform::GameObject* pop = pausePop.get()) pop->setActive(false);
    world().setTimeScale(1);
}

void GameManager::pauseYesClick() {
    if (!pressAllowed(ReplayPress::Quit)) return;
    playMenuCue(MenuSounds::Button);
    // Time must run again before the result opens, because the arena goes on moving under that
    // page.
    world().setTimeScale(1);
    if (platform::GameObject* pop = pausePop.get()) pop->setActive(false);
    openResultPage();
}

void GameManager::launchDummyPlayer(platform::GameObject& food, const platform::Sprite& sprite,
                                    platform::GameObject& eater) {
    if (dummyPlayers.empty()) return;
    dummyPlayerIndex += 1;
    // The ring wraps after its last entry: three dummies are used as 0, 1, 2, 0. If launches
    // outrun the ring, the oldest dummy is taken over even if it is still flying.
    if (dummyPlayerIndex > static_cast<int>(dummyPlayers.size()) - 1) dummyPlayerIndex = 0;
    platform::GameObject* dummy = dummyPlayers[dummyPlayerIndex].get();
    if (!dummy) return;
    dummy->setActive(true);
    // Local coordinates are copied as they are, so the dummy appears on the food only while both
    // parents share the same frame.
    dummy->transform().setLocalPosition(food.transform().localPosition());
    if (auto* renderer = dummy->getComponent<platform::SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* mover = dummy->getComponent<dummyPlayer>()) {
        mover->isMoveToPlayer = true;
        mover->targetPlayer = &eater;
        mover->invoke("deActive", 0.2, [mover] { mover->deActive(); });
    }
}

int GameManager::rosterMass(const platform::GameObject& body) {
    // The tag is checked before the component, so a body with neither tag weighs 0 even if it
    // carries a SpinnerBody.
    if (!body.compareTag(kTagPlayer) && !body.compareTag(kTagEnemy)) return 0;
    const auto* spinner = body.getComponent<SpinnerBody>();
    return spinner ? spinner->mass : 0;
}

platform::Vec3 GameManager::mainBodyPosition() const {
    // The front of the list is the main body; an empty list or a destroyed body gives the origin,
    // which a caller cannot tell from a body standing there.
    platform::GameObject* main = myPlayerList.empty() ? nullptr : myPlayerList.front().get();
    return main ? main->transform().position() : platform::Vec3{};
}

void GameManager::remapRefs(const platform::CloneMap& map) {
    map.remap(splitBtn);
    map.remap(loadingImg);
    map.remap(playerParent);
    map.remap(myCoinsTxt);
    map.remap(dummyPlayersParent);
    map.remap(pausePop);
    map.remap(playerToDestory);
}

}  // namespace game
