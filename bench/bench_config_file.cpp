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
//
// Whole configurations: CMachineData::SaveFile followed by
// CMachineData::LoadFile of a configuration filled to capacity (1,024
// channels, 512 digital contacts, 1,024 status messages, every zone, scan
// list, roam list and RX group list full), against one plain write and read
// of the same bytes, side by side in the same run (conventional_full_ratio);
// the same save and load at 0 % (the defaults), 25 %, 50 % and 100 % fill
// (conventional_25_us ..., conventional_linearity = t100 / (4 x t25)); and a
// full trunking configuration (sub-type 50: every PDT contact and group
// list, six MPT1327 systems with full tables) against its plain write and
// read (trunking_full_ratio). Beside them: the phases of the full save and
// load (image built in memory, file written, file read, image loaded), and
// the save and load in memory at each fill, whose growth
// conventional_memory_fill_linearity = (t100 - t0) / (4 x (t25 - t0)) shows
// without the defaults' share and the disk.
#include "BenchMode.h"

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "model/TreeFile.h"
#include "support/ConfigFill.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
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

// ---------------------------------------------------------------------------
// Whole configurations

struct RADIO_SELECTION_DATA
{
    const char16_t* model;
    std::uint8_t subType;   // its low nibble is the signalling region
};

constexpr RADIO_SELECTION_DATA kConventionalRadio = {u"QV465", 4};
constexpr RADIO_SELECTION_DATA kTrunkingRadio = {u"QV065", 50};

void SelectRadio(const RADIO_SELECTION_DATA& radio)
{
    g_strRadioModel = radio.model;
    g_byRadioSubType = radio.subType;
    g_nSignalRegion = (radio.subType & 0x0F) == 2 ? 2 : 4;
    g_nRadioFreqNo = 0;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    g_nRadioKind = RadioKindForModel(radio.model);
    g_nRadioInfoValue = 49950000;
    g_nRadioInfoFlagA = 0;
    g_nRadioInfoFlagB = 0;
    g_nRadioInfoFlagC = 0;
}

using namespace config_fill;

// One configuration under test: its radio, the filled configuration, the
// object a load fills, and the bytes of its saved file.
struct WHOLE_CONFIG_DATA
{
    const char* name;
    RADIO_SELECTION_DATA radio;
    std::unique_ptr<CMachineData> source;
    std::unique_ptr<CMachineData> loaded;
    std::vector<std::uint8_t> bytes;
    std::string path;
    std::string plainPath;
};

std::vector<WHOLE_CONFIG_DATA> g_configs;
std::string g_configError;

std::u16string Wide(const std::string& path)
{
    return fs::path(path).u16string();
}

bool MakeConfig(const char* name, const RADIO_SELECTION_DATA& radio, double fraction, bool trunking)
{
    WHOLE_CONFIG_DATA config{name, radio, std::make_unique<CMachineData>(), std::make_unique<CMachineData>(),
                             {}, PathOf((std::string(name) + ".dat").c_str()),
                             PathOf((std::string(name) + "-plain.dat").c_str())};
    SelectRadio(radio);
    config.source->SetDefaults();
    if (fraction > 0.0)
        FillConventional(*config.source, fraction);
    if (trunking)
        FillTrunking(*config.source);
    CTreeFile image;
    if (!config.source->SaveImage(image)) {
        g_configError = std::string(name) + ": the configuration does not save";
        return false;
    }
    // The first load applies the loaders' repairs (the digital test channels'
    // unset bytes); measure the configuration as it stands after it.
    {
        CTreeFile first(image.Bytes());
        auto settled = std::make_unique<CMachineData>();
        if (!settled->LoadImage(first)) {
            g_configError = std::string(name) + ": the configuration does not load";
            return false;
        }
        config.source = std::move(settled);
        image = CTreeFile();
        if (!config.source->SaveImage(image)) {
            g_configError = std::string(name) + ": the configuration does not save";
            return false;
        }
    }
    config.bytes = image.Bytes();
    // The file loads back to the same bytes: nothing is measured that a
    // load would not carry.
    CTreeFile copy(config.bytes);
    CTreeFile again;
    if (!config.loaded->LoadImage(copy) || !config.loaded->SaveImage(again) || again.Bytes() != config.bytes) {
        g_configError = std::string(name) + ": the configuration does not load back to the same bytes";
        return false;
    }
    g_configs.push_back(std::move(config));
    return true;
}

WHOLE_CONFIG_DATA* FindConfig(const char* name)
{
    for (WHOLE_CONFIG_DATA& c : g_configs)
        if (std::string(c.name) == name)
            return &c;
    return nullptr;
}

bool MakeConfigs()
{
    if (!g_configs.empty())
        return true;
    return MakeConfig("conventional_100", kConventionalRadio, 1.0, false)
        && MakeConfig("conventional_50", kConventionalRadio, 0.5, false)
        && MakeConfig("conventional_25", kConventionalRadio, 0.25, false)
        && MakeConfig("conventional_0", kConventionalRadio, 0.0, false)
        && MakeConfig("trunking_full", kTrunkingRadio, 1.0, true);
}

// What the program does: save the configuration as a file, read it back.
bool ConfigSaveLoad(WHOLE_CONFIG_DATA& c)
{
    SelectRadio(c.radio);
    return c.source->SaveFile(Wide(c.path)) && c.loaded->LoadFile(Wide(c.path));
}

void BM_WholeConfigSideBySide(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    std::vector<std::pair<std::string, std::function<bool()>>> ops;
    for (WHOLE_CONFIG_DATA& c : g_configs) {
        ops.emplace_back(c.name, [&c] { return ConfigSaveLoad(c); });
        if (std::string(c.name) == "conventional_100" || std::string(c.name) == "trunking_full")
            ops.emplace_back(std::string(c.name) + "_plain", [&c] { return PlainWriteRead(c.bytes, c.plainPath); });
        // A save forces its data to disk before the rename; the same plain
        // write forced to disk is the reference for that share.
        if (std::string(c.name) == "conventional_100")
            ops.emplace_back(std::string(c.name) + "_plain_sync",
                             [&c] { return PlainWriteSyncRead(c.bytes, c.plainPath + ".sync"); });
    }
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < ops.size(); ++k) {
            const auto& [name, op] = ops[(turn + k) % ops.size()];
            const Clock::time_point t0 = Clock::now();
            if (!op())
                return state.SkipWithError(name.c_str());
            g_samples[name].push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        ++turn;
    }
}

// The phases of the full conventional save and load: the image built in
// memory, the file written (temporary file, data synced, renamed), the file
// read, the image loaded into a fresh configuration.
void BM_ConfigSaveImage(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    WHOLE_CONFIG_DATA& c = *FindConfig("conventional_100");
    SelectRadio(c.radio);
    for (auto _ : state) {
        CTreeFile image;
        if (!c.source->SaveImage(image))
            return state.SkipWithError("save failed");
        benchmark::DoNotOptimize(image.Bytes().data());
    }
}

void BM_ConfigWriteFile(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    WHOLE_CONFIG_DATA& c = *FindConfig("conventional_100");
    const CTreeFile image(c.bytes);
    for (auto _ : state)
        if (!image.SaveToFile(c.path))
            return state.SkipWithError("write failed");
}

void BM_ConfigReadFile(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    WHOLE_CONFIG_DATA& c = *FindConfig("conventional_100");
    if (!CTreeFile(c.bytes).SaveToFile(c.path))
        return state.SkipWithError("write failed");
    for (auto _ : state) {
        CTreeFile image;
        if (!image.LoadFromFile(c.path))
            return state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.Bytes().data());
    }
}

// SaveImage and LoadImage alone (no file) at 0 %, 25 %, 50 % and 100 % fill,
// timed in turn like the file operations.
void BM_ConfigMemorySideBySide(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    std::vector<WHOLE_CONFIG_DATA*> configs;
    for (const char* name : {"conventional_0", "conventional_25", "conventional_50", "conventional_100"})
        configs.push_back(FindConfig(name));
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < configs.size(); ++k) {
            WHOLE_CONFIG_DATA& c = *configs[(turn + k) % configs.size()];
            const Clock::time_point t0 = Clock::now();
            SelectRadio(c.radio);
            CTreeFile image;
            if (!c.source->SaveImage(image) || !c.loaded->LoadImage(image))
                return state.SkipWithError("save or load failed");
            g_samples[std::string(c.name) + "_memory"].push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        ++turn;
    }
}

void BM_ConfigLoadImage(benchmark::State& state)
{
    if (!MakeConfigs())
        return state.SkipWithError(g_configError.c_str());
    WHOLE_CONFIG_DATA& c = *FindConfig("conventional_100");
    for (auto _ : state) {
        state.PauseTiming();
        CTreeFile image(c.bytes);
        state.ResumeTiming();
        if (!c.loaded->LoadImage(image))
            return state.SkipWithError("load failed");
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

BENCHMARK(BM_SideBySide)->Iterations(BenchRuns(150))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_LoadWalk)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_Walk)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_WholeConfigSideBySide)->Iterations(BenchRuns(60))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigSaveImage)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ConfigWriteFile)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ConfigReadFile)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ConfigLoadImage)->Unit(benchmark::kMicrosecond)->MinTime(0.3);
BENCHMARK(BM_ConfigMemorySideBySide)->Iterations(BenchRuns(80))->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    std::string tmpl = (fs::temp_directory_path() / "bench_config_file-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    g_dir = tmpl;
    // The program folder: no language file and no marker file, so no
    // regional layout is chosen.
    g_AppDir = g_dir.u16string();

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    const std::size_t imageBytes = BuildImage().Size();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    if (!g_configError.empty())
        collector.errors.push_back(g_configError);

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
    bool figures = false;
    if (plain > 0.0 && synced > 0.0) {
        // Against a plain write that is also forced to disk (reference only).
        std::cout << "save_load_vs_synced_plain_ratio: " << saveLoad / synced << "\n";
        std::cout << "save_load_ratio: " << saveLoad / plain << "\n";
        figures = true;
    }

    // Whole configurations.
    for (const WHOLE_CONFIG_DATA& c : g_configs)
        std::cout << c.name << "_bytes: " << c.bytes.size() << "\n";
    figure("conventional_save_image_us", "BM_ConfigSaveImage");
    figure("conventional_write_file_us", "BM_ConfigWriteFile");
    figure("conventional_read_file_us", "BM_ConfigReadFile");
    figure("conventional_load_image_us", "BM_ConfigLoadImage");
    // What the fill adds to a save and load in memory, 100 % against 25 %:
    // 1 when it grows linearly. (The file figures below carry the defaults'
    // share and the file's sync and rename too, so t100 / (4 x t25) stays
    // well below 1 however linear the growth.)
    const double memory0 = Median(g_samples["conventional_0_memory"]);
    const double memory25 = Median(g_samples["conventional_25_memory"]);
    const double memory50 = Median(g_samples["conventional_50_memory"]);
    const double memory100 = Median(g_samples["conventional_100_memory"]);
    if (memory0 > 0.0 && memory25 > memory0) {
        std::cout << "conventional_0_memory_us: " << memory0 << "\n";
        std::cout << "conventional_25_memory_us: " << memory25 << "\n";
        std::cout << "conventional_50_memory_us: " << memory50 << "\n";
        std::cout << "conventional_100_memory_us: " << memory100 << "\n";
        std::cout << "conventional_memory_fill_linearity: " << (memory100 - memory0) / (4.0 * (memory25 - memory0))
                  << "\n";
    }
    const double conv100 = Median(g_samples["conventional_100"]);
    const double conv50 = Median(g_samples["conventional_50"]);
    const double conv25 = Median(g_samples["conventional_25"]);
    const double conv0 = Median(g_samples["conventional_0"]);
    const double convPlain = Median(g_samples["conventional_100_plain"]);
    const double trunk = Median(g_samples["trunking_full"]);
    const double trunkPlain = Median(g_samples["trunking_full_plain"]);
    if (conv100 > 0.0 && convPlain > 0.0 && conv25 > 0.0) {
        std::cout << "conventional_25_us: " << conv25 << "\n";
        std::cout << "conventional_50_us: " << conv50 << "\n";
        std::cout << "conventional_100_us: " << conv100 << "\n";
        std::cout << "conventional_plain_write_read_us: " << convPlain << "\n";
        // The defaults alone: fixed-size sections and reserved nodes, the
        // file's sync and rename, the fresh configuration a load fills.
        std::cout << "conventional_0_us: " << conv0 << "\n";
        std::cout << "conventional_linearity: " << conv100 / (4.0 * conv25) << "\n";
        const double convSynced = Median(g_samples["conventional_100_plain_sync"]);
        if (convSynced > 0.0)
            std::cout << "conventional_full_vs_synced_plain_ratio: " << conv100 / convSynced << "\n";
        std::cout << "conventional_full_ratio: " << conv100 / convPlain << "\n";
        figures = true;
    }
    if (trunk > 0.0 && trunkPlain > 0.0) {
        std::cout << "trunking_full_us: " << trunk << "\n";
        std::cout << "trunking_plain_write_read_us: " << trunkPlain << "\n";
        std::cout << "trunking_full_ratio: " << trunk / trunkPlain << "\n";
        figures = true;
    }
    g_configs.clear();
    return collector.errors.empty() && figures ? 0 : 1;
}
