// What a set and a get of the key-value store cost: every set is a commit
// that waits for the disk, so this is the price of a coin picked up in a
// match. The store lives in a fresh folder under /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using platform::KeyValueStore;

fs::path freshFolder(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("spin-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

void BM_SetIntOnDisk(benchmark::State& state) {
    const fs::path dir = freshFolder("set");
    {
        KeyValueStore store(dir.string());
        int coins = 0;
        for (auto _ : state)
            store.setInt("STORECOINS", ++coins);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntOnDisk)->Unit(benchmark::kMicrosecond);

void BM_GetIntOnDisk(benchmark::State& state) {
    const fs::path dir = freshFolder("get");
    {
        KeyValueStore store(dir.string());
        store.setInt("STORECOINS", 25);
        for (auto _ : state)
            benchmark::DoNotOptimize(store.getInt("STORECOINS", 0));
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_GetIntOnDisk)->Unit(benchmark::kMicrosecond);

void BM_SetIntInMemory(benchmark::State& state) {
    KeyValueStore store{KeyValueStore::InMemory{}};
    int coins = 0;
    for (auto _ : state)
        store.setInt("STORECOINS", ++coins);
}
BENCHMARK(BM_SetIntInMemory)->Unit(benchmark::kMicrosecond);

// Opening checks every page of the file: the start-up cost of a store with
// the game's thirty-odd keys.
void BM_OpenStoreOfFortyKeys(benchmark::State& state) {
    const fs::path dir = freshFolder("open");
    {
        KeyValueStore store(dir.string());
        for (int i = 0; i < 40; ++i)
            store.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        KeyValueStore store(dir.string());
        benchmark::DoNotOptimize(store.persistent());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenStoreOfFortyKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
