// Every value of the menu scene a designer may want to change, in one place:
// the canvas, the colours, the shop's prices, the length of a rewarded video
// and the wandering spinners behind the pages. Positions are in the canvas's
// reference units, measured from the centre of the screen.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace game::menu {

constexpr platform::Vec2 kCanvasReference{1920, 1080};

constexpr platform::Color kBackground = platform::Color::rgb(24, 28, 78);
constexpr platform::Color kAccentYellow = platform::Color::rgb(255, 214, 64);
constexpr platform::Color kTextDark = platform::Color::rgb(40, 44, 80);
constexpr platform::Color kTextSoft = platform::Color::rgb(200, 210, 255);

// Coins per design, card 1 first (owned from the start, so its price is
// never shown). The first few are within reach of a rewarded video.
constexpr std::array<int, 30> kSpinnerPrices{
    0,    250,  300,  400,  500,  600,  750,  900,  1000, 1200, 1400, 1600, 1800, 2000, 2250,
    2500, 2750, 3000, 3300, 3600, 4000, 4400, 4800, 5200, 5600, 6000, 6500, 7000, 7500, 8000};

// The game's own rewarded video.
constexpr float kVideoSeconds = 6;

// The menu's world behind the canvas: a view of 13 units in height, so the
// wanderers' waypoint range (x -10..10, y -6..6) stays on screen.
constexpr float kCameraViewSize = 6.5f;
// Wide enough for the waypoints and half a wanderer on any screen.
constexpr float kCameraMinHalfWidth = 11.0f;
constexpr int kWandererCount = 3;
constexpr float kWandererSize = 1.8f;
constexpr std::array<int, kWandererCount> kWandererDesigns{4, 11, 22};
constexpr std::array<platform::Vec2, kWandererCount> kWandererStarts{
    {{-8, 3.5f}, {7.5f, -3}, {2, 4.5f}}};

}  // namespace game::menu
