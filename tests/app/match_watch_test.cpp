/*
 * Drives the watch by hand in a bare world: the page is shown, hidden or replaced, `observe` is
 * called after each change, and the count is read back. The watch learns of a change only through
 * `observe`, so a step without that call would go unseen.
 */
#include "app/match_watch.h"

#include <gtest/gtest.h>

#include "game/frontend/result_page.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace app {
namespace {

platform::GameObject& resultPage(platform::World& world) {
    platform::GameObject& page = world.createObject("ResultPage");
    page.addComponent<game::ResultPage>();  // hides itself at creation
    return page;
}

TEST(MatchWatch, CountsEachOpeningOfTheResultPageOnce) {
    platform::World world;
    platform::World::Running running(world);
    MatchWatch watch;
    watch.observe(world);  // no match scene yet
    EXPECT_EQ(watch.matchesFinished(), 0);

    platform::GameObject& page = resultPage(world);
    watch.observe(world);
    EXPECT_EQ(watch.matchesFinished(), 0);
    page.setActive(true);
    // Three looks at one open page add a single match: the count follows the opening, not the
    // frames it stays open.
    for (int frame = 0; frame < 3; ++frame)
        watch.observe(world);
    EXPECT_EQ(watch.matchesFinished(), 1);
    EXPECT_TRUE(watch.resultPageOpen());

    // The next match brings its own page, hidden until that match ends.
    world.destroy(page);
    world.runFrame(0.02);
    platform::GameObject& next = resultPage(world);
    watch.observe(world);
    EXPECT_EQ(watch.matchesFinished(), 1);
    EXPECT_FALSE(watch.resultPageOpen());
    next.setActive(true);
    watch.observe(world);
    EXPECT_EQ(watch.matchesFinished(), 2);
}

}  // namespace
}  // namespace app
