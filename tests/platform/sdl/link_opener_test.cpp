/*
 * Runs platform::openLink against a shell script named xdg-open, placed in a temporary directory
 * at the front of PATH. The script writes its first argument to a file. The test polls for that
 * file while stdout and stderr are captured, then compares its contents with the address and
 * searches the captured text for the script's echoes.
 */
#include "platform/sdl/link_opener.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A stand-in for the desktop's opener that is as chatty as the real one and
// then notes the address it was given.
TEST(LinkOpener, StartsTheOpenerWithTheAddressAndKeepsItsOutputOffTheTerminal) {
    const fs::path dir =
        fs::temp_directory_path() / ("spinarena-opener-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path seen = dir / "seen";
    {
        std::ofstream script(dir / "xdg-open");
        // The address goes to a .tmp file that is then renamed, so the polling loop cannot find a
        // half-written `seen`.
        script << "#!/bin/sh\n"
               << "echo opener-noise-out\n"
               << "echo opener-noise-err >&2\n"
               << "printf %s \"$1\" > '" << seen.string() << ".tmp'\n"
               << "mv '" << seen.string() << ".tmp' '" << seen.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // The space and the & would split or cut the address if a shell read it unquoted.
    const std::string url = "https://example.org/page?a=1&b=two words";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = platform::openLink(url);
    // Waits at most 500 times 10 ms, about five seconds. The script echoes before its mv, so both
    // echoes precede the file.
    for (int i = 0; i < 500 && !fs::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_TRUE(started);
    ASSERT_TRUE(fs::exists(seen)) << "the opener never ran";
    std::stringstream given;
    given << std::ifstream(seen).rdbuf();
    EXPECT_EQ(given.str(), url) << "the address reaches the opener as one argument";
    EXPECT_EQ(out.find("opener-noise"), std::string::npos) << out;
    EXPECT_EQ(err.find("opener-noise"), std::string::npos) << err;
    fs::remove_all(dir);
}

}  // namespace
