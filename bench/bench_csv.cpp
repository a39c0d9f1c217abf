// CSV list file export and import at capacity, against a plain write and
// read of the same file's bytes with one split into cells, measured side by
// side in the same run.
//
// The configuration has every list full: 1,024 channels (digital and analog
// alternating), 255 zones of 128 members, 256 scan lists of 127 members, 512
// digital contacts (individual and group calls alternating), 32 RX group
// lists of 16 group calls, 10 quick texts and 1,024 DMR status messages.
//
// Ours: ExportCsvFile then ImportCsvFile of that file. Plain: write the same
// bytes with std::ofstream, read them back with std::ifstream and split the
// UTF-16 text into lines and cells once. The operations are timed in turn
// within each iteration (their order rotating); the figures are medians.
// One "name: value" line per figure; csv_ratio is the goal figure (<= 5).
#include "BenchMode.h"

#include "common/Globals.h"
#include "model/CsvImport.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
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

fs::path g_dir;
std::unique_ptr<CMachineData> g_config;
std::unique_ptr<CMachineData> g_target;
std::string g_error;
std::map<std::string, std::vector<double>> g_samples;
std::size_t g_fileBytes = 0;
std::size_t g_cells = 0;

template <std::size_t N>
void SetText(char16_t (&field)[N], const std::string& text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i)
        field[i] = static_cast<char16_t>(text[i]);
}

void SelectRadio()
{
    g_strRadioModel = u"QL665";
    g_byRadioSubType = 4;
    g_nSignalRegion = 4;
    g_nRadioFreqNo = 3;
    g_dRadioMinRxFreq = 400.0;
    g_dRadioMaxRxFreq = 470.0;
    g_nRadioKind = 0;
}

void FillConfiguration(CMachineData& c)
{
    c.SetDefaults();
    const CHANNEL_DATA digital = c.m_Channels[0];
    const CHANNEL_DATA analog = c.m_Channels[1];
    for (int i = 0; i < kChannelCapacity; ++i) {
        CHANNEL_DATA ch = i % 2 == 0 ? digital : analog;
        ch.number = static_cast<std::uint16_t>(i + 1);
        ch.numberInKind = static_cast<std::uint16_t>(i / 2 + 1);
        SetText(ch.name, "Channel " + std::to_string(i + 1));
        ch.rxFrequency = 400.0 + 0.0125 * i;
        ch.txFrequency = 400.0 + 0.0125 * i;
        c.m_Channels[i] = ch;
        c.m_ChannelKinds[i] = i % 2 == 0 ? 2 : 1;
    }
    for (int z = 0; z < 255; ++z) {
        ZONE_DATA& zone = c.m_Zones[z];
        zone.in_use = 0;
        SetText(zone.name, "Zone " + std::to_string(z + 1));
        zone.zone_number = static_cast<std::uint16_t>(z + 1);
        zone.member_count = 128;
        for (int m = 0; m < 128; ++m)
            zone.members[m] = static_cast<std::uint16_t>((z * 4 + m) % kChannelCapacity + 1);
    }
    for (int s = 0; s < 256; ++s) {
        SCAN_LIST_DATA& list = c.m_ScanLists[s];
        std::memset(static_cast<void*>(&list), 0, sizeof list);
        SetText(list.name, "Scan " + std::to_string(s + 1));
        list.list_number = static_cast<std::uint16_t>(s + 1);
        list.priority_channel_1 = 0xFFFF;
        list.priority_channel_2 = 0xFFFF;
        list.designated_channel = 0xFFFF;
        list.member_count = 127;
        for (int m = 0; m < 127; ++m)
            list.members[m] = static_cast<std::uint16_t>((s * 3 + m) % kChannelCapacity + 1);
        list.in_use = 0;
    }
    for (int k = 0; k < 512; ++k) {
        DIGITAL_CONTACT_DATA& contact = c.m_DigitalContacts[k];
        SetText(contact.name, "Contact " + std::to_string(k + 1));
        contact.entry_number = static_cast<std::uint16_t>(k + 1);
        contact.call_id = static_cast<std::uint32_t>(1000 + k);
        contact.call_type = static_cast<std::uint8_t>(k % 2);
    }
    // An RX group list holds group calls only (the odd contacts, numbered
    // 2, 4, ... 512): the import takes any other member out.
    for (int g = 0; g < 32; ++g) {
        RX_GROUP_LIST_DATA& list = c.m_RxGroupLists[g];
        list.unusedFlag = 0;
        SetText(list.name, "Group list " + std::to_string(g + 1));
        list.listNumber = static_cast<std::uint16_t>(g + 1);
        list.memberCount = 16;
        for (int m = 0; m < 16; ++m)
            list.members[m] = static_cast<std::uint16_t>(2 * ((g * 16 + m) % 256) + 2);
    }
    for (int q = 0; q < 10; ++q) {
        SetText(c.m_QuickTexts[q].text, "Quick text number " + std::to_string(q + 1) +
                                            " with some words to fill the line");
        c.m_QuickTextNumbers[q] = static_cast<std::uint8_t>(q + 1);
    }
    for (int s = 0; s < 1024; ++s) {
        SetText(c.m_DmrStatusMessages[s].text, "Status " + std::to_string(s + 1));
        c.m_DmrStatusNumbers[s] = static_cast<std::uint16_t>(s + 1);
        c.m_DmrStatusCodes[s] = static_cast<std::uint16_t>(s);
    }
}

// ---- the operations compared ----

bool Export(const std::string& path)
{
    return ExportCsvFile(*g_config, fs::path(path).u16string());
}

bool Import(const std::string& path)
{
    const CSV_IMPORT_RESULT_DATA result = ImportCsvFile(*g_target, fs::path(path).u16string());
    if (!result.ok)
        g_error = "import refused the exported file (text id " + std::to_string(result.textId) + ")";
    return result.ok;
}

// Reads the file and splits its UTF-16 text into lines and cells once.
bool PlainReadSplit(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamsize size = in.tellg();
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    if (!in)
        return false;
    std::vector<std::vector<std::u16string>> rows;
    std::vector<std::u16string> row;
    std::u16string cell;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == u'\t' || unit == u'\n') {
            if (!cell.empty())
                row.push_back(std::move(cell));
            cell.clear();
            if (unit == u'\n')
                rows.push_back(std::move(row)), row.clear();
        } else {
            cell.push_back(unit);
        }
    }
    std::size_t cells = 0;
    for (const auto& r : rows)
        cells += r.size();
    g_cells = cells;
    benchmark::DoNotOptimize(rows.data());
    return true;
}

bool PlainWrite(const std::string& bytes, const std::string& path, bool sync)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (sync)
        ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void BM_SideBySide(benchmark::State& state)
{
    const std::string ours = (g_dir / "lists.csv").string();
    const std::string plain = (g_dir / "plain.csv").string();
    const std::string synced = (g_dir / "plain-sync.csv").string();
    const std::string bytes = CsvEncodeFile(ExportCsvText(*g_config));
    g_fileBytes = bytes.size();

    const std::pair<const char*, std::function<bool()>> ops[] = {
        {"export", [&] { return Export(ours); }},
        {"import", [&] { return Import(ours); }},
        {"plain", [&] { return PlainWrite(bytes, plain, false) && PlainReadSplit(plain); }},
        {"plain_sync", [&] { return PlainWrite(bytes, synced, true) && PlainReadSplit(synced); }},
    };
    // The import reads the file the export wrote: keep those two in order,
    // rotate where the plain operations fall around them.
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::size_t order[3][4] = {{0, 1, 2, 3}, {2, 0, 1, 3}, {3, 2, 0, 1}};
        for (std::size_t k : order[turn % 3]) {
            const auto& [name, op] = ops[k];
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

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

} // namespace

BENCHMARK(BM_SideBySide)->Iterations(BenchRuns(40))->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    std::string tmpl = (fs::temp_directory_path() / "bench_csv-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        std::cerr << "cannot make a temporary folder\n";
        return 1;
    }
    g_dir = tmpl;
    // The program folder: no language file (titles and headings are empty).
    g_AppDir = g_dir.u16string();

    SelectRadio();
    g_config = std::make_unique<CMachineData>();
    FillConfiguration(*g_config);
    g_target = std::make_unique<CMachineData>();
    g_target->SetDefaults();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The imported configuration exports the same text: the figures time a
    // real round trip.
    if (g_error.empty() && ExportCsvText(*g_target) != ExportCsvText(*g_config))
        g_error = "the imported configuration does not export the same file";

    std::error_code ec;
    fs::remove_all(g_dir, ec);
    if (!g_error.empty()) {
        std::cerr << "error: " << g_error << "\n";
        return 1;
    }

    const double exportUs = Median(g_samples["export"]);
    const double importUs = Median(g_samples["import"]);
    const double plainUs = Median(g_samples["plain"]);
    const double syncedUs = Median(g_samples["plain_sync"]);
    std::cout << "file_bytes: " << g_fileBytes << "\n";
    std::cout << "cells: " << g_cells << "\n";
    std::cout << "export_us: " << exportUs << "\n";
    std::cout << "import_us: " << importUs << "\n";
    std::cout << "plain_write_read_split_us: " << plainUs << "\n";
    std::cout << "plain_write_sync_read_split_us: " << syncedUs << "\n";
    if (plainUs > 0.0) {
        std::cout << "csv_export_ratio: " << exportUs / plainUs << "\n";
        // Against a plain write that is also forced to disk, as the export's
        // replace-by-rename write is (reference only).
        if (syncedUs > 0.0)
            std::cout << "csv_vs_synced_plain_ratio: " << (exportUs + importUs) / syncedUs << "\n";
        std::cout << "csv_ratio: " << (exportUs + importUs) / plainUs << "\n";
    }
    return 0;
}
