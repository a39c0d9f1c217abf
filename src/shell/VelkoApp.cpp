#include "shell/VelkoApp.h"

#include "common/BaseUtil.h"
#include "repeater/TftpServer.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/RadioIdentity.h"
#include "common/Settings.h"
#include "common/controls/DeferredIconStyle.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiGlobals.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/UiHelpers.h"
#include "common/controls/WheelFocus.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/TreeFile.h"
#include "shell/AboutDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/LinkDialogs.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/RadioPresence.h"
#include "shell/RepeaterNetLink.h"
#include "shell/RepeaterPages.h"
#include "shell/RepeaterSession.h"
#include "common/IniDocument.h"
#include "repeater/RepeaterData.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <new>

std::u16string g_strVersionNumber;
bool g_bAirProtocol = false;
int g_RestartRequested = 0;
std::uint32_t g_BkColor = 0;

namespace {

// The selected model works in one signalling region only and another one is set.
bool FixedRegionDiffers()
{
    const int region = ModelCaps::Of(g_strRadioModel).fixedSignalRegion;
    return region != 0 && g_nSignalRegion != region;
}

constexpr std::uint32_t kDefaultReferenceFrequency = 49950000;

class CProcessLauncher final : public IProgramLauncher
{
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

std::u16string TrimBlanks(const std::u16string& text)
{
    const auto first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string::npos)
        return {};
    const auto last = text.find_last_not_of(u" \t\r\n");
    return text.substr(first, last - first + 1);
}

void UseDefaultsOfSelection()
{
    g_nRadioInfoValue = kDefaultReferenceFrequency;
    g_nRadioInfoFlagA = 0;
    g_nRadioInfoFlagB = 0;
    g_nRadioInfoFlagC = 0;
    if (g_pMachineData != nullptr)
        g_pMachineData->SetDefaults();
    g_CurrentFilePath.clear();
}

} // namespace

CVelkoApp::CVelkoApp() = default;

CVelkoApp::~CVelkoApp()
{
    m_pMainFrame.reset();
    if (m_pOwnedData && g_pMachineData == m_pOwnedData.get())
        g_pMachineData = nullptr;
}

void CVelkoApp::ReadStartupSettings()
{
    InitLanguageOffset();
    g_bAirProtocol = CSettings::FileExists(AppFilePath(u"AirProtocol.txt"));
    CSettings::ReadRadioSelection();
    const std::u16string lastFile = CSettings::ReadIniString(u"file_path", u"file");
    if (!CRadioIdentity::ValidateModelForKind(g_nRadioKind, g_strRadioModel)) {
        // The check puts the kind's default model in place of a selection
        // that does not fit the kind, and forgets the last file. A last file
        // that is still there decides the model itself when it is restored
        // (a repeater configuration the repeater, a radio file its model), so
        // it is kept: a repeater whose sub-type names no radio region would
        // otherwise come back from every restart without its file.
        const std::u16string kept = TrimBlanks(lastFile);
        if (!kept.empty() && CSettings::FileExists(kept))
            CSettings::WriteIniString(u"file_path", u"file", lastFile);
    }
}

void CVelkoApp::RestoreLastConfiguration()
{
    const std::u16string path = TrimBlanks(CSettings::ReadIniString(u"file_path", u"file"));
    g_bConfigModified = false;

    // A repeater configuration as the last file selects the repeater; a radio
    // file does not keep the repeater selected.
    bool repeaterFile = false;
    if (!path.empty()) {
        REPEATER_MODEL_INFO_DATA info{};
        repeaterFile = g_pRepeaterData->ReadModelInfo(info, path);
        if (repeaterFile)
            g_strRadioModel = kRepeaterModelName;
        else if (g_strRadioModel == kRepeaterModelName)
            g_strRadioModel = ModelCaps::StartModel();
    }

    const bool usable = !path.empty() && CSettings::FileExists(path);
    if (g_strRadioModel == kRepeaterModelName) {
        // A file whose names or texts Open would refuse is not taken either:
        // the program starts as with no last file, as for an unusable radio
        // file.
        const bool takeable = usable && repeaterFile && RepeaterFileRefusal(path).empty();
        g_CurrentFilePath = takeable ? path : std::u16string();
        if (g_pMainFrame != nullptr) {
            g_pMainFrame->LoadRepeaterConfig();
            g_pMainFrame->LoadRepeaterModelInfo();
        }
        if (g_pRepeaterIni != nullptr)
            g_pRepeaterIni->modified = 0;
        return;
    }
    if (!usable) {
        if (FixedRegionDiffers())
            g_nSignalRegion = ModelCaps::Of(g_strRadioModel).fixedSignalRegion;
        UseDefaultsOfSelection();
        return;
    }

    const int code = CRadioIdentity::GetFileModelCode(path);
    bool unusableModel = code == 0;
    if (!unusableModel && FixedRegionDiffers()) {
        g_nSignalRegion = ModelCaps::Of(g_strRadioModel).fixedSignalRegion;
        unusableModel = true;
    }
    if (unusableModel) {
        g_strRadioModel = ModelCaps::StartModel();
        UseDefaultsOfSelection();
        return;
    }

    g_CurrentFilePath = path;
    if (g_pMachineData == nullptr || !g_pMachineData->LoadFile(path)) {
        UseDefaultsOfSelection();
        return;
    }
    const RADIO_INFO_BLOCK_DATA& info = g_pMachineData->m_RadioInfo;
    g_dRadioMinRxFreq = info.band_lower;
    g_dRadioMaxRxFreq = info.band_upper;
    g_nSignalRegion = info.signal_region;
    g_nRadioFreqNo = info.band_index;
}

bool CVelkoApp::InitInstance()
{
    TreeFileInit(1024, 1152, 32);

    g_strVersionNumber = std::u16string(kVersionText + 1);
    // Message boxes without a caption of their own carry the version. It is
    // not the toolkit's display name: that would be appended to every title.
    SetAppTitle(QString::fromUtf16(kVersionText));
    g_byCurrentMptSystem = 0;

    if (g_pMachineData == nullptr) {
        // In large pages: the tables are filled right away, and a cold
        // process would otherwise fault on each of their small pages.
        m_pOwnedData = MakeInLargeBlock<CMachineData>();
        if (!m_pOwnedData) {
            ShowFailure(QStringLiteral("Memory is not enough!"));
            return false;
        }
        g_pMachineData = m_pOwnedData.get();
    }

    std::error_code ec;
    g_AppDir = std::filesystem::current_path(ec).u16string();
    // The firmware loader's TFTP trace, kept open for appending while the
    // program runs.
    OpenLoaderLog(g_AppDir + u"/log.txt");

    ReadStartupSettings();
    // The toolkit's own words (message box buttons and the like) follow the
    // interface language.
    InstallToolkitTranslations(g_LangOffset == kLangOffsetChinese);
    // Every window's boxes step by the wheel only while they have the focus.
    InstallWheelFocusRule();
    // The program's own icon on every window (the page windows take it too).
    if (const QIcon icon = AppIcon(); !icon.isNull())
        QApplication::setWindowIcon(icon);
    // F1 opens the help of the window it is pressed in.
    InstallHelpKey();
    // The bars' extension icons are read when first shown, not while the
    // main window is built.
    InstallDeferredStandardIcons();

    std::setlocale(LC_ALL, "");
    g_BkColor = 0xF1F1F1;
    InitUiFont();

    m_pMainFrame = std::make_unique<CMainFrame>();
    // The side bar first: the commands and the repeater pages look it up.
    InstallNavigation(*m_pMainFrame);
    InstallShellCommands(*m_pMainFrame);
    InstallRepeaterPages(*m_pMainFrame);
    InstallRepeaterLink(*m_pMainFrame);
    InstallLinkDialogs(*m_pMainFrame);
    InstallRepeaterSession(*m_pMainFrame);
    InstallRadioPresence(*m_pMainFrame);

    RestoreLastConfiguration();

    m_pMainFrame->RebuildTree();
    m_pMainFrame->RebuildMenu();
    g_ReadNotSaved = false;

    // 1024 x 740 when restored, centred a little above the middle.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        m_pMainFrame->setGeometry((area.width() - 1024) / 2, (area.height() - 740) / 2 - 12, 1024, 740);
    } else {
        m_pMainFrame->resize(1024, 740);
    }
    m_pMainFrame->OnUpdateFilePane();
    m_pMainFrame->SetWindowText();
    m_pMainFrame->showMaximized();
    return true;
}

int CVelkoApp::ExitInstance(int exitCode)
{
    CSettings::WriteRadioSelection();
    CloseLoaderLog();
    if (g_RestartRequested != 0) {
        CProcessLauncher processes;
        IProgramLauncher& launcher = m_pLauncher != nullptr ? *m_pLauncher : processes;
        // The program's own file, by its absolute path: never a program of
        // that name found elsewhere on the search path.
        launcher.StartDetached(QCoreApplication::applicationFilePath(), {});
    }
    return exitCode;
}

int CVelkoApp::Run()
{
    if (!InitInstance())
        return 1;
    const int code = QApplication::exec();
    return ExitInstance(code);
}

void CVelkoApp::OnAppAbout()
{
    CAboutDlg dialog(m_pMainFrame.get());
    dialog.exec();
}
