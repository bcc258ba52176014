// Runs the spinarena program of this build as a user would, from a shell,
// and hands back its exit status and everything it printed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

namespace spintest {

// The spinarena program beside this test's build folder.
inline std::filesystem::path programPath() {
    char self[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return std::filesystem::path(std::string(self, size_t(n))).parent_path().parent_path() /
           "spinarena";
}

struct Exit {
    int status = -1;
    std::string output;  // standard output and standard error, interleaved
};

// `environment` is put before the command through env(1), so it may also
// hold "-u NAME" to take a variable away.
inline Exit runProgram(const std::string& args, const std::string& environment = {}) {
    Exit e;
    std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                          programPath().string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return e;
    char buffer[512];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe))
        e.output.append(buffer, got);
    int raw = pclose(pipe);
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return e;
}

}  // namespace spintest
