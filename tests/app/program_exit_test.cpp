// The spinarena program as a script runs it: how it ends when a signal
// stops a headless run, and when a path on its command line cannot be used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class ProgramExit : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // A parameterised test's name holds a slash, as in "AHeadlessRunStillWritesItsReport/INT",
        // which would otherwise nest one folder in another.
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::path(::testing::TempDir()) / ("spin-exit-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the program with `args`, its standard error into a file.
    pid_t start(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string err = (dir / "stderr").string();
            freopen(err.c_str(), "w", stderr);
            freopen("/dev/null", "w", stdout);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(SPIN_PROGRAM));
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(SPIN_PROGRAM, argv.data());
            _exit(127);
        }
        return pid;
    }
    static int exitStatus(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    // Whether `signal` is set in one of the program's signal masks
    // ("SigCgt:" caught, "ShdPnd:" pending) in /proc.
    static bool inMask(pid_t pid, const char* mask, int signal) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(mask, 0) == 0)
                return (std::stoull(line.substr(std::strlen(mask)), nullptr, 16) >> (signal - 1)) &
                       1;
        return false;
    }
    // Polls, with a deadline, until the program has its handler in place.
    static bool waitUntilCatching(pid_t pid, int signal) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (inMask(pid, "SigCgt:", signal)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Spins until a signal sent is no longer pending: it has been handled.
    static void waitUntilTaken(pid_t pid, int signal) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && inMask(pid, "ShdPnd:", signal)) {
        }
    }
    std::vector<std::string> errorLines() const {
        std::ifstream in(dir / "stderr");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
};

class StoppedBySignal : public ProgramExit, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedBySignal, AHeadlessRunStillWritesItsReportEvenWhenTheSignalComesTwice) {
    const fs::path report = dir / "r.json";
    const pid_t pid = start({"--headless", "--autoplay", "--seconds", "100000", "--seed", "3",
                             "--report", report.string()});
    ASSERT_TRUE(waitUntilCatching(pid, GetParam()));
    kill(pid, GetParam());
    // Sent again right after the first was taken, as `timeout` does (to the
    // program, then to its group): still one request to stop, not a harder
    // kill. (Sent before, the two would be one pending signal.)
    waitUntilTaken(pid, GetParam());
    kill(pid, GetParam());
    EXPECT_EQ(exitStatus(pid), 128 + GetParam()) << "the status says it was stopped";
    ASSERT_TRUE(fs::exists(report));
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << "a whole report, not a cut one";
    EXPECT_EQ(json.at("seed"), 3);
    EXPECT_LT(json.at("game_seconds").get<double>(), 100000.0);
}

// sigabbrev_np drops the "SIG", so the cases are named INT, TERM and HUP.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& param) { return std::string(sigabbrev_np(param.param)); });

// Paths that cannot be used are refused before the run: one line, status 2,
// and nothing run or written.
TEST_F(ProgramExit, PathsThatCannotBeUsedAreRefusedAtOnce) {
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file") << "x";
    const std::string longName = (dir / std::string(300, 'n')).string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--report", (dir / "missing" / "r.json").string()}, "there is no folder"},
        {{"--report", (dir / "folder").string()}, "is a folder"},
        {{"--report", (dir / "file" / "r.json").string()}, "is not a folder"},
        {{"--data-dir", (dir / "file").string()}, "is a file"},
        {{"--data-dir", (dir / "file" / "below").string()}, "is not a folder"},
        {{"--data-dir", longName}, "too long"},
        {{"--report", longName}, "too long"},
        {{"--report", (dir / "pipe").string()}, "not a regular file"},
        {{"--report", (dir / "link").string()}, "not a regular file"},
    };
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink(dir / "file", dir / "link");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--seconds", "600"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(exitStatus(start(args)), 2);
        const auto lines = errorLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(dir / "folder" / "store.sqlite3"));
    }
}

// A data folder whose parent does not exist yet is made, relative or not,
// as mkdir -p makes it.
TEST_F(ProgramExit, ARelativeDataFolderIsMadeWithItsParents) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(SPIN_PROGRAM, SPIN_PROGRAM, "--headless", "--seconds", "0.5", "--data-dir", "c/d",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_EQ(exitStatus(pid), 0);
    EXPECT_TRUE(fs::exists(dir / "c" / "d" / "store.sqlite3"));
}

// A window run ended by a closed terminal writes its report as a headless
// one does. Needs a display: SDL's dummy driver gives one without a screen.
TEST_F(ProgramExit, AWindowRunStoppedBySighupWritesItsReport) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path report = dir / "r.json";
    const pid_t pid = start({"--window", "640x360", "--autoplay", "--seconds", "100000", "--seed",
                             "3", "--data-dir", (dir / "data").string(), "--report",
                             report.string(), "--log-level", "debug"});
    // Stopped once it shows frames: the first one is said on the log.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto showing = [&] {
        std::ifstream in(dir / "stderr");
        std::stringstream all;
        all << in.rdbuf();
        return all.str().find("first frame shown") != std::string::npos;
    };
    while (!showing() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    if (!showing()) {
        kill(pid, SIGKILL);
        exitStatus(pid);
        GTEST_SKIP() << "no window could be opened here";
    }
    kill(pid, SIGHUP);
    EXPECT_EQ(exitStatus(pid), 128 + SIGHUP);
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << "a whole report";
    EXPECT_EQ(json.at("seed"), 3);
}

}  // namespace
