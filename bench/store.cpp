// The store's costs: one durable set (a WAL commit with its fsync), a get, and batches of writes as
// the end of a run makes them. Runs against a file in the system's temporary folder, so the figures
// depend on that disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

struct BenchFolder {
  std::filesystem::path path;
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "um-bench-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::vector<std::string> keyNames(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("bench_key_" + std::to_string(i));
  return keys;
}

void BM_SetInt(benchmark::State& state) {
  BenchFolder dir;
  um::PreferenceStore store(dir.path / "prefs.db");
  int32_t v = 0;
  for (auto _ : state) store.setInt("total_score", ++v);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetIntInMemory(benchmark::State& state) {
  um::PreferenceStore store(":memory:");
  int32_t v = 0;
  for (auto _ : state) store.setInt("total_score", ++v);
}
BENCHMARK(BM_SetIntInMemory)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  BenchFolder dir;
  um::PreferenceStore store(dir.path / "prefs.db");
  auto keys = keyNames(200);
  {
    um::PreferenceStore::Batch b(store);
    for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int32_t>(i));
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_GetAbsent(benchmark::State& state) {
  um::PreferenceStore store(":memory:");
  for (auto _ : state) benchmark::DoNotOptimize(store.hasKey("curCar"));
}
BENCHMARK(BM_GetAbsent)->Unit(benchmark::kMicrosecond);

// A batch of N int sets committed at once (10 is an end of a run, 200 a large one).
void BM_Batch(benchmark::State& state) {
  BenchFolder dir;
  um::PreferenceStore store(dir.path / "prefs.db");
  auto keys = keyNames(static_cast<int>(state.range(0)));
  int32_t v = 0;
  for (auto _ : state) {
    um::PreferenceStore::Batch b(store);
    ++v;
    for (const auto& k : keys) store.setInt(k, v);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Batch)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_All(benchmark::State& state) {
  um::PreferenceStore store(":memory:");
  auto keys = keyNames(200);
  for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int32_t>(i));
  for (auto _ : state) benchmark::DoNotOptimize(store.all());
}
BENCHMARK(BM_All)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  um::Log::setEchoLevel(um::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
