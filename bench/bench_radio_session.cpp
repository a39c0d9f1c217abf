// Radio read and write sessions against the radio simulator answering at
// once: a full trunking configuration (QV065, sub-type 50, every channel,
// contact, list and MPT1327 system filled) is written into the simulated
// radio and read back through the real session code (CRadioSession with the
// framing and block transfers under it).
//
// The simulator counts the time spent inside its own block operations; the
// session's time beside it, for the same bytes in the same run, gives
// session_ratio = session time / simulator time (goal <= 2). Host time per
// 1,024-byte piece is the session's time outside the simulator divided by
// the pieces moved. Sessions on an image of half the size give the
// linearity (t_full / (2 x t_half); 1 when the time grows linearly).
//
// The dialog formats traffic log lines only while its log box is shown; the
// logged figures measure that case too (session_logged_ratio). The read
// session's pause after the opening (a wait for the radio) is set to 0 here
// so that only the transfer is measured; the figure says so.
#include "BenchMode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ModelGroups.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioSession.h"
#include "support/ConfigFill.h"
#include "support/RadioSimulator.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// A host that answers at once: the image to write, no user.
class BenchHost final : public IRadioSessionHost
{
public:
    bool LogWanted() const override { return m_Log; }
    void LogLine(std::string line) override { m_LogBytes += line.size(); }
    void Progress(int position, int) override { m_LastProgress = position; }
    void Stage(RadioSessionStage) override {}
    bool AskPassword(int, std::u16string&) override { return false; }
    bool AskYesNo(int) override { return false; }
    int PrepareWriteImage(Bytes& image) override
    {
        image = *m_Image;
        return 0;
    }

    const Bytes* m_Image = nullptr;
    bool m_Log = false;
    std::size_t m_LogBytes = 0;
    int m_LastProgress = 0;
};

struct SAMPLE_DATA
{
    double sessionUs = 0;
    double simulatorUs = 0;
    std::size_t bytes = 0;
};

std::map<std::string, std::vector<SAMPLE_DATA>> g_Samples;
Bytes g_FullImage;
Bytes g_HalfImage;
std::string g_Error;
std::unique_ptr<TempDir> g_Dir;

void SelectTrunkingRadio()
{
    g_strRadioModel = u"QV065";
    g_byRadioSubType = 50;
    g_nSignalRegion = 2;
    g_nRadioFreqNo = 0;
    g_dRadioMinRxFreq = 136.0;
    g_dRadioMaxRxFreq = 174.0;
    g_nRadioKind = RadioKindForModel(g_strRadioModel);
    g_nRadioInfoValue = 49950000;
    g_nRadioInfoFlagA = 0;
    g_nRadioInfoFlagB = 0;
    g_nRadioInfoFlagC = 0;
}

// The full trunking configuration as a radio holds it (its own length in the
// root's data).
bool BuildImages()
{
    SelectTrunkingRadio();
    auto config = std::make_unique<CMachineData>();
    config->SetDefaults();
    config_fill::FillConventional(*config, 1.0);
    config_fill::FillTrunking(*config);
    CTreeFile image;
    if (!config->SaveImage(image)) {
        g_Error = "the trunking configuration does not save";
        return false;
    }
    g_FullImage = image.Bytes();
    if (g_FullImage.size() < 308) {
        g_Error = "the trunking configuration is too short";
        return false;
    }
    const auto size = static_cast<std::uint32_t>(g_FullImage.size());
    for (int i = 0; i < 4; ++i)
        g_FullImage[24 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    g_HalfImage = CSimulatedRadio::MakeImage(g_FullImage.size() / 2, 5);
    return true;
}

RADIO_SESSION_SETUP_DATA Setup(RadioSessionDirection direction)
{
    RADIO_SESSION_SETUP_DATA setup;
    setup.direction = direction;
    setup.configuredModel = u"QV065";
    setup.configuredSubType = 50;
    setup.configuredBandIndex = 0;
    setup.readFilePath = (g_Dir->Path() / "~~TempFile2.dat").u16string();
    setup.openSettleMs = 0;
    return setup;
}

// One session against a fresh simulated radio; false with g_Error set when
// the session did not complete.
bool RunOnce(RadioSessionDirection direction, const Bytes& image, bool log, SAMPLE_DATA& sample)
{
    CScopedRadioSimulator sim("/dev/sdb", 0);
    sim.Radio().SetIdentity(u"QV065", 50, u"V1.00.110.00", u"SN009999ABCDEFGH", 136, 174);
    if (direction == RadioSessionDirection::Read)
        sim.Radio().SetConfiguration(image);
    if (!OpenRadioDevice(sim.Radio().Path())) {
        g_Error = "the simulated radio does not open";
        return false;
    }
    BenchHost host;
    host.m_Image = &image;
    host.m_Log = log;
    CRadioSession session(Setup(direction), host);
    const auto simBefore = sim.BusyTime();
    const Clock::time_point t0 = Clock::now();
    const RADIO_SESSION_RESULT_DATA result = session.Run();
    const Clock::time_point t1 = Clock::now();
    const auto simTime = sim.BusyTime() - simBefore;
    CloseRadioDevice();
    if (result.outcome != RadioSessionOutcome::Completed) {
        g_Error = std::string(direction == RadioSessionDirection::Read ? "read" : "write")
            + " session did not complete";
        return false;
    }
    if (direction == RadioSessionDirection::Write && sim.Radio().LastWrittenImage().size() != image.size()) {
        g_Error = "the radio did not receive the whole image";
        return false;
    }
    sample.sessionUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
    sample.simulatorUs = std::chrono::duration<double, std::micro>(simTime).count();
    sample.bytes = result.bytesTransferred;
    benchmark::DoNotOptimize(host.m_LogBytes);
    return true;
}

void BM_Session(benchmark::State& state, RadioSessionDirection direction, bool half, bool log, const char* name)
{
    const Bytes& image = half ? g_HalfImage : g_FullImage;
    for (auto _ : state) {
        SAMPLE_DATA sample;
        if (!RunOnce(direction, image, log, sample)) {
            state.SkipWithError(g_Error.c_str());
            return;
        }
        g_Samples[name].push_back(sample);
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MedianOf(const char* name, double SAMPLE_DATA::*field)
{
    std::vector<double> values;
    for (const SAMPLE_DATA& s : g_Samples[name])
        values.push_back(s.*field);
    return Median(values);
}

// The median of the per-session ratios of one or two runs taken pairwise
// (each session against the simulator's time in that same session), so a
// moment of background load hits both sides of a ratio alike.
double MedianRatio(const char* first, const char* second = nullptr)
{
    const std::vector<SAMPLE_DATA>& a = g_Samples[first];
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size(); ++i) {
        double session = a[i].sessionUs;
        double simulator = a[i].simulatorUs;
        if (second != nullptr) {
            const std::vector<SAMPLE_DATA>& b = g_Samples[second];
            if (i >= b.size())
                break;
            session += b[i].sessionUs;
            simulator += b[i].simulatorUs;
        }
        if (simulator > 0.0)
            ratios.push_back(session / simulator);
    }
    return Median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    g_Dir = std::make_unique<TempDir>("benchsession");
    if (!BuildImages()) {
        std::cerr << "error: " << g_Error << "\n";
        return 1;
    }
    const struct
    {
        const char* name;
        RadioSessionDirection direction;
        bool half;
        bool log;
    } runs[] = {
        {"write_full", RadioSessionDirection::Write, false, false},
        {"read_full", RadioSessionDirection::Read, false, false},
        {"write_half", RadioSessionDirection::Write, true, false},
        {"read_half", RadioSessionDirection::Read, true, false},
        {"write_full_logged", RadioSessionDirection::Write, false, true},
        {"read_full_logged", RadioSessionDirection::Read, false, true},
    };
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, [run](benchmark::State& state) {
            BM_Session(state, run.direction, run.half, run.log, run.name);
        })->Iterations(BenchRuns(21))->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_Dir.reset();

    if (!g_Error.empty()) {
        std::cerr << "error: " << g_Error << "\n";
        return 1;
    }
    const double pieces = static_cast<double>((g_FullImage.size() + 1023) / 1024);
    const double writeUs = MedianOf("write_full", &SAMPLE_DATA::sessionUs);
    const double writeSimUs = MedianOf("write_full", &SAMPLE_DATA::simulatorUs);
    const double readUs = MedianOf("read_full", &SAMPLE_DATA::sessionUs);
    const double readSimUs = MedianOf("read_full", &SAMPLE_DATA::simulatorUs);
    const double writeHalfUs = MedianOf("write_half", &SAMPLE_DATA::sessionUs);
    const double readHalfUs = MedianOf("read_half", &SAMPLE_DATA::sessionUs);
    const double writeLoggedUs = MedianOf("write_full_logged", &SAMPLE_DATA::sessionUs);
    const double writeLoggedSimUs = MedianOf("write_full_logged", &SAMPLE_DATA::simulatorUs);
    const double readLoggedUs = MedianOf("read_full_logged", &SAMPLE_DATA::sessionUs);
    const double readLoggedSimUs = MedianOf("read_full_logged", &SAMPLE_DATA::simulatorUs);
    if (writeSimUs <= 0.0 || readSimUs <= 0.0 || writeHalfUs <= 0.0 || readHalfUs <= 0.0) {
        std::cerr << "error: no figures\n";
        return 1;
    }
    std::cout << "image_bytes: " << g_FullImage.size() << "\n";
    std::cout << "pieces: " << pieces << "\n";
    std::cout << "read_open_settle_ms: 0\n";
    std::cout << "write_session_us: " << writeUs << "\n";
    std::cout << "write_simulator_us: " << writeSimUs << "\n";
    std::cout << "read_session_us: " << readUs << "\n";
    std::cout << "read_simulator_us: " << readSimUs << "\n";
    std::cout << "write_host_us_per_piece: " << (writeUs - writeSimUs) / pieces << "\n";
    std::cout << "read_host_us_per_piece: " << (readUs - readSimUs) / pieces << "\n";
    std::cout << "write_session_ratio: " << MedianRatio("write_full") << "\n";
    std::cout << "read_session_ratio: " << MedianRatio("read_full") << "\n";
    std::cout << "write_linearity: " << writeUs / (2.0 * writeHalfUs) << "\n";
    std::cout << "read_linearity: " << readUs / (2.0 * readHalfUs) << "\n";
    std::cout << "write_logged_session_us: " << writeLoggedUs << "\n";
    std::cout << "read_logged_session_us: " << readLoggedUs << "\n";
    if (writeLoggedSimUs > 0.0 && readLoggedSimUs > 0.0)
        std::cout << "session_logged_ratio: " << MedianRatio("write_full_logged", "read_full_logged") << "\n";
    std::cout << "session_ratio: " << MedianRatio("write_full", "read_full") << "\n";
    return 0;
}
