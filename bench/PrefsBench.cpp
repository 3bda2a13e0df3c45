/*
 * Times SQLite-backed preferences on one database in the temp directory: a write run that starts
 * each iteration without a file, and a read run over a store filled beforehand. Both delete the
 * database before opening it and again at the end, so that neither works on values left by an
 * earlier run.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"

namespace {

constexpr int kWrites = 10000;

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "mergefront-prefs-bench.db").string();
}

void RemoveBenchFiles() {
    std::error_code ignored;
    // SQLite can keep a write-ahead log and its shared index beside the database, so they go with
    // it. With the error_code overload an absent file throws nothing.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(BenchFile() + suffix, ignored);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kWrites; ++i) keys.push_back("level/" + std::to_string(i) + "/stars");
    return keys;
}

// The save-file target: 10,000 write-through SetInt calls on a fresh file, each its own commit.
void BM_SqlitePrefsTenThousandWrites(benchmark::State& state) {
    const std::vector<std::string> keys = Keys();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveBenchFiles();
        auto prefs = engine::SqlitePrefs::Open(BenchFile());
        state.ResumeTiming();
        // prefs ends with the loop body, so destroying the store is timed too, and it is gone
        // before the next RemoveBenchFiles.
        for (int i = 0; i < kWrites; ++i) prefs->SetInt(keys[static_cast<std::size_t>(i)], i);
    }
    RemoveBenchFiles();
    state.counters["writes/s"] = benchmark::Counter(kWrites, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SqlitePrefsTenThousandWrites)->Unit(benchmark::kMillisecond);

// Reads come from memory: the game reads keys every frame.
void BM_SqlitePrefsRead(benchmark::State& state) {
    RemoveBenchFiles();
    const std::vector<std::string> keys = Keys();
    auto prefs = engine::SqlitePrefs::Open(BenchFile());
    for (int i = 0; i < 1000; ++i) prefs->SetInt(keys[static_cast<std::size_t>(i)], i);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->GetInt(keys[next]));
        next = (next + 1) % 1000;
    }
    // The store is released before its files are deleted.
    prefs.reset();
    RemoveBenchFiles();
}
BENCHMARK(BM_SqlitePrefsRead);

}  // namespace
