/*
 * Builds the catalogue of dialog cases that a test can walk through, pairing a dialog class with a
 * function that opens it in a prepared state. The catalogue holds functions, not dialogs: calling
 * one makes a Stage with its radio configuration, texts and silent prompts, then the dialog on top
 * of it, and hands both back behind IOpenDialog. The dialogs read and write program globals, so
 * the stage has to stand before the dialog is made and outlive it. Stages also swap a global text
 * document, so they must go in the reverse order of their making.
 */
#include "dialogs/DialogCatalog.h"

#include "common/Globals.h"
#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/controls/MessageBox.h"
#include "loader/ProgramLoader.h"
#include "model/ChannelTable.h"
#include "pages/channels/AnaChanEditDlg.h"
#include "pages/channels/DigiChanEditDlg.h"
#include "pages/channels/EditorFixture.h"
#include "pages/channels/TrainAnaChanEditDlg.h"
#include "pages/general/CharacterStringDlg.h"
#include "pages/mpt/MptZepSchemeFrm.h"
#include "pages/mpt/ZepDailSchemeSettingDlg.h"
#include "common/controls/SubEdit.h"
#include "radiolink/CVBTDlg.h"
#include "radiolink/CommProgress.h"
#include "radiolink/FileLoadDlg.h"
#include "radiolink/MulProgramDlg.h"
#include "radiolink/PasInputDlg.h"
#include "radiolink/RWDlg.h"
#include "radiolink/RadioModelDlg.h"
#include "radiolink/RadioComm.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/MsgDlg.h"
#include "shell/SaveAssistDlg.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedPrompts.h"
#include "tuning/RepeaterTest.h"
#include "tuning/Test1Dlg.h"
#include "tuning/TestModeDlg.h"
#include "tuning/TunningGridDlg.h"
#include "tuning/TunningGridDlgRepeater.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace dialog_test {

namespace {

namespace fs = std::filesystem;
using channel_test::RadioChoice;

// The program folder (the language files, marker files on request), the
// keyed texts of the repeater and loader, a configuration of the radio
// chosen and prompts that answer nothing (a box a dialog raises while it
// opens is closed without a choice).
class Stage
{
public:
    explicit Stage(const RadioChoice& radio = {}, std::vector<const char*> markers = {}) : m_Config(radio)
    {
        // Set before the rest of the setup, so that a box raised while the stage or the dialog
        // comes up cannot wait for an answer.
        m_Prompts.DismissUnscripted();
        // Start from an empty channel table: the rows a case sees are those its own fill function
        // puts there.
        m_Config.ClearChannels();
        for (const char* marker : markers)
            m_App.AddMarker(marker);
        // Kept so that the destructor can put it back. The order matters: loading first would lose
        // the only pointer to the earlier document.
        m_SavedKeyed = g_LangTextDoc;
        g_LangTextDoc = LoadIniFile((fs::path(RADIO_RESOURCES_DIR) / "language" / "lang_en.txt").u16string());
    }
    ~Stage()
    {
        // The load may have left null, and then there is nothing to free. Otherwise the content is
        // released first and the structure itself after it. The earlier document is restored in
        // both cases, so code that runs after this stage never meets a dangling pointer.
        if (g_LangTextDoc != nullptr) {
            FreeIniDocument(g_LangTextDoc);
            delete g_LangTextDoc;
        }
        g_LangTextDoc = m_SavedKeyed;
    }
    // A copy would free the same text document a second time and restore the saved pointer twice.
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    channel_test::ConfigScope& Config() { return m_Config; }
    fs::path Folder() const { return fs::path(m_App.Dir().Wide()); }

private:
    // The order of these members counts: the program folder is made first and destroyed last, so
    // the configuration and the prompts live entirely within its lifetime.
    editor_test::AppDirScope m_App;
    channel_test::ConfigScope m_Config;
    ScriptedPrompts m_Prompts;
    INI_DOCUMENT_DATA* m_SavedKeyed = nullptr;
};

// A dialog of type D made by make once the stage stands.
template <typename D>
class Opened : public IOpenDialog
{
public:
    // The make function receives the finished stage and returns a unique_ptr to the dialog. It
    // runs in the constructor body, after the stage has set the radio and added the marker files,
    // so a dialog that looks at them in its own constructor finds them in place.
    template <typename Make>
    Opened(const RadioChoice& radio, std::vector<const char*> markers, Make make)
        : m_Stage(std::make_unique<Stage>(radio, std::move(markers)))
    {
        m_Dialog = make(*m_Stage);
    }
    ~Opened() override
    {
        // The dialog goes first because its destructor may still use the configuration or the
        // simulated radio, and the stage goes last because it restores the globals under both.
        m_Dialog.reset();
        m_Sim.reset();
        m_Stage.reset();
    }
    QDialog* Dialog() override { return m_Dialog.get(); }
    // Without an outcome function the result is an empty text, so two runs of such a case compare
    // equal.
    std::string Outcome() override { return m_Outcome ? m_Outcome() : std::string(); }

    std::unique_ptr<Stage> m_Stage;
    std::unique_ptr<CScopedRadioSimulator> m_Sim;
    std::unique_ptr<D> m_Dialog;
    // Set by the opener after construction where the dialog has a result worth comparing. It is a
    // plain function on purpose: the result may lie in globals and not in the dialog.
    std::function<std::string()> m_Outcome;
};

// Turns the arguments of an Opened into a function that can be called any number of times. The
// radio, the markers and the make function are held by value, and each call passes them on as
// copies, so every call gives a new stage and a new dialog. The markers are bare pointers and have
// to outlive the function, which string literals do.
template <typename D, typename Make>
std::function<std::unique_ptr<IOpenDialog>()> Opener(RadioChoice radio, std::vector<const char*> markers, Make make)
{
    return [radio, markers, make] { return std::make_unique<Opened<D>>(radio, markers, make); };
}

// The channel table and the modified flag, as a row editor leaves them.
std::string ChannelTableOutcome()
{
    // Condenses the whole channel table to one number, so that a test can tell whether a dialog
    // changed a record without knowing the fields. Bytes are mixed in by xor and a multiplication
    // that wraps at 64 bits. Both steps can be undone, so two tables that differ in a single byte
    // never give the same number; with more differences a clash is only very unlikely.
    std::ostringstream out;
    // Read as unsigned bytes: a signed char above 127 would be sign-extended in the xor and
    // disturb the upper bits of the hash.
    const auto* bytes = reinterpret_cast<const unsigned char*>(g_pMachineData->m_Channels);
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < sizeof(g_pMachineData->m_Channels); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    // The modified flag is part of the text, so a dialog that marks the configuration as modified
    // without changing a channel still shows up as a difference.
    out << "channels " << hash << " modified " << g_bConfigModified;
    return out.str();
}

// A row editor of a list on its first row: the list owner lives with it.
template <typename D>
class OpenedEditor : public IOpenDialog
{
public:
    // The fill function puts the rows in before the editor exists, since the editor opens on row 1
    // and needs a channel there. The owner is a direct member and so outlives the dialog that
    // keeps a pointer to it.
    OpenedEditor(const RadioChoice& radio, ChannelTable::Kind kind, const std::function<void(Stage&)>& fill)
        : m_Stage(std::make_unique<Stage>(radio)), m_Owner(kind)
    {
        fill(*m_Stage);
        m_Dialog = std::make_unique<D>(&m_Owner);
        m_Dialog->Open(1);
        // Taken after Open, so whatever opening itself does to the table or the modified flag
        // belongs to the starting state and is not mistaken for an edit.
        m_Opened = ChannelTableOutcome();
    }
    // An edit the user makes and does not store: a name typed, the focus
    // still in its box.
    void TypeEdits() override
    {
        // An editor without a name box is left as it is, and the call then types nothing.
        if (auto* name = m_Dialog->template Ctl<QLineEdit>(ChanEdit::kIdName)) {
            name->setFocus(Qt::MouseFocusReason);
            // The typed text replaces the present name. Without the selection it would be inserted
            // into it, and a length limit on the box could swallow it.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Never stored"));
        }
    }
    // Compares the text of the table and the flag with the one taken at opening. After TypeEdits
    // and a way out that stores nothing, the two must be equal.
    bool RecordsAsOpened() override { return ChannelTableOutcome() == m_Opened; }
    ~OpenedEditor() override
    {
        // The stage is released here and the owner only after this body, so the dialog has to go
        // before both.
        m_Dialog.reset();
        m_Stage.reset();
    }
    QDialog* Dialog() override { return m_Dialog.get(); }
    std::string Outcome() override
    {
        // The count tells a store that wrote back identical bytes from no store at all, which the
        // hash alone cannot do.
        return ChannelTableOutcome() + " stored " + std::to_string(m_Owner.stored.size());
    }

private:
    std::unique_ptr<Stage> m_Stage;
    editor_test::FakeListOwner m_Owner;
    std::unique_ptr<D> m_Dialog;
    std::string m_Opened;  // the channel table as the editor opened
};

// The counterpart of Opener for row editors. The fill function is held by value and run again on
// each call, so edits made in one opened editor do not reach the next.
template <typename D>
std::function<std::unique_ptr<IOpenDialog>()> EditorOpener(RadioChoice radio, ChannelTable::Kind kind,
                                                           std::function<void(Stage&)> fill)
{
    return [radio, kind, fill] { return std::make_unique<OpenedEditor<D>>(radio, kind, fill); };
}

// Row 1 is the one the editor opens on. Its two frequencies differ while those of row 2 are equal,
// so both situations are in the table.
void TwoAnalogChannels(Stage& s)
{
    s.Config().PutAnalog(1, u"Alpha", 150.0, 151.0);
    s.Config().PutAnalog(2, u"Bravo", 152.0, 152.0);
}

void TwoDigitalChannels(Stage& s)
{
    s.Config().PutDigital(1, u"Delta", 160.0, 161.0);
    s.Config().PutDigital(2, u"Echo", 162.0, 162.0);
}

void TwoRailwayChannels(Stage& s)
{
    // The channel is first put in as an ordinary analog one, then marked as railway through the
    // returned reference, and only then given its railway data. Channel numbers start at 1 here,
    // so the loop fills row 1 with "Rail" and row 2 with "Yard".
    for (int n = 1; n <= 2; ++n) {
        CHANNEL_DATA& ch = s.Config().PutAnalog(n, n == 1 ? u"Rail" : u"Yard", 150.0, 150.0);
        ch.railway = 1;
        ChannelTable::InitNewTrainChannel(*g_pMachineData, n);
    }
}

// A message box or chooser of the Qt implementation, as it is shown.
template <typename D>
class OpenedQt : public IOpenDialog
{
public:
    // Uses a stage with the default radio and no marker files. There is no destructor to write:
    // members are destroyed in reverse order, so the dialog goes before the stage.
    explicit OpenedQt(std::function<std::unique_ptr<D>()> make) : m_Stage(std::make_unique<Stage>())
    {
        m_Dialog = make();
    }
    QDialog* Dialog() override { return m_Dialog.get(); }
    std::string Outcome() override
    {
        // Chosen at compile time, because a file dialog has no clickedButton and the other branch
        // would not compile for it. The button is given as its Qt number: Yes reads "button
        // 16384", and a box closed with no button clicked reads "button 0".
        if constexpr (std::is_same_v<D, QMessageBox>)
            return "button " + std::to_string(static_cast<int>(m_Dialog->standardButton(m_Dialog->clickedButton())));
        else
            return "files " + m_Dialog->selectedFiles().join(QLatin1Char('|')).toStdString();
    }

private:
    std::unique_ptr<Stage> m_Stage;
    std::unique_ptr<D> m_Dialog;
};

// The type D cannot be deduced from a lambda, so callers name it, as in QtOpener<QMessageBox>. The
// box itself is made on each call, not when the catalogue is built.
template <typename D>
std::function<std::unique_ptr<IOpenDialog>()> QtOpener(std::function<std::unique_ptr<D>()> make)
{
    return [make] { return std::make_unique<OpenedQt<D>>(make); };
}

PromptMessage Message(PromptButtons buttons, QString text)
{
    // The caption and the warning icon are the same for every box made here, so the message box
    // cases differ only in their buttons and text.
    PromptMessage m;
    m.text = std::move(text);
    m.caption = QStringLiteral("Velko_V2.53");
    m.buttons = buttons;
    m.icon = PromptIcon::Warning;
    return m;
}

// A report of many lines, as a file check or an import gives one.
QString LongReport()
{
    // Gives 40 numbered lines with 39 line breaks and none at the end, enough to show how a
    // message box copes with a text much taller than usual.
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Line %1 of the file: the cell \"Channel Name\" holds a name that is already used.").arg(i);
    return lines.join(QLatin1Char('\n'));
}

const RadioChoice kDmr{u"QV465", 4, 4, 400.0, 470.0};
// Differs from kDmr only in the third value, 2 instead of 4. The analog channel editor is
// catalogued with both, once for the 5-tone region and once for the MDC1200 region.
const RadioChoice kDmrRegion2{u"QV465", 4, 2, 400.0, 470.0};
// Differs from kDmr only in the second value, 20 instead of 4, which is the difference between the
// PDT and the DMR case of the digital channel editor.
const RadioChoice kPdt{u"QV465", 20, 4, 400.0, 470.0};
const RadioChoice kMobile{u"QV005", 4, 4, 136.0, 174.0};
const RadioChoice kRailway{u"QV435", 0, 2, 136.0, 174.0};
// The model and band of kMobile with the second value of kPdt; the dial scheme dialog is opened on
// this one.
const RadioChoice kMptTrunking{u"QV005", 20, 4, 136.0, 174.0};
const RadioChoice kRepeater{u"ECX6585", 0, 4, 400.0, 470.0};

// The read/write dialog in a direction, on the radio chosen.
std::function<std::unique_ptr<IOpenDialog>()> ReadWrite(RadioChoice radio, int direction,
                                                        std::vector<const char*> markers = {})
{
    // The direction is captured by value, since the function runs long after this call has
    // returned. It is set before the dialog is handed out, so nobody sees the dialog without a
    // direction.
    return Opener<CRWDlg>(radio, markers, [direction](Stage&) {
        auto dlg = std::make_unique<CRWDlg>();
        dlg->SetDirection(direction);
        return dlg;
    });
}

// One dialog class serves all the download cases, and the mode alone tells them apart. The radio
// is kDmr unless the caller names another, as the alarm tone case does with kRailway.
std::function<std::unique_ptr<IOpenDialog>()> FileLoad(int mode, RadioChoice radio = kDmr)
{
    return Opener<CFileLoadDlg>(radio, {}, [mode](Stage&) {
        auto dlg = std::make_unique<CFileLoadDlg>();
        dlg->SetMode(mode);
        return dlg;
    });
}

// The test mode dialog opened on a simulated radio, on its normal page or
// its alignment page.
class OpenedTestMode : public IOpenDialog
{
public:
    explicit OpenedTestMode(bool alignment) : m_Stage(std::make_unique<Stage>(kDmr))
    {
        // The earlier value is already saved, because m_bPresent takes it in its initializer
        // before this body runs.
        g_RadioPresent = true;
        // The simulator has to be in place before Start, which talks to the radio.
        m_Sim = std::make_unique<CScopedRadioSimulator>("/dev/sdb", 0);
        m_Dialog = std::make_unique<CTestModeDlg>();
        m_bStarted = m_Dialog->Start();
        if (alignment)
            if (auto* b = m_Dialog->findChild<QAbstractButton*>(QString::number(CTestModeDlg::kIdAlignment)))
                b->click();
        // Forgets the requests sent while the dialog opened and changed page, so that Outcome
        // counts only what is sent from here on.
        m_Sim->Radio().ClearRecord();
    }
    ~OpenedTestMode() override
    {
        // The dialog goes first so that it can still reach its radio; the device is then closed
        // while the simulator behind it exists, and only after that is the simulator removed. The
        // flag returns to its earlier value, so later cases do not believe that a radio is
        // connected.
        m_Dialog.reset();
        CloseRadioDevice();
        m_Sim.reset();
        g_RadioPresent = m_bPresent;
        m_Stage.reset();
    }
    // A dialog that failed to start is reported as null, so a caller has to check the result
    // before it uses it.
    QDialog* Dialog() override { return m_bStarted ? m_Dialog.get() : nullptr; }
    std::string Outcome() override { return "sent " + std::to_string(m_Sim->Radio().Requests().size()); }

private:
    // Declared first, so the flag is read before the stage or the constructor body can change it.
    bool m_bPresent = g_RadioPresent;
    std::unique_ptr<Stage> m_Stage;
    std::unique_ptr<CScopedRadioSimulator> m_Sim;
    std::unique_ptr<CTestModeDlg> m_Dialog;
    bool m_bStarted = false;
};

// The dial scheme settings of the MPT1327 "Zep" page, over an open page.
class OpenedZepScheme : public IOpenDialog
{
public:
    OpenedZepScheme() : m_Stage(std::make_unique<Stage>(kMptTrunking))
    {
        // The dialog works on the page it is given, so the page is made and filled first, and the
        // destructor removes them the other way round.
        m_Page = std::make_unique<CMptZepSchemeFrm>();
        m_Page->InitialUpdate();
        m_Dialog = std::make_unique<CZepDailSchemeSettingDlg>(m_Page.get());
        // Taken once the page and the dialog are both up, so numbering that the page itself sets
        // while it loads does not count as a change.
        m_Opened = Numbering();
    }
    // Parts typed and not applied, the focus still in the last box.
    void TypeEdits() override
    {
        // Moving on takes the focus from the part before, so the first two boxes have lost the
        // focus after typing while the third still holds it. Both ways of leaving an entry
        // unapplied are covered.
        for (int part = 0; part < 3; ++part) {
            CSubEdit* edit = m_Dialog->Edit(part);
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("1"));
        }
    }
    bool RecordsAsOpened() override { return Numbering() == m_Opened; }
    ~OpenedZepScheme() override
    {
        m_Dialog.reset();
        m_Page.reset();
        m_Stage.reset();
    }
    QDialog* Dialog() override { return m_Dialog.get(); }

private:
    // The MPT1327 numbering the dialog applies its scheme to, as bytes.
    static std::string Numbering()
    {
        const auto* bytes = reinterpret_cast<const char*>(&g_pMachineData->m_MptWork);
        // Built from a start and an end pointer, not as a C string, so zero bytes inside the data
        // are kept and compared too.
        return std::string(bytes, bytes + sizeof g_pMachineData->m_MptWork);
    }

    std::unique_ptr<Stage> m_Stage;
    std::unique_ptr<CMptZepSchemeFrm> m_Page;
    std::unique_ptr<CZepDailSchemeSettingDlg> m_Dialog;
    std::string m_Opened;
};

std::function<std::unique_ptr<IOpenDialog>()> Loader(std::vector<const char*> markers)
{
    return Opener<CProgramLoader>(kRepeater, markers, [](Stage&) {
        // Starts from the program's own settings and then replaces those that depend on the
        // machine, so that the loader looks the same on any computer.
        LOADER_OPTIONS_DATA options = LOADER_OPTIONS_DATA::FromProgramSettings();
        // Port 0 asks the system for any free port, so the case needs no special rights and does
        // not collide with a server that is already running.
        options.tftpPort = 0;
        options.tftpLoopbackOnly = true;
        // A fixed address list and a link that is always down replace the state of the real
        // network cards, which would change what the dialog shows.
        options.localAddresses = [] { return QStringList{QStringLiteral("10.1.1.5")}; };
        options.linkConnected = [] { return false; };
        return std::make_unique<CProgramLoader>(nullptr, options);
    });
}

// The configuration file chooser of a kind, as the file commands ask it.
std::function<std::unique_ptr<IOpenDialog>()> FileChooser(ChooserKind kind)
{
    return QtOpener<QFileDialog>([kind] {
        FileChoice c;
        c.caption = QStringLiteral("Configuration");
        c.filter = QStringLiteral("Configuration files (*.dat)");
        c.defaultSuffix = QStringLiteral("dat");
        return MakeFileChooser(c, kind);
    });
}

std::vector<DIALOG_CASE> MakeCases()
{
    using K = ChannelTable::Kind;
    // Values left out at the end of a case take the defaults of DIALOG_CASE. The last flag is true
    // just for the cases opened as OpenedEditor or OpenedZepScheme, the two classes here that
    // override TypeEdits and RecordsAsOpened; a new case that sets it needs an opener with both.
    std::vector<DIALOG_CASE> cases = {
        {"analog channel editor, 5-tone region", "CAnaChanEditDlg",
         EditorOpener<CAnaChanEditDlg>(kDmr, K::Analog, TwoAnalogChannels), WayOut::CloseBox, 0, false, true},
        {"analog channel editor, MDC1200 region", "CAnaChanEditDlg",
         EditorOpener<CAnaChanEditDlg>(kDmrRegion2, K::Analog, TwoAnalogChannels), WayOut::CloseBox, 0, false, true},
        {"analog channel editor, mobile", "CAnaChanEditDlg",
         EditorOpener<CAnaChanEditDlg>(kMobile, K::Analog, TwoAnalogChannels), WayOut::CloseBox, 0, false, true},
        {"digital channel editor, DMR", "CDigiChanEditDlg",
         EditorOpener<CDigiChanEditDlg>(kDmr, K::Digital, TwoDigitalChannels), WayOut::CloseBox, 0, false, true},
        {"digital channel editor, PDT", "CDigiChanEditDlg",
         EditorOpener<CDigiChanEditDlg>(kPdt, K::Digital, TwoDigitalChannels), WayOut::CloseBox, 0, false, true},
        {"railway channel editor", "CTrainAnaChanEditDlg",
         EditorOpener<CTrainAnaChanEditDlg>(kRailway, K::Analog, TwoRailwayChannels), WayOut::CloseBox, 0, false, true},
        {"model dialog", "CRadioModelDlg",
         Opener<CRadioModelDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CRadioModelDlg>(); })},
        {"read dialog", "CRWDlg", ReadWrite(kDmr, CRWDlg::kRead)},
        {"write dialog", "CRWDlg", ReadWrite(kDmr, CRWDlg::kWrite)},
        {"write dialog with the traffic log", "CRWDlg",
         ReadWrite(kDmr, CRWDlg::kWrite, {"communication.txt", "supermode.txt"})},
        {"repeater read dialog", "CRWDlg", ReadWrite(kRepeater, CRWDlg::kRead)},
        {"repeater write dialog", "CRWDlg", ReadWrite(kRepeater, CRWDlg::kWrite)},
        {"password prompt", "CPasInputDlg",
         [] {
             // Made by hand and not through Opener, because the outcome function has to be
             // attached to the finished object, which Opener gives no chance to do.
             auto opened = std::make_unique<Opened<CPasInputDlg>>(kDmr, std::vector<const char*>{}, [](Stage&) {
                 // Set before the dialog is made, so the prompt text is there whether the dialog
                 // reads it in its constructor or later.
                 g_PasswordPromptText = u"Password";
                 return std::make_unique<CPasInputDlg>();
             });
             opened->m_Outcome = [] {
                 // The result lies in globals, so it can be read without the dialog. Only the
                 // length of the password goes into the text: a cancelled prompt must leave both
                 // numbers as they were.
                 return "entered " + std::to_string(g_PasswordEntered) + " kept " + std::to_string(g_RadioPassword.size());
             };
             return opened;
         },
         WayOut::CancelButton, CPasInputDlg::IDC_CANCEL},
        {"transfer progress with its text", "CCommProgress",
         Opener<CCommProgress>(kDmr, {}, [](Stage&) {
             return std::make_unique<CCommProgress>(nullptr, 0, 100, 1, QStringLiteral("Writing the configuration"));
         }),
         WayOut::None},
        {"transfer progress", "CCommProgress",
         Opener<CCommProgress>(kDmr, {}, [](Stage&) {
             return std::make_unique<CCommProgress>(nullptr, 0, 100, 0, QString());
         }),
         WayOut::None},
        {"firmware download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_FIRMWARE)},
        {"language download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_LANGUAGE)},
        {"power-on picture download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_PICTURE)},
        {"MPT1327 data download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_MPT)},
        {"string table download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_STRINGS)},
        {"alarm tone download", "CFileLoadDlg", FileLoad(CFileLoadDlg::DOWNLOAD_MODE_ALARM_TONE, kRailway)},
        {"batch firmware download", "CMulProgramDlg",
         Opener<CMulProgramDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CMulProgramDlg>(); })},
        {"voice prompt tool", "CCVBTDlg",
         Opener<CCVBTDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CCVBTDlg>(); })},
        {"test mode, normal page", "CTestModeDlg", [] { return std::make_unique<OpenedTestMode>(false); }},
        {"test mode, alignment page", "CTestModeDlg", [] { return std::make_unique<OpenedTestMode>(true); }},
        {"tuning table", "CTunningGridDlg",
         Opener<CTunningGridDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CTunningGridDlg>(); })},
        {"repeater tuning table", "CRepeaterTunningGridDlg",
         Opener<CRepeaterTunningGridDlg>(kRepeater, {}, [](Stage&) { return std::make_unique<CRepeaterTunningGridDlg>(); })},
        {"developer test", "CTest1Dlg",
         Opener<CTest1Dlg>(kDmr, {}, [](Stage&) { return std::make_unique<CTest1Dlg>(); }), WayOut::Itself},
        {"repeater test", "CRepeaterTest",
         Opener<CRepeaterTest>(kRepeater, {}, [](Stage&) { return std::make_unique<CRepeaterTest>(); })},
        {"firmware loader", "CProgramLoader", Loader({})},
        {"firmware loader, every step", "CProgramLoader", Loader({"supermode.txt"})},
        {"MPT1327 dial scheme settings", "CZepDailSchemeSettingDlg", [] { return std::make_unique<OpenedZepScheme>(); },
         WayOut::CloseBox, 0, false, true},
        {"character string table", "CCharacterStringDlg",
         Opener<CCharacterStringDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CCharacterStringDlg>(); })},
        {"one-line message", "CMsgDlg",
         Opener<CMsgDlg>(kDmr, {}, [](Stage&) {
             auto dlg = std::make_unique<CMsgDlg>();
             // The text is set on the member before the dialog is handed out, so it is in place by
             // the time the dialog is shown.
             dlg->m_strMessage = QStringLiteral("Write finished");
             return dlg;
         })},
        {"About box", "CAboutDlg", Opener<CAboutDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CAboutDlg>(); })},
        {"save assist", "CSaveAssistDlg",
         Opener<CSaveAssistDlg>(kDmr, {}, [](Stage&) { return std::make_unique<CSaveAssistDlg>(); }), WayOut::CloseBox,
         0, true},
        {"message box, OK", "QMessageBox",
         QtOpener<QMessageBox>([] { return MakeMessageBox(Message(PromptButtons::Ok, QStringLiteral("Saved."))); })},
        {"message box, Yes / No", "QMessageBox",
         QtOpener<QMessageBox>(
             [] { return MakeMessageBox(Message(PromptButtons::YesNo, QStringLiteral("Save the changes?"))); })},
        {"message box, Yes / No / Cancel", "QMessageBox",
         QtOpener<QMessageBox>(
             [] { return MakeMessageBox(Message(PromptButtons::YesNoCancel, QStringLiteral("Save the changes?"))); })},
        {"message box, a long report", "QMessageBox",
         QtOpener<QMessageBox>([] { return MakeMessageBox(Message(PromptButtons::Ok, LongReport())); })},
        {"file chooser, open", "QFileDialog", FileChooser(ChooserKind::OpenFile)},
        {"file chooser, save", "QFileDialog", FileChooser(ChooserKind::SaveFile)},
        {"folder chooser", "QFileDialog",
         QtOpener<QFileDialog>([] {
             FolderChoice c;
             c.caption = QStringLiteral("Folder");
             return MakeFolderChooser(c);
         })},
    };
    return cases;
}

} // namespace

const std::vector<DIALOG_CASE>& DialogCases()
{
    // Built on the first call and kept until the program ends, so the reference and the cases in
    // it stay valid for callers. Building it opens no dialog; that happens when the function in a
    // case is called.
    static const std::vector<DIALOG_CASE> cases = MakeCases();
    return cases;
}

std::vector<std::string> CataloguedClasses()
{
    std::vector<std::string> names;
    // Several cases share a class, such as the three analog channel editors that all give
    // CAnaChanEditDlg, so a name is added only if it is not in the list yet. The names keep the
    // order of their first appearance, which a set would not.
    for (const DIALOG_CASE& c : DialogCases())
        if (std::find(names.begin(), names.end(), c.className) == names.end())
            names.push_back(c.className);
    return names;
}

} // namespace dialog_test
