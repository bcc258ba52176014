// Two runs of the program in one process, their frames interleaved, report
// exactly what each reports when it runs alone: whatever one world's scenes
// hand each other (the match session, the scene roles, the popup stack, the
// settings) stays in that world.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"

namespace app {
namespace {

Options headlessRun(uint64_t seed) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.seconds = 150;  // menus, more than one match, deaths and respawns
    o.seed = seed;
    return o;
}

// The report without its wall-clock time, the one field that may differ.
std::string comparable(const Program& program) {
    nlohmann::json report = nlohmann::json::parse(toJson(program.report()));
    report.erase("wall_seconds");
    return report.dump();
}

std::string runAlone(uint64_t seed) {
    Program program(headlessRun(seed));
    std::string error;
    EXPECT_TRUE(program.start(error)) << error;
    while (program.frame()) {
    }
    return comparable(program);
}

TEST(TwoWorlds, InterleavedRunsReportWhatEachReportsAlone) {
    const std::string aloneFirst = runAlone(1);
    const std::string aloneSecond = runAlone(2);
    ASSERT_NE(aloneFirst, aloneSecond) << "two seeds that play alike would show nothing";

    Program first(headlessRun(1));
    Program second(headlessRun(2));
    std::string error;
    ASSERT_TRUE(first.start(error)) << error;
    ASSERT_TRUE(second.start(error)) << error;
    bool firstRuns = true;
    bool secondRuns = true;
    while (firstRuns || secondRuns) {
        if (firstRuns) firstRuns = first.frame();
        if (secondRuns) secondRuns = second.frame();
    }
    EXPECT_EQ(comparable(first), aloneFirst);
    EXPECT_EQ(comparable(second), aloneSecond);
}

}  // namespace
}  // namespace app
