// The store opening a file beside a log of another moment: a backup or sync
// tool may put back either one without the other. A store is played through
// two runs, and its file and its log are kept at several moments (during
// each run, as a crash leaves them, and after each clean close). Each input
// pairs the file of one moment with the log of another, or with none, and
// may damage the log. Whatever the pair, opening never crashes, and:
// - a log older than its file is never played back: the values are those
//   of the file alone;
// - the log of the file's own moment is played back, up to a whole commit:
//   the values are those of the moment, or of a commit before it, never
//   older than the file alone (an earlier log of the same run, while the
//   file has not changed, is the same log cut short);
// - a pair that holds together in no other way is set aside, never mixed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;
using Model = std::map<std::string, int>;

Model valuesOf(const KeyValueStore& store) {
    Model m;
    for (const auto& e : store.entries())
        m[e.key] = e.intValue;
    return m;
}

struct Moment {
    std::string file, log;  // log "" when a clean close left none
    Model alone;            // what the file holds without its log
    // The values after each commit of the log, the file alone's first.
    std::vector<Model> commits;
};

struct Bases {
    fs::path root;
    std::vector<Moment> moments;  // in the order they happened
};

// The file and log of the open store at `file` now, with the commits made
// since its log began.
Moment snapshot(const fs::path& file, const fs::path& scratch, const std::vector<Model>& commits) {
    Moment m;
    m.file = readFile(file);
    m.log = fs::exists(file.string() + "-wal") ? readFile(file.string() + "-wal") : "";
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    writeFile(scratch / KeyValueStore::kFileName, m.file);
    {
        KeyValueStore alone(scratch.string());
        m.alone = valuesOf(alone);
    }
    fs::remove_all(scratch);
    m.commits = {m.alone};
    for (const Model& c : commits)
        m.commits.push_back(c);
    return m;
}

Bases makeBases() {
    Bases b;
    const fs::path shm = "/dev/shm";
    b.root = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
             ("spin-store-pair-fuzz-" + std::to_string(getpid()));
    fs::remove_all(b.root);
    const fs::path base = b.root / "base", scratch = b.root / "scratch";
    const fs::path file = base / KeyValueStore::kFileName;
    for (int run = 0; run < 2; ++run) {
        KeyValueStore store(base.string());
        std::vector<Model> commits;  // since this run's log began
        for (int moment = 0; moment < 3; ++moment) {
            for (int i = 0; i < 4; ++i) {
                store.addInt("STORECOINS", 25);  // each one a commit
                commits.push_back(valuesOf(store));
                if (i == 3) {
                    store.addInt("playedCount", 1);
                    commits.push_back(valuesOf(store));
                }
            }
            b.moments.push_back(snapshot(file, scratch, commits));
        }
    }
    b.moments.push_back(snapshot(file, scratch, {}));  // after the last clean close
    fs::remove_all(base);
    return b;
}

bool anyNamed(const fs::path& dir, const char* mark) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(mark) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bases bases = makeBases();
    static int run = 0;
    if (size < 2) return 0;
    static const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
    if (!verbose) platform::log::setLevel(platform::log::Level::Off);
    platform::log::setTap([](const std::string&, platform::log::Level, const std::string& line) {
        if (verbose) std::fprintf(stderr, "store: %s\n", line.c_str());
    });

    const size_t count = bases.moments.size();
    const size_t fileAt = data[0] % count;
    const size_t logAt = data[1] % (count + 1);  // count: no log at all
    const Moment& f = bases.moments[fileAt];
    std::string log = logAt < count ? bases.moments[logAt].log : "";
    // The rest of the input damages the log: four bytes a change.
    for (size_t i = 2; i + 4 <= size && !log.empty(); i += 4) {
        const size_t at = ((size_t{data[i + 1]} << 8 | data[i + 2]) * log.size()) >> 16;
        if (data[i] % 3 == 0)
            log.resize(at);
        else
            log[at] = static_cast<char>(log[at] ^ (data[i + 3] | 1));
    }
    const bool damaged = size > 2;

    const fs::path dir = bases.root / ("run" + std::to_string(run++ % 4));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / KeyValueStore::kFileName;
    writeFile(file, f.file);
    if (!log.empty()) writeFile(file.string() + "-wal", log);
    {
        KeyValueStore store(dir.string());
        FUZZ_CHECK(store.persistent(), "a store file is in use after the open");
        const Model got = valuesOf(store);
        // A log of an earlier moment over a file that has not changed since
        // (no copy into it in between) is that file's own log, cut short:
        // the store cannot tell it from one a crash left, nor need it.
        const bool ownLog = logAt < count && bases.moments[logAt].file == f.file;
        const Moment& logMoment = bases.moments[logAt < count ? logAt : fileAt];
        if (anyNamed(dir, ".damaged-")) {
            FUZZ_CHECK(got.empty(), "a damaged file gives way to a fresh one");
        } else if (ownLog) {
            bool one = false;
            for (const Model& m : logMoment.commits)
                one = one || got == m;
            FUZZ_CHECK(one, "its own log is played back up to a whole commit");
            if (!damaged)
                FUZZ_CHECK(got == logMoment.commits.back(), "its own log is played back whole");
        } else if (logAt < fileAt || logAt == count) {
            FUZZ_CHECK(got == f.alone, "an older log, or none, leaves the file as it is");
        } else {
            // A log newer than the file (the file put back): whatever it
            // gives, it is the file alone or a state the store went through.
            bool known = got == f.alone;
            for (const Moment& m : bases.moments)
                for (const Model& c : m.commits)
                    known = known || got == c;
            FUZZ_CHECK(known, "a newer log gives a state the store went through, or none");
        }
        const int coins = store.getInt("STORECOINS");
        store.addInt("STORECOINS", 1);
        FUZZ_CHECK(store.getInt("STORECOINS") == coins + 1, "the store takes sets");
    }
    fs::remove_all(dir);
    return 0;
}
