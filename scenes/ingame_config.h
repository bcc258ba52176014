// Every value of the match scene a designer may want to change, in one
// place: the arena, the roster sizes, growth and speed tuning, the bots'
// respawn draws, what pickups give, the physics layers, the camera and the
// HUD's reference canvas. The scene hands them to the components it builds;
// the components' own defaults are only what a bare test object starts with.
//
// The roster and arena below are the game's; a benchmark may build a match
// of another size from them (match_size.h). Dropped dots land within the
// arena, and the camera's centre stops 3.5 and 1.5 units inside its walls
// (x +-24 and y +-26.5 here), so near a wall the view shows a strip of the
// darker outside.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/physics/collider2d.h"

namespace game::ingame {

// ---- arena ----
constexpr platform::Vec2 kArenaMin{-27.5f, -28.0f};
constexpr platform::Vec2 kArenaMax{27.5f, 28.0f};
constexpr float kGridTileWorld = 4.0f;  // one floor grid cell, world units

// ---- roster and field ----
constexpr int kBotCount = 14;
constexpr int kFoodDotCount = 260;
constexpr int kCoinCount = 8;
constexpr int kBoostersPerKind = 3;
constexpr int kDummyPlayerCount = 16;
constexpr int kLeaderboardRows = 5;
// Dropped dots made hidden at the load, for the sprays of eaten bodies: a
// match the player survives for hours keeps some 230 of them lying about at
// most (the bots eat them about as fast as they fall), so that a step never
// has to make one.
constexpr int kDroppedDotPrewarm = 320;

// ---- growth and speed ----
constexpr float kScaleIncrementValue = 0.015f;  // mass 50 -> scale 0.9, 100 -> 1.15
constexpr float kMaxScaleValue = 2.5f;
constexpr float kSplitScaleValue = 0.6f;  // a lone body of mass 30 or more may split
constexpr int kSplitCombineCount = 100;   // 2 s of contact at 50 steps a second
constexpr int kFidgetInitialSpeed = 240;  // degrees per second
constexpr int kMaxFoodToGenerateAtDie = 10;
constexpr float kPlayerMinScale = 0.15f;  // the bots' fixed value, so equal masses look equal
constexpr float kPlayerMaxSpeed = 6.0f;
constexpr float kPlayerMinSpeed = 1.0f;
// A bot moves at 0.5: the main body at full deflection outruns a bot of its
// own size by 1.8 times. Chosen with scripts/survival: the human pilot lives
// a first minute in 70 % of matches or more (docs/balance.md).
constexpr float kPlayerFullDeflectionPace = 0.9f;
constexpr float kEnemyRegion = 10.0f;  // split search square

// ---- bots ----
constexpr float kBotMinScale = 0.15f;
constexpr float kBotMaxScale = 1.5f;  // past it, food dots no longer enlarge a bot
constexpr float kBotMaxSpeed = 6.0f;
constexpr float kBotMinSpeed = 1.0f;
constexpr int kBotFoodRegionMultiplier = 7;  // food reach, in reaches
// Drawn at every respawn: the mass in [min, max), and in online mode the
// reach in [min, max); offline every bot has the fixed reach.
constexpr int kBotRespawnMassMin = 0;
constexpr int kBotRespawnMassMax = 12;
constexpr int kBotRegionMin = 8;
constexpr int kBotRegionMax = 13;
constexpr float kBotFixedRegion = 8.0f;

// ---- what pickups give ----
constexpr int kCoinValue = 25;  // coins per coin, for a player body only
// Spin added by a booster of kind 1, 2 and 3, and how long before it winds back.
constexpr std::array<int, 3> kBoosterSpinBonus{300, 400, 500};
constexpr float kBoostSeconds = 10.0f;

// ---- the player's own marks ----
// The player's colour: the mark under each of their bodies.
constexpr platform::Color kPlayerColor = platform::Color::rgb(255, 214, 64);
// About 90 px on a 720 px tall screen: a mass-0 body is some 35 px across.
constexpr float kPlayerMarkerMinDiameter = 1.8f;
constexpr float kPlayerMarkerBodyDiameters = 1.3f;

// ---- sizes in the world at scale 1 ----
constexpr float kBodyDiameter = 5.0f;
constexpr float kBodyColliderRadius = 2.2f;  // the spinner's outline, not its shadow
constexpr float kFoodDiameter = 0.5f;
constexpr float kFoodColliderRadius = 0.22f;
constexpr float kDroppedDotDiameter = 0.6f;
constexpr float kCoinDiameter = 1.0f;
constexpr float kBoosterDiameter = 1.1f;
constexpr float kPickupColliderRadius = 0.45f;
constexpr float kNameLineHeight = 0.42f;
constexpr float kMassLineHeight = 0.36f;

// ---- physics layers ----
constexpr int kLayerPlayer = 8;
constexpr int kLayerEnemy = 9;
constexpr int kLayerFood = 10;
constexpr int kLayerPickup = 11;  // coins and boosters
constexpr int kLayerDroppedFood = 12;
constexpr platform::LayerMask kEnemyMask = platform::layerBit(kLayerEnemy);
constexpr platform::LayerMask kBotPreyMask =
    platform::layerBit(kLayerPlayer) | platform::layerBit(kLayerEnemy);
constexpr platform::LayerMask kBotFoodMask = platform::layerBit(kLayerFood) |
                                             platform::layerBit(kLayerPickup) |
                                             platform::layerBit(kLayerDroppedFood);
// A respawned pickup keeps clear of bodies only: they cover a small part of
// the arena, so a clear place is found in a try or two.
constexpr platform::LayerMask kPickupRestrictMask =
    platform::layerBit(kLayerPlayer) | platform::layerBit(kLayerEnemy);

// ---- camera and HUD ----
constexpr float kCameraViewSize = 7.5f;  // half the view's height, world units
// How far the camera's centre follows the player from the arena's centre.
constexpr platform::Vec2 kCameraLimit{24.0f, 26.5f};
// On an upright phone the view grows taller rather than narrower than this,
// so a grown body leaves room to see what comes at it from the sides.
constexpr float kCameraMinHalfWidth = 7.5f;
// The HUD is laid out on a phone-landscape canvas; the joystick's fixed
// places (+-430, -170) from the centre are its lower corners.
constexpr platform::Vec2 kHudReference{1136, 640};

}  // namespace game::ingame
