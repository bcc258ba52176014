// A folder of its own for each store test, the system log it wrote, and
// the files a damaged store was set aside as.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace store_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder must already exist, because ofstream creates the file but not its parent folders. Old
// contents are dropped, so a shorter text leaves no tail behind.
inline void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class Store : public ::testing::Test {
  protected:
    fs::path dir;
    std::vector<std::string> systemLog;

    // Only works out the path and clears what an earlier run left there. The folder itself is not
    // made here, so a test that puts files in before opening a store creates it first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests hold slashes, which would turn one folder into several
        // nested ones.
        for (char& c : name)
            if (c == '/') c = '-';
        dir = fs::path(::testing::TempDir()) /
              ("spin-store-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        platform::log::setTap(
            [this](const std::string& channel, platform::log::Level, const std::string& line) {
                if (channel == "system") systemLog.push_back(line);
            });
    }
    // The tap holds a pointer to this fixture, so it goes first. Owner rights are added back
    // because a folder without them could not be emptied.
    void TearDown() override {
        platform::log::setTap({});
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path storeFile() const { return dir / platform::KeyValueStore::kFileName; }

    // Files set aside whose name holds `mark` (".damaged-", ".foreign-wal-").
    std::vector<fs::path> setAside(const char* mark = ".damaged-") const {
        std::vector<fs::path> out;
        std::error_code ec;
        // With the error code, a folder that does not exist gives an empty list instead of an
        // exception.
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().filename().string().find(mark) != std::string::npos)
                out.push_back(e.path());
        return out;
    }
};

}  // namespace store_test
