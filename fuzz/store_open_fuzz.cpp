// The store opening a file that anything may have happened to. A store is
// written once with values the fuzzer keeps in a model of its own; each
// input then damages a copy of it (bytes flipped or set, the file or its
// log cut) or stands in for the whole file. Whatever the bytes, opening
// never crashes, and either the damage is found (the file or its log is set
// aside) or every entry read equals the model: no other value, no other key.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;
using Value = std::variant<int, float, std::string>;
using Model = std::map<std::string, Value>;

void set(KeyValueStore& store, Model& model, const std::string& key, const Value& v) {
    model[key] = v;
    if (auto* i = std::get_if<int>(&v)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) store.setString(key, *s);
}

struct Bases {
    fs::path root;
    // A store closed cleanly, and its values.
    std::string clean;
    Model cleanModel;
    // The same store with more sets still in its log, as a crash leaves it.
    // The model after each commit of the crashed run, the clean one first:
    // a log cut or damaged part way is played back up to a whole commit.
    std::string crashed, crashedLog;
    std::vector<Model> crashedModels;
};

Bases makeBases() {
    Bases b;
    const fs::path shm = "/dev/shm";
    b.root = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
             ("spin-store-fuzz-" + std::to_string(getpid()));
    fs::remove_all(b.root);
    const fs::path base = b.root / "base";
    const fs::path file = base / KeyValueStore::kFileName;
    {
        KeyValueStore store(base.string());
        set(store, b.cleanModel, "STORECOINS", 1234);
        set(store, b.cleanModel, "BestScore", 88);
        set(store, b.cleanModel, "VideoCoins", 1100.0f);
        set(store, b.cleanModel, "myName", std::string("Pilot"));
        set(store, b.cleanModel, "spinner", 4);
        for (int i = 2; i <= 12; ++i)
            set(store, b.cleanModel, "s" + std::to_string(i), std::string(i % 2 ? "true" : "false"));
        // Long enough that the entries take several pages.
        set(store, b.cleanModel, "notes", std::string(6000, 'n'));
    }
    b.clean = readFile(file);
    b.crashedModels.push_back(b.cleanModel);
    {
        KeyValueStore store(base.string());
        Model m = b.cleanModel;
        set(store, m, "STORECOINS", 1300);
        b.crashedModels.push_back(m);
        set(store, m, "playedCount", 7);
        b.crashedModels.push_back(m);
        set(store, m, "myName", std::string("Zo\xC3\xAB"));
        b.crashedModels.push_back(m);
        b.crashed = readFile(file);
        b.crashedLog = readFile(file.string() + "-wal");
    }
    fs::remove_all(base);
    return b;
}

// Applies the input's damage to `bytes`: four bytes per change (kind, place
// as a fraction of the size, value).
void damage(std::string& bytes, const uint8_t* ops, size_t n) {
    for (size_t i = 0; i + 4 <= n && !bytes.empty(); i += 4) {
        const size_t at = ((size_t{ops[i + 1]} << 8 | ops[i + 2]) * bytes.size()) >> 16;
        switch (ops[i] % 4) {
            case 0:
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (ops[i + 3] % 8)));
                break;
            case 1:
                bytes[at] = static_cast<char>(ops[i + 3]);
                break;
            case 2:
                bytes.resize(at);
                break;
            default:
                bytes[at] = static_cast<char>(bytes[at] ^ ops[i + 3]);
                break;
        }
    }
}

bool anyNamed(const fs::path& dir, const char* mark) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(mark) != std::string::npos) return true;
    return false;
}

bool matches(const std::vector<KeyValueStore::Entry>& entries, const Model& model) {
    if (entries.size() != model.size()) return false;
    for (const auto& e : entries) {
        auto it = model.find(e.key);
        if (it == model.end()) return false;
        const Value& v = it->second;
        switch (e.type) {
            case KeyValueStore::ValueType::Int:
                if (!std::get_if<int>(&v) || std::get<int>(v) != e.intValue) return false;
                break;
            case KeyValueStore::ValueType::Float:
                if (!std::get_if<float>(&v) || std::get<float>(v) != e.floatValue) return false;
                break;
            case KeyValueStore::ValueType::String:
                if (!std::get_if<std::string>(&v) || std::get<std::string>(v) != e.stringValue)
                    return false;
                break;
        }
    }
    return true;
}

bool matchesOne(const KeyValueStore& store, const std::vector<const Model*>& models) {
    const auto entries = store.entries();
    for (const Model* m : models)
        if (matches(entries, *m)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Bases bases = makeBases();
    static int run = 0;
    if (size == 0) return 0;
    // Quiet, unless FUZZ_VERBOSE asks for the store's lines (to study a find).
    static const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
    if (!verbose) platform::log::setLevel(platform::log::Level::Off);
    platform::log::setTap([](const std::string&, platform::log::Level, const std::string& line) {
        if (verbose) std::fprintf(stderr, "store: %s\n", line.c_str());
    });

    const fs::path dir = bases.root / ("run" + std::to_string(run++ % 4));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / KeyValueStore::kFileName;
    const int mode = data[0] % 4;
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    // What the store may hold when it finds no damage, and when it sets the
    // log aside (the file is then as it was before the crashed run).
    std::vector<const Model*> models;
    static const Model nothing;
    std::vector<const Model*> withoutLog = {&bases.cleanModel};
    if (mode == 0) {  // the clean file damaged
        std::string bytes = bases.clean;
        damage(bytes, rest, restSize);
        writeFile(file, bytes);
        // An empty file is what a store killed while it was being made
        // leaves: it opens as a new one.
        models = {bytes.empty() ? &nothing : &bases.cleanModel};
    } else if (mode == 1 || mode == 2) {  // the crashed run's log damaged, or its file
        std::string bytes = bases.crashed, log = bases.crashedLog;
        damage(mode == 1 ? log : bytes, rest, restSize);
        if (bytes.empty()) withoutLog = {&nothing};  // the file itself is gone
        writeFile(file, bytes);
        writeFile(file.string() + "-wal", log);
        for (const Model& m : bases.crashedModels)
            models.push_back(&m);
    } else {  // any bytes at all as the file: only no crash and a usable store
        writeFile(file, std::string(reinterpret_cast<const char*>(rest), restSize));
    }

    {
        KeyValueStore store(dir.string());
        FUZZ_CHECK(store.persistent(), "a store file is in use after the open");
        if (anyNamed(dir, ".damaged-")) {
            FUZZ_CHECK(store.entries().empty(), "a damaged file gives way to a fresh one");
        } else if (anyNamed(dir, ".foreign-wal-")) {
            if (!models.empty()) FUZZ_CHECK(matchesOne(store, withoutLog), "the file without its log");
        } else if (!models.empty()) {
            // Damage that no check sees must be damage to bytes no entry
            // uses (free space, the log's unused tail): the values are right.
            FUZZ_CHECK(matchesOne(store, models), "every entry as the model has it");
        }
        if (mode == 3) {
            store.setInt("afterwards", 1);
            FUZZ_CHECK(store.getInt("afterwards") == 1, "the store takes sets");
        }
    }
    fs::remove_all(dir);
    return 0;
}
