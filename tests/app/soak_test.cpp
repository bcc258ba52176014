// A soak: the pilot plays for five minutes of game time through menus and
// matches while a watcher checks, at every fixed step, what must never
// change in a match: the leaderboard lists every bot, the food dots, coins
// and boosters stay as many as the scene made, and every body is in the
// arena with a finite position and a scale within its bounds. Between
// frames the count of finished matches must be the stored one, and the
// resident memory of the last quarter of the run must be that of the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/run_report_collect.h"
#include "game/match/game_manager.h"
#include "game/match/tags.h"
#include "game/spinners/spinner_body.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"

#if defined(__SANITIZE_ADDRESS__)
#define SPIN_SOAK_MEMORY_CHECK 0  // freed memory sits in the sanitizer's quarantine
#else
#define SPIN_SOAK_MEMORY_CHECK 1
#endif

namespace app {
namespace {

// Resident memory of this process, in kilobytes.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class InvariantWatch final : public platform::Behaviour<InvariantWatch> {
  public:
    int64_t stepsChecked = 0;
    int64_t stepsInMatch = 0;
    int64_t failures = 0;
    std::string firstFailure;

    void fixedUpdate() override {
        ++stepsChecked;
        const std::optional<MatchReport> m = collectMatch(world());
        game::GameManager* gm = game::GameManager::mee.get(world());
        if (!m || !gm) return;
        ++stepsInMatch;
        int botsListed = 0;
        for (const auto& entry : m->roster)
            botsListed += entry.tag == game::kTagEnemy;
        check(botsListed == static_cast<int>(gm->AIPlayers.size()), "every bot on the leaderboard");
        keepsCount(foodDots_, m->foodDots, "food dots");
        keepsCount(coins_, m->coins, "coins");
        keepsCount(boosters_, m->boosters, "boosters");
        for (const auto* list : {&gm->myPlayerList, &gm->AIPlayers})
            for (const auto& ref : *list)
                if (const platform::GameObject* body = ref.get(); body && body->activeInHierarchy())
                    checkBody(*body, *gm);
    }

  private:
    std::optional<int> foodDots_, coins_, boosters_;

    void check(bool ok, const std::string& what) {
        if (ok) return;
        if (failures++ == 0)
            firstFailure = what + " (fixed step " + std::to_string(stepsChecked) + ")";
    }
    void keepsCount(std::optional<int>& first, int now, const char* what) {
        if (!first) first = now;
        check(now == *first, std::string(what) + ": " + std::to_string(now) + " instead of " +
                                 std::to_string(*first));
    }
    void checkBody(const platform::GameObject& body, const game::GameManager& gm) {
        const auto p = body.transform().position();
        const std::string who = body.name;
        check(std::isfinite(p.x) && std::isfinite(p.y), who + " has a finite position");
        check(p.x >= gm.Min.x && p.x <= gm.Max.x && p.y >= gm.Min.y && p.y <= gm.Max.y,
              who + " inside the arena");
        if (const auto* spinner = body.getComponent<game::SpinnerBody>()) {
            const float s = spinner->defalutScaleValue;
            check(
                std::isfinite(s) && s >= spinner->minScale - 1e-4f && s <= gm.maxScaleValue + 1e-4f,
                who + " has a scale within its bounds: " + std::to_string(s));
        }
    }
};

TEST(Soak, FiveMinutesOfMenusAndMatchesKeepEveryInvariant) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.seconds = 300;
    o.seed = 5;
    PilotSettings pilot;
    pilot.matchPatience = 30;  // short matches: many ends, many menus
    Program program(o, pilot);
    std::string error;
    ASSERT_TRUE(program.start(error)) << error;
    platform::World& world = program.world();
    platform::GameObject& holder = world.createObject("soak-watch");
    world.keepAlive(holder);
    auto* watch = holder.addComponent<InvariantWatch>();

    std::vector<long> resident;
    int64_t frames = 0, countMismatches = 0;
    auto& store = world.service<platform::KeyValueStore>();
    while (program.frame()) {
        if (++frames % 60 == 0) resident.push_back(residentKb());
        countMismatches += store.getInt("playedCount", 0) != program.report().matchesFinished;
    }
    const RunReport report = program.report();
    EXPECT_EQ(program.finish(), 0);

    EXPECT_EQ(watch->failures, 0) << "first: " << watch->firstFailure;
    EXPECT_GT(watch->stepsInMatch, watch->stepsChecked / 2) << "most of the run was in matches";
    EXPECT_GE(report.matchesFinished, 5) << "menus and matches, over and over";
    EXPECT_EQ(countMismatches, 0) << "finished matches = stored playedCount, every frame";
    ASSERT_GE(resident.size(), 8u);
    const size_t quarter = resident.size() / 4;
    const long firstQuarter = *std::max_element(resident.begin(), resident.begin() + quarter);
    const long lastQuarter = *std::max_element(resident.end() - quarter, resident.end());
    std::printf(
        "soak: %.0f s of game time, %lld fixed steps checked, %d matches, resident "
        "%ld kB at most in the first quarter, %ld kB in the last\n",
        report.gameSeconds, static_cast<long long>(watch->stepsChecked), report.matchesFinished,
        firstQuarter, lastQuarter);
#if SPIN_SOAK_MEMORY_CHECK
    EXPECT_LE(lastQuarter, firstQuarter + 2048) << "resident memory grows over the run";
#endif
}

}  // namespace
}  // namespace app
