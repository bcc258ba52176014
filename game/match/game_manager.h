// The controller of the match scene: the shared match state that the menus
// fill in before a match, the bot roster and its names, the player's splits,
// the leaderboard, death drops, the dummy players that show eaten dots
// flying into a body, pause, and the end of a match with its saved counters.
//
// What the menus and the match hand each other across scene loads lives in
// the world's MatchSession; everything here lives and dies with the "InGame"
// scene.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/match/leaderboard_rank.h"
#include "game/replay/replay.h"
#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/math.h"
#include "platform/core/scene_singleton.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {
class GameObject;
}

namespace game {

class GameManager final : public platform::Behaviour<GameManager> {
  public:
    // The match controller of the running world.
    static constexpr platform::SceneSingleton<GameManager> mee{};

    // ---- scene values and match fields ----
    float enemyRegion = 10;
    platform::LayerMask enemyMask = 0;
    std::vector<platform::Ref<platform::GameObject>> myPlayerList;
    platform::Ref<platform::GameObject> splitBtn;
    float splitScaleValue = 1;
    platform::Vec2 Min{-25, -25};
    platform::Vec2 Max{25, 25};
    float scaleIncrementValue = 0.01f;
    platform::Ref<platform::GameObject> loadingImg;
    platform::Ref<platform::GameObject> playerParent;
    platform::Ref<platform::Text> myCoinsTxt;
    int fidgetInitialSpeed = 200;
    int enemiesKilledCount = 0;
    int coinsCollectedCount = 0;
    // Kept for whoever looks back at the match (no rule reads them): how
    // often two of the player's bodies merged, and who ate the player's last
    // body, as it was at that moment, since an eaten bot respawns under a
    // new name. The name stays empty after a quit.
    int mergesCount = 0;
    std::string eatenByName;
    int eatenByMass = 0;
    // The bot itself, which a replay's camera turns to after the death.
    platform::Ref<platform::GameObject> eatenBy;
    std::vector<platform::Ref<platform::GameObject>> AIPlayers;
    std::vector<platform::Ref<platform::GameObject>> dummyPlayers;
    platform::Ref<platform::GameObject> dummyPlayersParent;
    int dummyPlayerIndex = -1;
    std::vector<std::string> AIOfflinePlayrNames;
    std::vector<std::string> AIOnlinePlayrNames;
    int AIPlayerNameIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> playersListLB;
    std::vector<platform::Ref<platform::GameObject>> playersNameListLB;
    float maxScaleValue = 3;
    std::string onlinePlayerNamesList;
    std::string offlinePlayerNamesList;
    std::vector<std::string> onlinePlayerNamesListNew;
    std::vector<std::string> offlinePlayerNamesListNew;
    int splitCombineCount = 50;
    int maxFoodToGenerateAtDie = 10;
    platform::Ref<platform::GameObject> pausePop;
    std::vector<platform::Sprite> dotSprites;
    std::vector<platform::Color> bgColors;

    // The built-in lists fill the two name fields; the scene may replace them.
    GameManager();

    // ---- operations ----
    void startAI();
    void splitClick();
    void GetClosestObject();
    void ChangeBgColor();
    void setPlayersLB();
    void generateFoodForDie(platform::GameObject& obj);
    // Ends the match; `playerObj` is the player's last body, or nullptr.
    void showResultPage(platform::GameObject* playerObj);
    // Does nothing, on purpose: the scene fixes the camera's view size. The
    // eating rules still call it after every growth step, so the calls stay
    // where the rules put them.
    void setCamearaSize() {}
    void pauseClick();
    void pauseYesClick();
    void pauseNoClick();
    // Launches the next dummy player of the ring from `food` into `eater`.
    void launchDummyPlayer(platform::GameObject& food, const platform::Sprite& sprite,
                           platform::GameObject& eater);

    // The side flags of the latest split search (tests read them).
    bool isLeftFlag() const { return isLeft; }
    bool isRightFlag() const { return isRight; }
    bool isTopFlag() const { return isTop; }
    bool isDownFlag() const { return isDown; }
    int lastDropCount() const { return generateFoodCount; }
    // The mass of a roster entry: a player body's or a bot's, 0 otherwise.
    static int rosterMass(const platform::GameObject& body);

    void awake() override;
    void start() override;
    void remapRefs(const platform::CloneMap& map) override;

  private:
    bool pressAllowed(ReplayPress press);
    using ColliderSpan = std::span<platform::Collider2D* const>;
    bool checkRight(ColliderSpan colliders);
    bool checkLeft(ColliderSpan colliders);
    bool checkTop(ColliderSpan colliders);
    bool checkDown(ColliderSpan colliders);
    void splitPlayer(platform::Vec3 offset);
    void openResultPage();
    platform::Vec3 mainBodyPosition() const;

    bool isLeft = false;
    bool isRight = false;
    bool isTop = false;
    bool isDown = false;
    float distanceToSpitPlayer = 1;
    platform::Ref<platform::GameObject> playerToDestory;
    int generateFoodCount = 0;
    // A match ends once. The arena runs on under the result page, so a body
    // left there after quitting can still be eaten, and a quit can come in
    // the 2 s after a death: neither may count the match a second time.
    bool resultOpened_ = false;
    // The leaderboard's buffers, kept so that a ranking allocates nothing.
    // Player bodies a match is sized for up front; more only grow the lists.
    static constexpr size_t kSplitRoom = 16;
    LeaderboardRank leaderboardRank_;
    std::vector<int> leaderboardKeys_;
    std::vector<platform::Ref<platform::GameObject>> leaderboardScratch_;
};

// Splits a name list at line feeds (an empty text gives no names).
std::vector<std::string> splitNameList(const std::string& text);

}  // namespace game
