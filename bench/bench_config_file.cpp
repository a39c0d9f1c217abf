// Configuration file save and load at capacity, against a plain write and
// read of the same bytes measured side by side in the same run.
//
// Save: build the tree image (12,000 nodes, chains of 1,024 children, each
// data node written right after it was created, as the section writers do;
// every eighth slot cleared, as slot lists do) and write it to a file.
// Load: read the file and walk every node, reading the data of each written
// one, as the section loaders do. Plain: write the same bytes with
// std::ofstream and read them back with std::ifstream.
//
// The three are timed in turn within each iteration (their order rotating),
// so background load hits them alike; the figures are medians. One
// "name: value" line per figure; save_load_ratio is the goal figure.
#include "model/TreeFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kNodes = 12000;
constexpr int kChain = 1024;
constexpr std::uint32_t kLengths[] = {40, 64, 100, 128};

fs::path g_dir;
int g_groups = 0;

CTreeFile BuildImage()
{
    CTreeFile f;
    std::uint8_t record[256];
    for (int i = 0; i < 256; ++i)
        record[i] = static_cast<std::uint8_t>(i * 7 + 1);

    TreeFileCreateNode(&f, 0, kTreeModeChild, 0, 4, 0);
    const std::uint8_t total[4] = {0, 0, 0, 0};
    TreeFileWriteNodeData(&f, kTreeRootHandle, total, 4);
    const std::uint32_t info = TreeFileCreateNode(&f, kTreeRootHandle, kTreeModeChild, 1, 256, 0);
    TreeFileWriteNodeData(&f, info, record, 256);
    int made = 2;
    std::uint16_t groupId = 2;
    while (made < kNodes) {
        const std::uint32_t group =
            TreeFileCreateNode(&f, kTreeRootHandle, kTreeModeChild, groupId++, 0, kChain);
        ++made;
        for (int i = 1; i <= kChain && made < kNodes; ++i, ++made) {
            const std::uint32_t length = kLengths[i % 4];
            const std::uint32_t h =
                TreeFileCreateNode(&f, group, kTreeModeChild, static_cast<std::uint16_t>(i), length, 0);
            if (i % 8 == 0) {
                TreeFileClearNode(&f, h);   // a free slot of a slot list
            } else {
                record[0] = static_cast<std::uint8_t>(i);
                TreeFileWriteNodeData(&f, h, record, length);
            }
        }
    }
    g_groups = groupId - 2;
    return f;
}

// Reads every written node's data the way the loaders do; returns a count of
// what was read so that nothing is optimised away.
std::uint64_t WalkImage(CTreeFile& f)
{
    std::uint8_t buf[256];
    std::uint64_t sum = 0;
    sum += static_cast<std::uint64_t>(TreeFileReadNodeData(&f, TreeFileFindNode(&f, "/"), buf, 4));
    sum += static_cast<std::uint64_t>(TreeFileReadNodeData(&f, TreeFileFindNode(&f, "/1"), buf, 256));
    for (int g = 0; g < g_groups; ++g) {
        const std::string path = "/" + std::to_string(g + 2);
        const std::uint32_t group = TreeFileFindNode(&f, path.c_str());
        for (std::uint32_t h = TreeFileFirstChild(&f, group, kTreeStateWritten); h != 0;
             h = TreeFileNextSibling(&f, h, kTreeStateWritten)) {
            const std::int64_t n = TreeFileReadNodeData(&f, h, buf, sizeof buf);
            sum += static_cast<std::uint64_t>(n) + buf[0];
        }
    }
    return sum;
}

std::string PathOf(const char* name)
{
    return (g_dir / name).string();
}

// ---- the operations compared ----

bool SaveLoad(const std::string& path)
{
    {
        CTreeFile image = BuildImage();
        if (!image.SaveToFile(path))
            return false;
    }
    CTreeFile loaded;
    if (!loaded.LoadFromFile(path))
        return false;
    benchmark::DoNotOptimize(WalkImage(loaded));
    return true;
}

bool PlainRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamsize size = in.tellg();
    in.seekg(0);
    std::vector<std::uint8_t> back(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(back.data()), size);
    benchmark::DoNotOptimize(back.data());
    return static_cast<bool>(in);
}

bool PlainWriteRead(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out && PlainRead(path);
}

// The plain write with its data forced to disk, as a save does (reference).
bool PlainWriteSyncRead(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && PlainRead(path);
}

// Microseconds of each operation, per iteration.
std::map<std::string, std::vector<double>> g_samples;

void BM_SideBySide(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = BuildImage().Bytes();
    const std::string ours = PathOf("config.dat");
    const std::string plain = PathOf("plain.dat");
    const std::string synced = PathOf("plain-sync.dat");
    const std::pair<const char*, std::function<bool()>> ops[] = {
        {"save_load", [&] { return SaveLoad(ours); }},
        {"plain_write_read", [&] { return PlainWriteRead(bytes, plain); }},
        {"plain_write_sync_read", [&] { return PlainWriteSyncRead(bytes, synced); }},
    };
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& [name, op] = ops[(turn + k) % 3];
            const Clock::time_point t0 = Clock::now();
            if (!op()) {
                state.SkipWithError(name);
                return;
            }
            g_samples[name].push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        ++turn;
    }
}

// The phases of a save and a load on their own.
void BM_Build(benchmark::State& state)
{
    for (auto _ : state) {
        CTreeFile image = BuildImage();
        benchmark::DoNotOptimize(image.Bytes().data());
    }
}

void BM_Save(benchmark::State& state)
{
    const CTreeFile image = BuildImage();
    const std::string path = PathOf("save.dat");
    for (auto _ : state)
        if (!image.SaveToFile(path))
            return state.SkipWithError("save failed");
}

void BM_LoadWalk(benchmark::State& state)
{
    const std::string path = PathOf("walk.dat");
    if (!BuildImage().SaveToFile(path))
        return state.SkipWithError("save failed");
    for (auto _ : state) {
        CTreeFile loaded;
        if (!loaded.LoadFromFile(path))
            return state.SkipWithError("load failed");
        benchmark::DoNotOptimize(WalkImage(loaded));
    }
}

void BM_Walk(benchmark::State& state)
{
    const CTreeFile image = BuildImage();
    for (auto _ : state) {
        // A fresh copy each time, so the node index is built from the bytes
        // as after a load.
        state.PauseTiming();
        CTreeFile copy(image.Bytes());
        state.ResumeTiming();
        benchmark::DoNotOptimize(WalkImage(copy));
    }
}

// Collects each benchmark's mean real time in microseconds.
class Collector : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            double us = run.GetAdjustedRealTime();
            switch (run.time_unit) {
            case benchmark::kNanosecond: us /= 1000.0; break;
            case benchmark::kMillisecond: us *= 1000.0; break;
            case benchmark::kSecond: us *= 1e6; break;
            default: break;
            }
            times[run.run_name.function_name] = us;
        }
    }
    std::map<std::string, double> times;
    std::vector<std::string> errors;
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

} // namespace

BENCHMARK(BM_SideBySide)->Iterations(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_LoadWalk)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_Walk)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

int main(int argc, char** argv)
{
    std::string tmpl = (fs::temp_directory_path() / "bench_config_file-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    g_dir = tmpl;

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const std::size_t imageBytes = BuildImage().Size();
    std::error_code ec;
    fs::remove_all(g_dir, ec);

    for (const std::string& e : collector.errors)
        std::cerr << "error: " << e << "\n";
    std::cout << "nodes: " << kNodes << "\n";
    std::cout << "image_bytes: " << imageBytes << "\n";
    const double saveLoad = Median(g_samples["save_load"]);
    const double plain = Median(g_samples["plain_write_read"]);
    const double synced = Median(g_samples["plain_write_sync_read"]);
    std::cout << "save_load_us: " << saveLoad << "\n";
    std::cout << "plain_write_read_us: " << plain << "\n";
    std::cout << "plain_write_sync_read_us: " << synced << "\n";
    auto figure = [&](const char* name, const char* bench) {
        auto it = collector.times.find(bench);
        if (it != collector.times.end())
            std::cout << name << ": " << it->second << "\n";
    };
    figure("build_us", "BM_Build");
    figure("save_us", "BM_Save");
    figure("load_walk_us", "BM_LoadWalk");
    figure("walk_us", "BM_Walk");
    if (plain <= 0.0 || synced <= 0.0)
        return 1;
    // Against a plain write that is also forced to disk (reference only).
    std::cout << "save_load_vs_synced_plain_ratio: " << saveLoad / synced << "\n";
    std::cout << "save_load_ratio: " << saveLoad / plain << "\n";
    return collector.errors.empty() ? 0 : 1;
}
