/*
 * Builds the whole match scene in one pass: camera, manager, arena, pickups, bodies, then the HUD.
 * Small helpers add a sprite, collider or label, the builders compose them into one kind of object
 * each, and buildInGameSceneOfSize wires the results into GameManager, which ties them together.
 * Counts and arena bounds come from MatchSize and most other tuning from constants, so a match of
 * another size runs through the same code. Order matters: the bodies read the manager when they
 * are created, and the HUD's buttons need it too.
 */
#include "scenes/ingame_scene.h"

#include <string>

#include "content/art/arena.h"
#include "game/audio/audio_clip_manager.h"
#include "game/frontend/pause_on_interrupt.h"
#include "game/match/cam_fallower.h"
#include "game/match/death_flash.h"
#include "game/match/dummy_player.h"
#include "game/match/food_pickup_type2.h"
#include "game/match/game_manager.h"
#include "game/match/match_session.h"
#include "game/match/tags.h"
#include "game/pickups/coin_controller.h"
#include "game/pickups/food_pickup.h"
#include "game/pickups/speed_booster.h"
#include "game/replay/replay_driver.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/half_labels.h"
#include "game/spinners/loop_rotate.h"
#include "game/spinners/player_controller.h"
#include "game/spinners/player_marker.h"
#include "platform/core/game_object.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "scenes/fit_camera.h"
#include "scenes/ingame_art.h"
#include "scenes/ingame_config.h"
#include "scenes/ingame_hud.h"
#include "scenes/label_fade.h"
#include "scenes/match_size.h"
#include "scenes/ui_kit.h"

namespace game {

using namespace ingame;
using platform::Color;
using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

// Drawing order of the arena, back to front.
enum Sorting {
    kSortFloor = -100,
    kSortOutside = -90,
    // The gaps leave room for steps in between: dropped dots use kSortFood + 1 and the player's
    // spinner kSortBody + 1. Labels take their order from outside this list, 110 for bots and 120
    // for the player, above all of it.
    kSortFood = 0,
    kSortPickup = 5,
    kSortDummy = 8,
    kSortHalo = 10,
    kSortBody = 20,
    kSortFlash = 30,
};

platform::SpriteRenderer* addSprite(GameObject& obj, const platform::Sprite& sprite, int order,
                                    Color tint = {1, 1, 1, 1}) {
    auto* r = obj.addComponent<platform::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    r->tint = tint;
    return r;
}

platform::CircleCollider2D* addCollider(GameObject& obj, float radius, bool trigger) {
    auto* c = obj.addComponent<platform::CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    return c;
}

GameObject& addLabel(World& world, GameObject& body, const char* name, float lineHeight, Color fill,
                     int order) {
    GameObject& obj = world.createObject(name, &body);
    auto* label = obj.addComponent<platform::TextLabel>();
    label->lineHeight = lineHeight;
    label->fill = fill;
    label->sortingOrder = order;
    return obj;
}

// A body of either side: a solid circle that contacts never push, and its
// turning spinner sprite as child 0, where the controllers look for it.
GameObject& buildBody(World& world, GameObject& parent, const std::string& name, const char* tag,
                      int layer, const platform::Sprite& spinnerArt, int order) {
    GameObject& body = world.createObject(name, &parent);
    body.tag = tag;
    body.setLayer(layer);
    addCollider(body, kBodyColliderRadius, false);
    body.addComponent<platform::Rigidbody2D>();
    // Callers add the marker or halo and the labels after this function returns, and that order is
    // what keeps the spinner at index 0. buildBot relies on it as well, for the label fade.
    GameObject& spinner = world.createObject("Spinner", &body);
    addSprite(spinner, spinnerArt, order);
    spinner.addComponent<loopRotate>();
    return body;
}

// What the two sides set alike on their bodies, each with its own limits,
// and the name and mass labels, made after every other child of the body.
struct BodyLimits {
    float minScale, maxSpeed, minSpeed;
    Color massColor;
    int labelOrder;
};
// Works through SpinnerBody, which both controllers share, so it runs after the controller has
// been added, and after the marker or halo so that the labels stay last.
void setUpBody(World& world, GameObject& body, SpinnerBody& spinner, const BodyLimits& limits) {
    spinner.minScale = limits.minScale;
    spinner.maxSpeed = limits.maxSpeed;
    spinner.minSpeed = limits.minSpeed;
    spinner.boosterSpinBonus = kBoosterSpinBonus;
    spinner.boostSeconds = kBoostSeconds;
    spinner.playerNameTxtObj =
        &addLabel(world, body, "Name", kNameLineHeight, {1, 1, 1, 1}, limits.labelOrder);
    spinner.playerMassTxtObj =
        &addLabel(world, body, "Mass", kMassLineHeight, limits.massColor, limits.labelOrder);
}

void buildFloor(World& world, platform::Vec2 arenaMin, platform::Vec2 arenaMax) {
    const InGameArt& art = inGameArt(world);
    GameObject& floor = world.createObject("Floor");
    const platform::Vec2 size = arenaMax - arenaMin;
    // The cast drops the fraction and the + 1 makes up for it: a span of 10 with tiles of 4 gives
    // 2 + 1 = 3 tiles, covering 12. An exact multiple gets one tile more than it needs. The
    // surplus hangs over the far walls, where the darker bands are drawn on top of it.
    const int nx = static_cast<int>(size.x / kGridTileWorld) + 1;
    const int ny = static_cast<int>(size.y / kGridTileWorld) + 1;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            GameObject& tile = world.createObject("Grid", &floor);
            tile.transform().setLocalPosition({arenaMin.x + (i + 0.5f) * kGridTileWorld,
                                               arenaMin.y + (j + 0.5f) * kGridTileWorld, 0});
            addSprite(tile, art.gridTile, kSortFloor);
        }
    // Darker bands beyond the walls, so the arena's edge reads as an edge.
    const float band = 20;
    const Color shade{0, 0, 0, 0.35f};
    struct Strip {
        float cx, cy, w, h;
    };
    // The upper and lower bands are longer by one band at each end and so take in the corners,
    // while the side ones stop at the arena's height. An overlap would show, since two layers of
    // the translucent shade are darker than one. An arena of 40 by 30 gets two strips of 80 by 20
    // and two of 20 by 30.
    const Strip strips[] = {
        {(arenaMin.x + arenaMax.x) / 2, arenaMax.y + band / 2, size.x + 2 * band, band},
        {(arenaMin.x + arenaMax.x) / 2, arenaMin.y - band / 2, size.x + 2 * band, band},
        {arenaMin.x - band / 2, (arenaMin.y + arenaMax.y) / 2, band, size.y},
        {arenaMax.x + band / 2, (arenaMin.y + arenaMax.y) / 2, band, size.y},
    };
    for (const Strip& s : strips) {
        GameObject& o = world.createObject("Outside", &floor);
        o.transform().setLocalPosition({s.cx, s.cy, 0});
        o.transform().setLocalScale(Vec3{s.w, s.h, 1});
        addSprite(o, art.white, kSortOutside, shade);
    }
}

// The marker sorts level with the bots' halos and so lies under the spinners, while the player's
// own spinner, one step above the bots', stays visible where bodies overlap.
GameObject& buildPlayerBody(World& world, GameObject& parent) {
    GameObject& body =
        buildBody(world, parent, "player", kTagPlayer, kLayerPlayer,
                  spinnerSprite(world, MatchSession::of(world).selectedFidgetIndex), kSortBody + 1);
    GameObject& marker = world.createObject("Marker", &body);
    addSprite(marker, inGameArt(world).playerMarker, kSortHalo, kPlayerColor);
    auto* mark = marker.addComponent<PlayerMarker>();
    mark->minDiameter = kPlayerMarkerMinDiameter;
    mark->bodyDiameters = kPlayerMarkerBodyDiameters;
    mark->bodyDiameter = kBodyDiameter;
    auto* controller = body.addComponent<playerController>();
    controller->fullDeflectionPace = kPlayerFullDeflectionPace;
    controller->coinValue = kCoinValue;
    setUpBody(world, body, *controller,
              {kPlayerMinScale, kPlayerMaxSpeed, kPlayerMinSpeed, Color::rgb(255, 236, 140), 120});
    return body;
}

GameObject& buildBot(World& world, GameObject& parent, int index) {
    auto& random = world.random();
    // For whole numbers range leaves out its upper bound, which the indexing of the food sprites
    // in buildFood depends on too, so this picks a spinner from 0 to 29.
    GameObject& bot = buildBody(world, parent, "bot" + std::to_string(index + 1), kTagEnemy,
                                kLayerEnemy, spinnerSprite(world, random.range(0, 30)), kSortBody);
    GameObject& halo = world.createObject("Halo", &bot);
    // Braces evaluate left to right, so red, green and blue are drawn from the generator in that
    // order. The floor of 0.6 keeps each tint pale.
    const Color haloTint =
        Color{random.range(0.6f, 1.0f), random.range(0.6f, 1.0f), random.range(0.6f, 1.0f), 0.55f};
    addSprite(halo, inGameArt(world).halo, kSortHalo, haloTint);
    auto* controller = bot.addComponent<enemyController>();
    controller->playerMask = kBotPreyMask;
    controller->foodMask = kBotFoodMask;
    controller->maxScale = kBotMaxScale;
    controller->foodRegionMultiplier = kBotFoodRegionMultiplier;
    controller->respawnMassMin = kBotRespawnMassMin;
    controller->respawnMassMax = kBotRespawnMassMax;
    controller->regionMin = kBotRegionMin;
    controller->regionMax = kBotRegionMax;
    controller->fixedRegion = kBotFixedRegion;
    setUpBody(world, bot, *controller,
              {kBotMinScale, kBotMaxSpeed, kBotMinSpeed, Color::rgb(220, 235, 255), 110});
    // Has to follow setUpBody, which fills in both handles. The source is the spinner, whose alpha
    // the labels then take; the player's labels get no such component.
    for (platform::GameObject* label :
         {controller->playerNameTxtObj.get(), controller->playerMassTxtObj.get()})
        label->addComponent<LabelFade>()->source = bot.child(0);
    // Built switched off; whatever brings the bot into play has to activate it.
    bot.setActive(false);
    return bot;
}

// Each dot takes its position, scale and sprite from the world's generator in turn. The bots draw
// from the same one later, so an extra draw in this loop changes their looks as well. The list of
// food sprites must not be empty.
void buildFood(World& world, const MatchSize& size) {
    const InGameArt& art = inGameArt(world);
    auto& random = world.random();
    GameObject& field = world.createObject("Food");
    for (int i = 0; i < size.foodDots; ++i) {
        GameObject& dot = world.createObject("food" + std::to_string(i + 1), &field);
        dot.tag = kTagFood;
        dot.setLayer(kLayerFood);
        dot.transform().setLocalPosition({random.range(size.arenaMin.x, size.arenaMax.x),
                                          random.range(size.arenaMin.y, size.arenaMax.y), 0});
        dot.transform().setLocalScale(random.range(0.6f, 1.1f));
        addSprite(dot, art.food[random.range(0, static_cast<int>(art.food.size()))], kSortFood);
        addCollider(dot, kFoodColliderRadius, true);
        dot.addComponent<foodPickUp>()->ristrictMask = kPickupRestrictMask;
    }
}

void buildCoinsAndBoosters(World& world, const MatchSize& size) {
    const InGameArt& art = inGameArt(world);
    GameObject& parent = world.createObject("Pickups");
    for (int i = 0; i < size.coins; ++i) {
        GameObject& coin = world.createObject("coin", &parent);
        coin.tag = kTagCoin;
        coin.setLayer(kLayerPickup);
        addSprite(coin, art.coin, kSortPickup);
        addCollider(coin, kPickupColliderRadius, true);
        coin.addComponent<coinController>()->ristrictMask = kPickupRestrictMask;
    }
    // Kinds count from 1 in the tag and from 0 in the art: kind 2 is tagged SpeedBooster2 and
    // drawn with boosters[1]. The art must hold at least three, and the match gets 3 *
    // boostersPerKind in total.
    for (int kind = 1; kind <= 3; ++kind)
        for (int i = 0; i < size.boostersPerKind; ++i) {
            GameObject& booster = world.createObject("booster", &parent);
            booster.tag = "SpeedBooster" + std::to_string(kind);
            booster.setLayer(kLayerPickup);
            addSprite(booster, art.boosters[kind - 1], kSortPickup);
            addCollider(booster, kPickupColliderRadius, true);
            booster.addComponent<SpeedBooster>()->ristrictMask = kPickupRestrictMask;
        }
}

GameObject& buildDummyPlayers(World& world) {
    GameObject& parent = world.createObject("DummyPlayers");
    for (int i = 0; i < kDummyPlayerCount; ++i) {
        GameObject& dummy = world.createObject("dummy", &parent);
        addSprite(dummy, inGameArt(world).food[0], kSortDummy);
        dummy.addComponent<dummyPlayer>();
    }
    return parent;
}

void registerDroppedDots(World& world, const MatchSize& size) {
    const InGameArt& art = inGameArt(world);
    GameObject& parent = world.createObject("DroppedDots");
    // The template for the pool's dots. Tag, layer, collider and arena bounds are all set before
    // registerItem, since that call takes the finished object along with the number to prewarm. It
    // is switched off so that it is not itself a dot in the arena.
    GameObject& templ = world.createObject("food_Die", &parent);
    templ.tag = kTagFoodType2;
    templ.setLayer(kLayerDroppedFood);
    addSprite(templ, art.dropped[0], kSortFood + 1);
    addCollider(templ, kFoodColliderRadius, true);
    auto* dot = templ.addComponent<foodPickUpType2>();
    dot->arenaMin = size.arenaMin;
    dot->arenaMax = size.arenaMax;
    templ.setActive(false);
    world.service<platform::ObjectPool>().registerItem(world, foodPickUpType2::kPoolItem, templ,
                                                       &parent, size.droppedDotPrewarm);
}

}  // namespace

void buildInGameScene(World& world) {
    buildInGameSceneOfSize(world, MatchSize{});
}

void buildInGameSceneOfSize(World& world, const MatchSize& size) {
    const InGameArt& art = inGameArt(world);
    installAudio(world).Sounds = art.matchCues;

    GameObject& cameraObj = uikit::addFittedCamera(world, kCameraViewSize, kCameraMinHalfWidth,
                                                   content::arenaBackgroundColors()[0])
                                .gameObject();
    auto* follow = cameraObj.addComponent<camFallower>();
    // The camera keeps the default match's margins inside the walls.
    follow->limitX = size.arenaMax.x - (kArenaMax.x - kCameraLimit.x);
    follow->limitY = size.arenaMax.y - (kArenaMax.y - kCameraLimit.y);

    // The manager first: every body reads it when it is created.
    GameObject& managerObj = world.createObject("GameManager");
    auto* match = managerObj.addComponent<GameManager>();
    managerObj.addComponent<PauseOnInterrupt>();  // focus loss and the back key pause
    managerObj.addComponent<ReplayDriver>();
    match->enemyRegion = kEnemyRegion;
    match->enemyMask = kEnemyMask;
    match->splitScaleValue = kSplitScaleValue;
    // Taken from size, not from kArenaMin and kArenaMax, so that the manager's bounds agree with
    // the floor, the food and the dropped dots.
    match->Min = size.arenaMin;
    match->Max = size.arenaMax;
    match->scaleIncrementValue = kScaleIncrementValue;
    match->fidgetInitialSpeed = kFidgetInitialSpeed;
    match->maxScaleValue = kMaxScaleValue;
    match->splitCombineCount = kSplitCombineCount;
    match->maxFoodToGenerateAtDie = kMaxFoodToGenerateAtDie;
    match->dotSprites = art.dropped;
    match->bgColors.assign(content::arenaBackgroundColors().begin(),
                           content::arenaBackgroundColors().end());

    buildFloor(world, size.arenaMin, size.arenaMax);
    buildFood(world, size);
    buildCoinsAndBoosters(world, size);
    match->dummyPlayersParent = &buildDummyPlayers(world);
    registerDroppedDots(world, size);

    GameObject& playerParent = world.createObject("Players");
    playerParent.addComponent<HalfLabels>();
    match->playerParent = &playerParent;
    match->myPlayerList.push_back(&buildPlayerBody(world, playerParent));
    GameObject& bots = world.createObject("Bots");
    for (int i = 0; i < size.bots; ++i)
        match->AIPlayers.push_back(&buildBot(world, bots, i));

    GameObject& flash = world.createObject("DeathFlash", &managerObj);
    addSprite(flash, art.playerMarker, kSortFlash, kPlayerColor);
    flash.setActive(false);
    managerObj.addComponent<DeathFlash>()->flash = &flash;

    // The struct is local and ends with this function, but the objects it points to live in the
    // world, and the manager keeps the references. A part added to HudRefs for the manager has to
    // be handed over here as well.
    HudRefs hud = buildHud(world, *match);
    match->splitBtn = hud.splitBtn;
    match->myCoinsTxt = hud.coinsLabel;
    match->playersNameListLB = hud.leaderboardRows;
    match->pausePop = hud.pausePop;
    match->loadingImg = hud.loadingCover;
    uikit::addTurnDevicePrompt(world);
}

}  // namespace game
