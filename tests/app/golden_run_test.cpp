// Golden runs: the program, run headless with a seed, must write the very
// report it wrote before. Every rule of the game, the pilot's choices and
// the engine's order of work feed the report, so a change anywhere that
// alters play by one float shows here, with the run that shows it.
//
// Re-blessing. When a change is meant to alter play (a retuned rule, a
// fixed spawn, different float maths), run the failing case's command, check
// the new report by eye, and paste the digest the failure printed into the
// table below, saying old -> new in the commit message. The same digest
// comes from the shell:
//
//   build/default/spinarena <arguments> --report r.json
//   python3 -c "import json,sys;d=json.load(open(sys.argv[1]));d.pop('wall_seconds');print(json.dumps(d,sort_keys=True))" r.json | sha256sum
//
// A change meant to keep play as it was (a faster cache, a tidier loop)
// must leave every digest alone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/app/report_digest.h"
#include "testkit/program_run.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct GoldenRun {
    const char* arguments;
    const char* digest;
};

// The expected reports. Keep this table the one place these digests live.
constexpr GoldenRun kShortRuns[] = {
    // The pilot from the first-start page into its first match.
    {"--headless --autoplay --seconds 60 --seed 1", "e202b2e6f7e932e27b81e07f1723bcc343855a0c040e7a91e1099a7c445bfd23"},
    // A match with an idle player: the bots, the food and the clock alone.
    {"--headless --scene InGame --seconds 60 --seed 1", "f00cee3ddc45e00ce69d12fde4b5f97ab91bfbb9cd41051bdc1669795317d337"},
};
constexpr GoldenRun kLongRuns[] = {
    // Ten minutes: several matches with the pilot, their ends and results.
    {"--headless --autoplay --seconds 600 --seed 1", "1826d760cff5bea4095cacb8ae213ad8ab01c6300460580e19f04834cc6e681e"},
    {"--headless --scene InGame --seconds 600 --seed 1", "cd793cdc8d35c249ad71bdd15c54e5f8e93e914ea2f3a80d3fd8026d998b1fb1"},
};

std::string digestOfRun(const std::string& arguments) {
    fs::path dir = fs::temp_directory_path() / fmt::format("spinarena-golden-{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path report = dir / "r.json";
    // No --data-dir: a headless run keeps progress in memory and starts blank.
    spintest::Exit e = spintest::runProgram(arguments + " --report " + report.string(),
                                            "XDG_DATA_HOME=" + (dir / "home").string());
    std::string digest;
    if (e.status == 0) {
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        digest = spintest::reportDigest(nlohmann::json::parse(text.str()));
    } else {
        ADD_FAILURE() << "spinarena " << arguments << " exited with " << e.status << ":\n" << e.output;
    }
    fs::remove_all(dir);
    return digest;
}

void expectGolden(const GoldenRun& run) {
    std::string got = digestOfRun(run.arguments);
    EXPECT_EQ(got, run.digest) << "spinarena " << run.arguments
                               << " wrote a different report.\nIf play was meant to change, "
                                  "re-bless it in tests/app/golden_run_test.cpp with:\n  {\""
                               << run.arguments << "\", \"" << got << "\"},";
}

TEST(GoldenRun, ShortRunsWriteTheReportsTheyWroteBefore) {
    for (const GoldenRun& run : kShortRuns) expectGolden(run);
}

TEST(GoldenRun, TenMinuteRunsWriteTheReportsTheyWroteBefore) {
    for (const GoldenRun& run : kLongRuns) expectGolden(run);
}

// The digest is the shell's: Python's number and string forms, byte for byte.
TEST(GoldenRun, TheDigestIsTheOneTheShellOneLinerPrints) {
    struct Case {
        const char* json;
        const char* python;  // what json.dumps(json.loads(text), sort_keys=True) prints
    };
    const Case cases[] = {
        {R"({"b": 1, "a": [true, null, "x"]})", R"({"a": [true, null, "x"], "b": 1})"},
        {R"([40.0, 0.1, 1e-05, 0.0001, 1.5e16, 1e15, -2.5, 123456.789])",
         R"([40.0, 0.1, 1e-05, 0.0001, 1.5e+16, 1000000000000000.0, -2.5, 123456.789])"},
        {R"(["Zo\u00eb \ud83d\ude00", "tab\tquote\"", "\u0001"])",
         R"(["Zo\u00eb \ud83d\ude00", "tab\tquote\"", "\u0001"])"},
    };
    for (const Case& c : cases) {
        std::string text;
        spintest::digest_detail::writePython(nlohmann::json::parse(c.json), text);
        EXPECT_EQ(text, c.python);
    }
    // sha256sum of the line `{"seed": 1}` and its newline.
    EXPECT_EQ(spintest::reportDigest(nlohmann::json::parse(R"({"seed": 1, "wall_seconds": 2.5})")),
              "d993ea8ac20bc6282276bd8f7633e98227a24efe7b72850f4d8bd9cad177ac77");
}

}  // namespace
}  // namespace app
