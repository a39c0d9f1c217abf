// The radio language, character string, miscellaneous and password pages,
// driven through their controls.
#include "shell/NavFixture.h"

#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "model/ModelChanges.h"
#include "pages/general/CharacterStringDlg.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/PageCatalog.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallFileSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr char16_t (GENERAL_SETTINGS_DATA::*kPasswordFields[4])[9] = {
    &GENERAL_SETTINGS_DATA::password1, &GENERAL_SETTINGS_DATA::password2, &GENERAL_SETTINGS_DATA::password3,
    &GENERAL_SETTINGS_DATA::password4};

class GeneralPages2Test : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        Select(u"QV005", 4);
        g_nRadioFreqNo = 0;
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        g_byRadioLanguage = m_SavedLanguage;
        g_nRadioFreqNo = m_SavedBand;
        NavProgramFolderTest::TearDown();
    }
    GENERAL_SETTINGS_DATA& General() { return m_Data->m_GeneralSettings; }

    template <typename P>
    P& Open()
    {
        auto page = std::make_unique<P>();
        P& ref = *page;
        m_Page = std::move(page);
        m_Page->InitialUpdate();
        return ref;
    }
    template <typename T>
    T* Ctl(int id) const
    {
        T* control = Form::Ctl<T>(m_Page.get(), id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    bool Shown(int id) const { return Ctl<QWidget>(id)->isVisibleTo(m_Page.get()); }
    void TypeAndLeave(int id, const QString& text)
    {
        auto* edit = Ctl<QLineEdit>(id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Writes the program folder's reference strings: UTF-16LE with its mark.
    void WriteReference(const std::u16string& text, const std::string& name = "CharacterString.csv")
    {
        std::ofstream out(m_Dir / name, std::ios::binary);
        out.write("\xFF\xFE", 2);
        for (char16_t c : text) {
            const char bytes[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
            out.write(bytes, 2);
        }
    }
    static std::u16string Numbered(int count, const char* length = "8")
    {
        std::u16string text;
        for (int i = 1; i <= count; ++i) {
            const std::string line = "Ref" + std::to_string(i) + "\t" + length + "\n";
            text.append(line.begin(), line.end());
        }
        return text;
    }
    std::string FileBytes(const std::string& name) const
    {
        std::ifstream in(m_Dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Utf16Bytes(const std::u16string& text)
    {
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return bytes;
    }
    void PlaceContact(int slot, std::uint16_t number, const char16_t* name)
    {
        DIGITAL_CONTACT_DATA& c = m_Data->m_DigitalContacts[slot];
        std::memset(c.name, 0, sizeof c.name);
        std::char_traits<char16_t>::copy(c.name, name, std::char_traits<char16_t>::length(name));
        c.entry_number = number;
    }
    void ClearContactsAndStatus()
    {
        for (DIGITAL_CONTACT_DATA& c : m_Data->m_DigitalContacts)
            c.entry_number = 0xFFFF;
        for (std::uint16_t& n : m_Data->m_DmrStatusNumbers)
            n = 0xFFFF;
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CGeneralPage> m_Page;
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
    std::uint8_t m_SavedLanguage = g_byRadioLanguage;
    int m_SavedBand = g_nRadioFreqNo;
};

// ---- Radio language ----

TEST_F(GeneralPages2Test, LanguageListByModelAndAChoiceGoesToBothPlaces)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        int count;
    };
    for (const Case& c : {Case{u"QV435", 4, 2}, Case{u"QV005", 18, 2}}) {
        SCOPED_TRACE(c.subType);
        Select(c.model, c.subType);
        g_byRadioLanguage = 5;
        m_Data->m_RadioInfo.radio_language = 5;
        g_bConfigModified = false;
        Open<CGenLanguageFrm>();
        auto* list = Ctl<QComboBox>(CGenLanguageFrm::kIdLanguage);
        ASSERT_EQ(list->count(), c.count);
        EXPECT_EQ(list->itemData(1).toInt(), 1);
        EXPECT_EQ(list->currentIndex(), 0);
        // A code the model's list cannot show is written by a visit as the
        // entry shown, with the modified flag; a second visit changes nothing.
        m_Page->PageActivated();
        m_Page->PageDeactivated();
        m_Page->close();
        EXPECT_EQ(g_byRadioLanguage, 0);
        EXPECT_EQ(m_Data->m_RadioInfo.radio_language, 0);
        EXPECT_TRUE(g_bConfigModified);
        g_bConfigModified = false;
        Open<CGenLanguageFrm>();
        m_Page->PageActivated();
        m_Page->PageDeactivated();
        m_Page->close();
        EXPECT_EQ(g_byRadioLanguage, 0);
        EXPECT_EQ(m_Data->m_RadioInfo.radio_language, 0);
        EXPECT_FALSE(g_bConfigModified);
    }

    Select(u"QV005", 4);
    g_byRadioLanguage = 0;
    m_Data->m_RadioInfo.radio_language = 1; // the record's byte may lag behind
    g_bConfigModified = false;
    Open<CGenLanguageFrm>();
    auto* list = Ctl<QComboBox>(CGenLanguageFrm::kIdLanguage);
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), Text(TextId::LanguageCode0));
    EXPECT_EQ(list->itemText(8), Text(TextId::LanguageCode8));
    m_Page->PageDeactivated();
    EXPECT_EQ(m_Data->m_RadioInfo.radio_language, 1); // nothing chosen, nothing written
    list->setCurrentIndex(8);
    m_Page->close();
    EXPECT_EQ(g_byRadioLanguage, 8);
    EXPECT_EQ(m_Data->m_RadioInfo.radio_language, 8);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(GeneralPages2Test, CharacterStringButtonRunsTheDialogAndKeepsTheChoice)
{
    WriteReference(Numbered(3));
    g_byRadioLanguage = 3;
    Open<CGenLanguageFrm>();
    int runs = 0;
    const auto previous = CGenLanguageFrm::SetDialogRunner([&](CCharacterStringDlg& dialog) {
        ++runs;
        EXPECT_EQ(dialog.Grid()->Rows(), 4);
        dialog.reject();
    });
    Ctl<QPushButton>(CGenLanguageFrm::kIdCharacterString)->click();
    CGenLanguageFrm::SetDialogRunner(previous);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ComboGetSelData(Ctl<QComboBox>(CGenLanguageFrm::kIdLanguage)), 3);
    m_Page->close();
    EXPECT_EQ(g_byRadioLanguage, 3);
    EXPECT_FALSE(g_bConfigModified);
}

// ---- Character strings ----

TEST_F(GeneralPages2Test, CharacterStringsLoadingSkipsRowsAndLimitsTheEditor)
{
    // 470 lines: four rows are never shown; grid row 20 holds reference row 21.
    WriteReference(Numbered(470));
    {
        CCharacterStringDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), Text(TextId::CharStringButton));
        // Its help topic has its page in both books.
        const std::u16string topic = HelpTopicOfClass("CCharacterStringDlg");
        EXPECT_EQ(topic, u"character_strings.htm");
        for (const char* book : {"HelpEn", "HelpCn"})
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RADIO_RESOURCES_DIR) / "help" / book /
                                                "character_strings.htm"))
                << book;
        CMSHFlexGrid* grid = dialog.Grid();
        ASSERT_EQ(grid->Rows(), 467);
        EXPECT_EQ(grid->TextMatrix(20, 1), QStringLiteral("Ref21"));
        EXPECT_EQ(grid->TextMatrix(20, 0), QStringLiteral("20"));
        EXPECT_EQ(grid->TextMatrix(466, 1), QStringLiteral("Ref470"));
        EXPECT_EQ(grid->TextMatrix(0, 1), Text(TextId::CharStringReference));
        EXPECT_EQ(grid->TextMatrix(5, 2), QString());
        // The wheel moves the grid one row per notch.
        dialog.resize(400, 300);
        dialog.show();
        const int top = grid->TopRow();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        EXPECT_EQ(grid->TopRow(), top + 1);
    }
    // An empty line ends the list; lengths 8, 0 and none.
    WriteReference(u"Eight\t8\nZero\t0\nNone\n\nAfter\t5\n");
    CCharacterStringDlg dialog;
    dialog.show();
    ASSERT_EQ(dialog.Grid()->Rows(), 4);
    auto* editor = Form::Ctl<CSubEdit>(&dialog, CCharacterStringDlg::kIdEditor);
    ASSERT_NE(editor, nullptr);
    const int limits[] = {8, 30, 30};
    for (int row = 1; row <= 3; ++row) {
        dialog.OnGridClick(row, 2);
        EXPECT_TRUE(editor->isVisible()) << row;
        EXPECT_EQ(editor->maxLength(), limits[row - 1]) << row;
    }
    // A click on a reference cell hides the editor.
    dialog.OnGridClick(2, 1);
    EXPECT_FALSE(editor->isVisible());

    // Typed beyond the length, pasted TAB and line breaks: none of it enters.
    dialog.OnGridClick(1, 2);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(editor->text(), QStringLiteral("ABCDEFGH"));
    editor->clear();
    editor->InsertFiltered(QStringLiteral("a\tb\r\nc"));
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
    ASSERT_TRUE(dialog.Editors()->CommitOpen());
    EXPECT_EQ(dialog.Grid()->TextMatrix(1, 2), QStringLiteral("abc"));
}

TEST_F(GeneralPages2Test, CharacterStringsSaveWritesTheFileAndReopenRestoresIt)
{
    WriteReference(u"On\t8\nOff\t0\nLow\t5\n");
    ScriptedPrompts prompts;
    const QString first = QString::fromStdString((m_Dir / "first.csv").string());
    {
        CCharacterStringDlg dialog;
        // Save without typing, to a new file name.
        prompts.AnswerFile(first);
        Form::Ctl<QPushButton>(&dialog, CCharacterStringDlg::kIdSave)->click();
        EXPECT_EQ(FileBytes("first.csv"), Utf16Bytes(u"On\tOn\t8\nOff\tOff\t30\nLow\tLow\t5\n"));
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::FileSavedMessage)});
        EXPECT_EQ(prompts.Questions().front().kind, ScriptedPrompts::Kind::SaveFile);

        // Replacements, one of blanks only, saved over the file.
        dialog.Grid()->SetTextMatrix(1, 2, QStringLiteral("Ein"));
        dialog.Grid()->SetTextMatrix(2, 2, QStringLiteral("   "));
        dialog.Grid()->SetTextMatrix(3, 2, QStringLiteral("Tief"));
        prompts.AnswerFile(first);
        dialog.OnSave();
        EXPECT_EQ(FileBytes("first.csv"), Utf16Bytes(u"On\tEin\t8\nOff\tOff\t30\nLow\tTief\t5\n"));
    }

    // Reopened by row number; a second, shorter file keeps the rows beyond it.
    WriteReference(u"On\tAn\t8\n", "short.csv");
    CCharacterStringDlg dialog;
    prompts.AnswerFile(first);
    Form::Ctl<QPushButton>(&dialog, CCharacterStringDlg::kIdOpen)->click();
    EXPECT_EQ(dialog.Grid()->TextMatrix(1, 2), QStringLiteral("Ein"));
    EXPECT_EQ(dialog.Grid()->TextMatrix(3, 2), QStringLiteral("Tief"));
    prompts.AnswerFile(QString::fromStdString((m_Dir / "short.csv").string()));
    dialog.OnOpen();
    EXPECT_EQ(dialog.Grid()->TextMatrix(1, 2), QStringLiteral("An"));
    EXPECT_EQ(dialog.Grid()->TextMatrix(2, 2), QStringLiteral("Off"));
    EXPECT_EQ(dialog.Grid()->TextMatrix(3, 2), QStringLiteral("Tief"));
    // A chooser closed without a file changes nothing.
    prompts.AnswerFile(QString());
    dialog.OnOpen();
    EXPECT_EQ(dialog.Grid()->TextMatrix(1, 2), QStringLiteral("An"));
    EXPECT_EQ(prompts.Pending(), 0);
    // A folder or a file the disk fails to read is refused with a message
    // and changes nothing.
    std::filesystem::create_directory(m_Dir / "folder.csv");
    for (const QString& path :
         {QString::fromStdString((m_Dir / "folder.csv").string()), QStringLiteral("/proc/self/mem")}) {
        SCOPED_TRACE(path.toStdString());
        prompts.Clear();
        prompts.AnswerFile(path);
        dialog.OnOpen();
        EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::CharStringReadFailed)});
        EXPECT_EQ(dialog.Grid()->TextMatrix(1, 2), QStringLiteral("An"));
        EXPECT_EQ(dialog.Grid()->TextMatrix(3, 2), QStringLiteral("Tief"));
    }
}

TEST_F(GeneralPages2Test, CharacterStringsFailedWriteIsReportedAndKeepsTheOldFile)
{
    WriteReference(u"On\t8\n");
    // A small file system whose room a filler took: the new text cannot be
    // written (without a file system of its own, the file size the process
    // may write is lowered instead).
    SmallFileSystem fs(64 << 10);
    const std::filesystem::path path = fs / "strings.csv";
    std::ofstream(path) << "old";
    if (fs.Mounted()) {
        std::ofstream filler(fs / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            ;
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    if (!fs.Mounted()) {
        rlimit low = saved;
        low.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    ScriptedPrompts prompts;
    CCharacterStringDlg dialog;
    prompts.AnswerFile(QString::fromStdString(path.string()));
    dialog.OnSave();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::CharStringWriteFailed)});
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "old");
}

// ---- Miscellaneous ----

TEST_F(GeneralPages2Test, MiscPortablePowersAreShownAndStoredRepaired)
{
    g_nRadioFreqNo = 1;
    General().tx_power_high = 19;
    General().tx_power_low = 3;
    Open<CGenMiscellaneousFrm>();
    auto* high = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdHighList);
    ASSERT_EQ(high->count(), 7);
    EXPECT_FALSE(Items(high).contains(QStringLiteral("4.5 W")));
    EXPECT_FALSE(Items(high).contains(QStringLiteral("5.0 W")));
    EXPECT_EQ(high->currentText(), QStringLiteral("4.0 W"));
    EXPECT_EQ(Form::Ctl<QLineEdit>(m_Page.get(), CGenMiscellaneousFrm::kIdHighBox), nullptr);
    // Shown repaired and stored as shown by the visit, with the modified flag.
    EXPECT_EQ(General().tx_power_high, 19);
    m_Page->close();
    EXPECT_EQ(General().tx_power_high, 15);
    EXPECT_EQ(General().tx_power_low, 3);
    EXPECT_TRUE(g_bConfigModified);

    General().tx_power_high = 7;
    General().tx_power_low = 11;
    Open<CGenMiscellaneousFrm>();
    EXPECT_EQ(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdLowList)->currentText(), QStringLiteral("2.0 W"));
    // High below low: high comes back to low.
    Ctl<QComboBox>(CGenMiscellaneousFrm::kIdLowList)->setCurrentIndex(3);
    EXPECT_EQ(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdLowList)->currentIndex(), 2);
    Ctl<QComboBox>(CGenMiscellaneousFrm::kIdHighList)->setCurrentIndex(1);
    EXPECT_EQ(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdHighList)->currentIndex(), 2);
    m_Page->PageDeactivated();
    EXPECT_EQ(General().tx_power_low, 7);
    EXPECT_EQ(General().tx_power_high, 7);
}

// A power between two entries (kept, as an entry of its own) is in one list
// only, so the high and low lists differ in their places: choosing a high
// power below the low one, or a low one above the high one, brings it to the
// other's power by value (the nearest entry past it when the list lacks
// it), never to a place the list does not have; the lists show what the
// store writes.
TEST_F(GeneralPages2Test, MiscPortablePowerListsFollowEachOtherByPowerWithAKeptPower)
{
    struct Case
    {
        const char* name;
        int high, low;       // the record at opening
        int changed;         // the list chosen
        int chosen;          // the power chosen in it
        int highAfter, lowAfter;  // what both lists show and the store writes
    };
    const Case cases[] = {
        {"high chosen below a kept low", 15, 4, CGenMiscellaneousFrm::kIdHighList, 3, 5, 4},
        {"high chosen at an equal entry", 15, 7, CGenMiscellaneousFrm::kIdHighList, 3, 7, 7},
        {"low chosen above a kept high", 6, 3, CGenMiscellaneousFrm::kIdLowList, 11, 6, 5},
        {"low chosen below the high", 6, 3, CGenMiscellaneousFrm::kIdLowList, 5, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Page.reset();
        g_nRadioFreqNo = 1;
        General().tx_power_high = static_cast<std::uint8_t>(c.high);
        General().tx_power_low = static_cast<std::uint8_t>(c.low);
        Open<CGenMiscellaneousFrm>();
        auto* high = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdHighList);
        auto* low = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdLowList);
        ASSERT_EQ(ComboGetSelData(high), c.high);
        ASSERT_EQ(ComboGetSelData(low), c.low);
        auto* combo = Ctl<QComboBox>(c.changed);
        int entry = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (ComboItemData(combo, i) == c.chosen)
                entry = i;
        ASSERT_GE(entry, 0);
        combo->setCurrentIndex(entry);
        EXPECT_EQ(ComboGetSelData(high), c.highAfter) << high->currentIndex();
        EXPECT_EQ(ComboGetSelData(low), c.lowAfter) << low->currentIndex();
        m_Page->PageDeactivated();
        EXPECT_EQ(General().tx_power_high, c.highAfter);
        EXPECT_EQ(General().tx_power_low, c.lowAfter);
        EXPECT_EQ(ComboGetSelData(high), General().tx_power_high);
        EXPECT_EQ(ComboGetSelData(low), General().tx_power_low);
    }
}

TEST_F(GeneralPages2Test, MiscMobilePowerBoxesFollowTheModelMaximum)
{
    struct Case
    {
        const char16_t* model;
        int band;
        bool marker;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {u"CL685N", 0, false, "50", "45"}, {u"CL685N", 0, true, "50", "50"}, {u"CL685N", 2, false, "45", "40"},
        {u"QL665", 0, false, "30", "25"},  {u"QL625", 1, false, "0", "3"},
    };
    ScriptedPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.marker ? " marker" : ""));
        Select(c.model, 2);
        g_nRadioFreqNo = c.band;
        if (c.marker)
            Touch("mobile50w.txt");
        General().tx_power_high = 20;
        General().tx_power_low = 3;
        Open<CGenMiscellaneousFrm>();
        EXPECT_EQ(Form::Ctl<QComboBox>(m_Page.get(), CGenMiscellaneousFrm::kIdHighList), nullptr);
        TypeAndLeave(CGenMiscellaneousFrm::kIdHighBox, QString::fromLatin1(c.typed));
        EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdHighBox)->text(), QString::fromLatin1(c.shown));
        m_Page->PageDeactivated();
        EXPECT_EQ(General().tx_power_high, std::stoi(c.shown));
        Remove("mobile50w.txt");
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());

    // Low 10, then high 5: high is raised to 10 as it is left.
    Select(u"QL665", 2);
    General().tx_power_high = 25;
    General().tx_power_low = 1;
    Open<CGenMiscellaneousFrm>();
    TypeAndLeave(CGenMiscellaneousFrm::kIdLowBox, QStringLiteral("10"));
    TypeAndLeave(CGenMiscellaneousFrm::kIdHighBox, QStringLiteral("5"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdHighBox)->text(), QStringLiteral("10"));
    // And low cannot go above high.
    TypeAndLeave(CGenMiscellaneousFrm::kIdLowBox, QStringLiteral("20"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdLowBox)->text(), QStringLiteral("10"));
    m_Page->PageDeactivated();
    EXPECT_EQ(General().tx_power_high, 10);
    EXPECT_EQ(General().tx_power_low, 10);
}

// A box showing a power the page repaired (QL625, a low power of 255 from a
// file shown as 25), emptied with the keyboard and left without a focus-out
// reported (its guard finds the empty text incomplete) or stored before it
// is left: the store settles the box as leaving it does, so the box and the
// record hold the same power, and the next plain visit changes nothing.
TEST_F(GeneralPages2Test, MiscRepairedPowerBoxEmptiedAndLeftStoresWhatItShows)
{
    struct Case
    {
        const char* name;
        bool storeOnly;  // the page's store runs while the box still holds the typing
    };
    for (const Case& c : {Case{"page left", false}, Case{"stored while typed", true}}) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        Select(u"QL625", 4);
        m_Data->SetDefaults();
        General().tx_power_low = 255;
        g_bConfigModified = false;
        Open<CGenMiscellaneousFrm>();
        m_Page->show();
        auto* low = Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdLowBox);
        EXPECT_EQ(low->text(), QStringLiteral("25"));
        low->setFocus();
        low->selectAll();
        QTest::keyClick(low, Qt::Key_Backspace);
        ASSERT_EQ(low->text(), QString());
        if (c.storeOnly)
            m_Page->StoreControls();
        else
            m_Page->PageDeactivated();
        const QString shown = low->text();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(General().tx_power_low, shown.toInt()) << "the box shows a power the record does not hold";
        m_Page->close();
        EXPECT_EQ(General().tx_power_low, shown.toInt());
        EXPECT_TRUE(g_bConfigModified);

        g_bConfigModified = false;
        Open<CGenMiscellaneousFrm>();
        EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdLowBox)->text(), shown);
        m_Page->close();
        EXPECT_EQ(General().tx_power_low, shown.toInt());
        EXPECT_FALSE(g_bConfigModified) << "the next plain visit changes the power";
        m_Page.reset();
    }
}

// On the mobiles without the change of 0 into 1, a high power of 0 is kept
// and holds the low power at 0: a low power above it is shown and stored as
// 0, and both boxes entered again as they show store the same.
TEST_F(GeneralPages2Test, MiscMobileHighPowerOfZeroHoldsTheLowPowerAtZero)
{
    ScriptedPrompts prompts;
    Select(u"QL665", 2);
    General().tx_power_high = 0;
    General().tx_power_low = 22;
    Open<CGenMiscellaneousFrm>();
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdHighBox)->text(), QStringLiteral("0"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdLowBox)->text(), QStringLiteral("0"));
    m_Page->close();
    EXPECT_EQ(General().tx_power_high, 0);
    EXPECT_EQ(General().tx_power_low, 0);
    EXPECT_TRUE(g_bConfigModified);

    g_bConfigModified = false;
    Open<CGenMiscellaneousFrm>();
    TypeAndLeave(CGenMiscellaneousFrm::kIdLowBox, QStringLiteral("0"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdLowBox)->text(), QStringLiteral("0"));
    m_Page->close();
    EXPECT_EQ(General().tx_power_high, 0);
    EXPECT_EQ(General().tx_power_low, 0);
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// The destination and the seconds take one range, 1..1024 and 1..3600: a
// file holding 0 in either loads as the field's fallback, which the page
// shows and a visit keeps; a 0 typed is brought into the range.
TEST_F(GeneralPages2Test, MiscDestinationAndSecondsOfZeroLoadAsTheOneRangeHoldsThem)
{
    ScriptedPrompts prompts;
    Select(u"QV445", 4);
    m_Data->SetDefaults();
    General().destination_id = 0;
    General().misc_value_a = 0;
    CTreeFile image;
    ASSERT_TRUE(m_Data->SaveImage(image));
    auto loaded = std::make_unique<CMachineData>();
    g_pMachineData = loaded.get();
    ASSERT_TRUE(loaded->LoadImage(image));
    m_Data = std::move(loaded);
    EXPECT_EQ(General().destination_id, 999);
    EXPECT_EQ(General().misc_value_a, 60);

    g_bConfigModified = false;
    CGenMiscellaneousFrm& page = Open<CGenMiscellaneousFrm>();
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdDestination)->text(), QStringLiteral("999"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdSeconds)->text(), QStringLiteral("60"));
    const FORM_FIELD_DATA* destination = page.Form()->Row(CGenMiscellaneousFrm::kIdDestination);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->number.minimum, 1);
    EXPECT_EQ(destination->number.maximum, 1024);
    TypeAndLeave(CGenMiscellaneousFrm::kIdDestination, QStringLiteral("0"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdDestination)->text(), QStringLiteral("1"));
    m_Page->close();
    EXPECT_EQ(General().destination_id, 1);
    EXPECT_EQ(General().misc_value_a, 60);
}

TEST_F(GeneralPages2Test, MiscStatusListsSendRuleAndRefill)
{
    ClearContactsAndStatus();
    PlaceContact(0, 4, u"Dispatch");
    PlaceContact(3, 9, u"Team");
    m_Data->m_DmrStatusNumbers[1] = 2;
    m_Data->m_DmrStatusNumbers[4] = 7;
    std::memset(m_Data->m_DmrStatusMessages[6].text, 0, sizeof m_Data->m_DmrStatusMessages[6].text);
    std::char_traits<char16_t>::copy(m_Data->m_DmrStatusMessages[6].text, u"On duty", 7);
    General().status_contact_a = 300; // not in use
    General().status_contact_b = 9;
    General().status_msg_a = 7;
    General().misc_choice_b = 1;
    General().misc_choice_c = 2;
    Open<CGenMiscellaneousFrm>();
    auto* onContact = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOnContact);
    EXPECT_EQ(Items(onContact), (QStringList{QStringLiteral("Dispatch"), QStringLiteral("Team")}));
    EXPECT_EQ(onContact->currentIndex(), 0);
    auto* onStatus = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOnStatus);
    const QString prefix = Text(TextId::KeyMessageStatus);
    EXPECT_EQ(Items(onStatus), (QStringList{prefix + " 2", prefix + " 5"}));
    EXPECT_EQ(onStatus->currentData().toInt(), 7);
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdOnStatusText)->text(), QStringLiteral("On duty"));

    // Index 1: status list only; index 2: both; index 0: neither.
    EXPECT_FALSE(onContact->isEnabled());
    EXPECT_FALSE(Ctl<QLabel>(CGenMiscellaneousFrm::kIdOnContactLabel)->isEnabled());
    EXPECT_TRUE(onStatus->isEnabled());
    EXPECT_TRUE(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffContact)->isEnabled());
    EXPECT_TRUE(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffStatus)->isEnabled());
    auto* offSend = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffSend);
    ASSERT_GE(offSend->count(), 3);
    offSend->setCurrentIndex(0);
    EXPECT_FALSE(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffContact)->isEnabled());
    EXPECT_FALSE(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffStatus)->isEnabled());
    m_Page->PageDeactivated();
    EXPECT_EQ(General().status_contact_a, 4); // a contact not in use: stored as the first contact shown
    EXPECT_EQ(General().status_contact_b, 9);
    EXPECT_EQ(General().misc_choice_c, 0);

    // The page watches the contact tables: a contact page's notification
    // refills its lists.
    PlaceContact(7, 12, u"Night");
    m_Data->m_DigitalContacts[3].entry_number = 0xFFFF; // "Team" goes
    General().status_contact_a = 12;
    NotifyModelChanges({ModelTable::DigitalContacts, ModelTable::StatusContacts});
    EXPECT_EQ(Items(onContact), (QStringList{QStringLiteral("Dispatch"), QStringLiteral("Night")}));
    EXPECT_EQ(onContact->currentData().toInt(), 12);
    EXPECT_EQ(Ctl<QComboBox>(CGenMiscellaneousFrm::kIdOffContact)->currentData().toInt(), 4);
}

TEST_F(GeneralPages2Test, MiscShowsTheGroupsOfTheModel)
{
    struct Case
    {
        const char16_t* model;
        int subType;
        bool status, phone, dispatcher, keyboard, shortcut;
    };
    const Case cases[] = {
        {u"QV442", 4, false, false, false, false, false}, {u"QV445", 4, true, true, false, true, true},
        {u"QV445", 18, false, true, false, true, true},   {u"CL685", 2, true, false, true, false, false},
        {u"QL665", 2, false, false, false, false, false}, {u"QV465", 20, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subType) + " " + Utf8(c.model));
        Select(c.model, c.subType);
        Open<CGenMiscellaneousFrm>();
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdStatusFrame), c.status);
        for (int id : {CGenMiscellaneousFrm::kIdOnSend, CGenMiscellaneousFrm::kIdOffStatus,
                       CGenMiscellaneousFrm::kIdOnStatusText})
            EXPECT_EQ(Shown(id), c.status) << id;
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdPhoneFrame), c.phone);
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdOnline), c.phone);
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdDispatcher), c.dispatcher);
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdKeyboardDial), c.keyboard);
        EXPECT_EQ(Shown(CGenMiscellaneousFrm::kIdShortcut), c.shortcut);
        for (int id : {CGenMiscellaneousFrm::kIdTone1, CGenMiscellaneousFrm::kIdTone2, CGenMiscellaneousFrm::kIdOption})
            EXPECT_TRUE(Shown(id)) << id;
        for (int id : {CGenMiscellaneousFrm::kIdPei, CGenMiscellaneousFrm::kIdSeconds, CGenMiscellaneousFrm::kIdUser,
                       CGenMiscellaneousFrm::kIdReportedId})
            EXPECT_FALSE(Shown(id)) << id;
        EXPECT_NE(Form::Ctl<QPushButton>(m_Page.get(), CGeneralPage::kIdOkAlt), nullptr);
    }
}

TEST_F(GeneralPages2Test, MiscTonesPhoneCodesAndHiddenValuesStoreBack)
{
    Select(u"QV445", 4);
    General().misc_choice_d = 3;
    General().user_kind = 17;
    General().emergency_period = 77;
    General().id_reported_up = 123456;
    Open<CGenMiscellaneousFrm>();
    auto* tone1 = Ctl<QComboBox>(CGenMiscellaneousFrm::kIdTone1);
    EXPECT_EQ(Items(tone1), (QStringList{"700Hz", "1000Hz", "1400Hz", "2100Hz"}));
    EXPECT_EQ(tone1->currentIndex(), 3);
    EXPECT_EQ(Ctl<QLabel>(CGenMiscellaneousFrm::kIdTone1Label)->text(), Text(TextId::MiscTone1));
    tone1->setCurrentIndex(1);
    TypeAndLeave(CGenMiscellaneousFrm::kIdOnline, QStringLiteral("70000"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdOnline)->text(), QStringLiteral("65535"));
    TypeAndLeave(CGenMiscellaneousFrm::kIdDestination, QStringLiteral("512"));
    // The user kind enables its emergency boxes (hidden, still ruled).
    EXPECT_TRUE(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdPeriod)->isEnabled());
    EXPECT_TRUE(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdReportedId)->isEnabled());
    EXPECT_FALSE(Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdPreEmergency)->isEnabled());
    m_Page->PageDeactivated();
    EXPECT_EQ(General().misc_choice_d, 1);
    EXPECT_EQ(General().online_code, 65535);
    EXPECT_EQ(General().destination_id, 512);
    EXPECT_EQ(General().user_kind, 17);
    EXPECT_EQ(General().emergency_period, 77);
    EXPECT_EQ(General().id_reported_up, 123456u);
}

TEST_F(GeneralPages2Test, MiscNumberTypedWithTheFocusIsCheckedBeforeTheDeactivationStore)
{
    Select(u"QV445", 4);
    Open<CGenMiscellaneousFrm>();
    m_Page->show();
    m_Page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_Page.get()));
    auto* online = Ctl<QLineEdit>(CGenMiscellaneousFrm::kIdOnline);
    online->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), online);
    online->selectAll();
    QTest::keyClicks(online, QStringLiteral("70000"));
    m_Page->PageDeactivated();
    EXPECT_EQ(online->text(), QStringLiteral("65535"));
    EXPECT_EQ(General().online_code, 65535);
}

// ---- Passwords ----

TEST_F(GeneralPages2Test, PasswordMismatchesShowTheFirstMessageAndWriteNothing)
{
    General().password2_on = 1;
    PasswordRules::WriteField(General().password2, u"two");
    PasswordRules::WriteField(General().password3, u"three");
    Open<CGenPasswordFrm>();
    const auto& ids = CGenPasswordFrm::kIds;
    EXPECT_EQ(Ctl<QLineEdit>(ids[1].box)->text(), QStringLiteral("two"));
    EXPECT_EQ(Ctl<QLineEdit>(ids[1].confirm)->text(), QStringLiteral("two"));
    // Unticked, password 3's boxes are disabled with their label.
    EXPECT_FALSE(Ctl<QLineEdit>(ids[2].box)->isEnabled());
    EXPECT_FALSE(Ctl<QLabel>(ids[2].label)->isEnabled());
    Ctl<QCheckBox>(ids[2].check)->click();
    EXPECT_TRUE(Ctl<QLineEdit>(ids[2].confirm)->isEnabled());
    Ctl<QLineEdit>(ids[1].box)->setText(QStringLiteral("abc"));
    Ctl<QLineEdit>(ids[2].box)->setText(QStringLiteral("xyz"));
    Ctl<QCheckBox>(ids[3].check)->click();
    Ctl<QLineEdit>(ids[3].box)->setText(QStringLiteral("four"));
    Ctl<QLineEdit>(ids[3].confirm)->setText(QStringLiteral("four"));
    const std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(&General()),
                                           reinterpret_cast<std::uint8_t*>(&General()) + sizeof(General()));
    ScriptedPrompts prompts;
    Ctl<QPushButton>(CGeneralPage::kIdOk)->click();
    EXPECT_FALSE(m_Page->HasClosed());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PasswordMismatchTwo)});
    ASSERT_EQ(prompts.Questions().size(), 1u);
    EXPECT_EQ(prompts.Questions()[0].message.icon, PromptIcon::Warning) << "a refused password warns";
    EXPECT_FALSE(prompts.MessageTexts().front().contains(QStringLiteral("abc")));
    // Both are back as the record holds them.
    EXPECT_EQ(Ctl<QLineEdit>(ids[1].box)->text(), QStringLiteral("two"));
    EXPECT_TRUE(Ctl<QCheckBox>(ids[1].check)->isChecked());
    EXPECT_EQ(Ctl<QLineEdit>(ids[2].box)->text(), QStringLiteral("three"));
    EXPECT_EQ(Ctl<QLineEdit>(ids[2].confirm)->text(), QStringLiteral("three"));
    EXPECT_FALSE(Ctl<QCheckBox>(ids[2].check)->isChecked());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), reinterpret_cast<std::uint8_t*>(&General())));

    // Now they pass: OK writes and closes.
    Ctl<QPushButton>(CGeneralPage::kIdOk)->click();
    EXPECT_TRUE(m_Page->HasClosed());
    EXPECT_EQ(General().password4_on, 1);
    EXPECT_EQ(PasswordRules::FieldText(General().password4), u"four");
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(GeneralPages2Test, PasswordBoxesTakeEightCharactersAndTheirTextIsKept)
{
    std::memset(General().password1, 0xFF, sizeof General().password1);
    General().password3_on = 1;
    PasswordRules::WriteField(General().password3, u"keep");
    Open<CGenPasswordFrm>();
    const auto& ids = CGenPasswordFrm::kIds;
    // Password 1: digits only, at most 8.
    Ctl<QCheckBox>(ids[0].check)->click();
    for (int id : {ids[0].box, ids[0].confirm}) {
        auto* edit = Ctl<QLineEdit>(id);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12a34567890"));
        EXPECT_EQ(edit->text(), QStringLiteral("12345678")) << id;
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    }
    auto* box2 = Ctl<QLineEdit>(ids[1].box);
    Ctl<QCheckBox>(ids[1].check)->click();
    QTest::keyClicks(box2, QStringLiteral("abcdefghij"));
    EXPECT_EQ(box2->text(), QStringLiteral("abcdefgh"));
    box2->clear(); // ticked and both boxes empty: switched off, and the user is told why
    // Unticking stores the password off and keeps its text, in the record
    // and in the boxes.
    Ctl<QCheckBox>(ids[2].check)->click();
    ScriptedPrompts prompts;
    m_Page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts(),
              QStringList{Text(TextId::PasswordSwitchedOff).arg(Text(TextId::PasswordTwo))});
    // Storing again finds it off: no second message.
    m_Page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(General().password1_on, 1);
    EXPECT_EQ(PasswordRules::FieldText(General().password1), u"12345678");
    EXPECT_EQ(General().password1[8], 0); // written over 18 zero bytes
    EXPECT_EQ(General().password2_on, 0);
    EXPECT_FALSE(Ctl<QCheckBox>(ids[1].check)->isChecked());
    EXPECT_EQ(General().password3_on, 0);
    EXPECT_EQ(PasswordRules::FieldText(General().password3), u"keep");
    EXPECT_EQ(Ctl<QLineEdit>(ids[2].box)->text(), QStringLiteral("keep"));
    EXPECT_EQ(Ctl<QLineEdit>(ids[2].confirm)->text(), QStringLiteral("keep"));
    // Ticked again, it shows the old text.
    Ctl<QCheckBox>(ids[2].check)->click();
    EXPECT_EQ(Ctl<QLineEdit>(ids[2].box)->text(), QStringLiteral("keep"));
    Ctl<QCheckBox>(ids[2].check)->click();
    PasswordRules::WriteField(General().password2, u"ab");
    Ctl<QCheckBox>(ids[1].check)->click();
    box2->setText(QStringLiteral("ab"));
    Ctl<QLineEdit>(ids[1].confirm)->setText(QStringLiteral("ab"));
    std::memset(General().password2, 0xEE, sizeof General().password2);
    m_Page->PageDeactivated();
    const char16_t expected[9] = {u'a', u'b', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(General().password2, expected, sizeof expected), 0);
}

// A password typed and then unticked is stored off with its text, which
// its boxes go on showing, and ticked again shows that text; a ticked one
// keeps its text too. The file writes no text for a password that is off:
// after a save and a new opening an unticked one shows none.
TEST_F(GeneralPages2Test, APasswordTypedThenUntickedKeepsItsTextTillTheFileDropsIt)
{
    const auto& ids = CGenPasswordFrm::kIds;
    struct Case
    {
        const char* name;
        int index;      // the password (number - 1)
        bool tickedOn;  // ticked again after the typing
        const char* typed;
        const char* reopened;  // both boxes after a save and a new opening
    };
    const Case cases[] = {
        {"password 2 typed, then off", 1, false, "7", ""},
        {"password 1 typed, then off", 0, false, "42", ""},
        {"password 3 typed, left on", 2, true, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Page.reset();
        m_Data->SetDefaults();
        Open<CGenPasswordFrm>();
        const auto& row = ids[static_cast<std::size_t>(c.index)];
        Ctl<QCheckBox>(row.check)->click();
        ASSERT_TRUE(Ctl<QLineEdit>(row.box)->isEnabled());
        QTest::keyClicks(Ctl<QLineEdit>(row.box), QString::fromLatin1(c.typed));
        QTest::keyClicks(Ctl<QLineEdit>(row.confirm), QString::fromLatin1(c.typed));
        if (!c.tickedOn)
            Ctl<QCheckBox>(row.check)->click();
        ScriptedPrompts prompts;
        m_Page->PageDeactivated();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        const QString shown = QString::fromLatin1(c.typed);
        EXPECT_EQ(Ctl<QLineEdit>(row.box)->text(), shown);
        EXPECT_EQ(Ctl<QLineEdit>(row.confirm)->text(), shown);
        EXPECT_EQ(Ctl<QCheckBox>(row.check)->isChecked(), c.tickedOn);
        EXPECT_EQ(QString::fromStdU16String(PasswordRules::FieldText(General().*kPasswordFields[c.index])), shown)
            << "the page shows a text it does not store";

        // Saved and opened again: the page shows what the file keeps.
        CTreeFile image;
        ASSERT_TRUE(m_Data->SaveImage(image));
        auto reopened = std::make_unique<CMachineData>();
        ASSERT_TRUE(reopened->LoadImage(image));
        m_Page.reset();
        m_Data = std::move(reopened);
        g_pMachineData = m_Data.get();
        Open<CGenPasswordFrm>();
        EXPECT_EQ(Ctl<QLineEdit>(row.box)->text(), QString::fromLatin1(c.reopened)) << "reopened";
        EXPECT_EQ(Ctl<QCheckBox>(row.check)->isChecked(), c.tickedOn) << "reopened";
    }
}

// Passwords ticked without a text are switched off by the store, and one
// message names them in the order the page shows them; with a mismatch
// besides, its message comes first in the same box and nothing is written.
TEST_F(GeneralPages2Test, PasswordsTickedWithoutATextAreSwitchedOffWithAMessageNamingThem)
{
    General().password4_on = 1;
    PasswordRules::WriteField(General().password4, u"44");
    Open<CGenPasswordFrm>();
    const auto& ids = CGenPasswordFrm::kIds;
    Ctl<QCheckBox>(ids[0].check)->click();  // ticked, no text typed
    Ctl<QCheckBox>(ids[2].check)->click();
    Ctl<QLineEdit>(ids[3].confirm)->setText(QStringLiteral("45"));
    ScriptedPrompts prompts;
    m_Page->PageDeactivated();
    const QString off =
        Text(TextId::PasswordSwitchedOff)
            .arg(Text(TextId::PasswordOne) + QStringLiteral(", ") + Text(TextId::PasswordThree));
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PasswordMismatchFour) + QLatin1Char('\n') + off});
    EXPECT_FALSE(Ctl<QCheckBox>(ids[0].check)->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(ids[2].check)->isChecked());
    // The next store writes and says nothing more.
    m_Page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(General().password1_on, 0);
    EXPECT_EQ(General().password3_on, 0);
    EXPECT_EQ(General().password4_on, 1);
    EXPECT_FALSE(Text(TextId::PasswordSwitchedOff).isEmpty());
}

// A password the file holds on without a text shows off from the opening,
// as every store writes it, without a word; a mismatch elsewhere writes
// nothing, and the next store writes it off.
TEST_F(GeneralPages2Test, APasswordOnWithoutATextShowsOffAndIsWrittenOff)
{
    General().password1_on = 1;  // on, with an empty text
    General().password3_on = 1;
    std::memset(General().password3, 0xFF, sizeof General().password3);  // never written: empty too
    General().password4_on = 1;
    PasswordRules::WriteField(General().password4, u"44");
    Open<CGenPasswordFrm>();
    const auto& ids = CGenPasswordFrm::kIds;
    for (int i : {0, 2}) {
        EXPECT_FALSE(Ctl<QCheckBox>(ids[i].check)->isChecked()) << i;
        EXPECT_FALSE(Ctl<QLineEdit>(ids[i].box)->isEnabled()) << i;
    }
    EXPECT_TRUE(Ctl<QCheckBox>(ids[3].check)->isChecked());
    Ctl<QLineEdit>(ids[3].confirm)->setText(QStringLiteral("45"));
    ScriptedPrompts prompts;
    m_Page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::PasswordMismatchFour)});
    EXPECT_EQ(General().password1_on, 1) << "a mismatch writes nothing";
    m_Page->PageDeactivated();
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(General().password1_on, 0);
    EXPECT_EQ(General().password3_on, 0);
    EXPECT_EQ(General().password4_on, 1);
    EXPECT_EQ(PasswordRules::FieldText(General().password4), u"44");
}

// A password text beginning with U+FEFF or U+FFFE is no byte order mark:
// both boxes show its units as the field holds them, and a store keeps them.
TEST_F(GeneralPages2Test, APasswordBeginningLikeAByteOrderMarkShowsItsUnitsAsTheyAre)
{
    for (const std::u16string& text : {std::u16string(u"\xFFFE" u"ab"), std::u16string(u"\xFEFF" u"cd"),
                                       std::u16string(u"\xFFFE")}) {
        SCOPED_TRACE(QStringView(text).toString().toUtf8().toHex().toStdString());
        m_Page.reset();
        m_Data->SetDefaults();
        General().password3_on = 1;
        PasswordRules::WriteField(General().password3, text);
        const GENERAL_SETTINGS_DATA before = General();
        Open<CGenPasswordFrm>();
        const auto& row = CGenPasswordFrm::kIds[2];
        EXPECT_TRUE(Ctl<QCheckBox>(row.check)->isChecked());
        EXPECT_EQ(Ctl<QLineEdit>(row.box)->text().toStdU16String(), text);
        EXPECT_EQ(Ctl<QLineEdit>(row.confirm)->text().toStdU16String(), text);
        ScriptedPrompts prompts;
        m_Page->PageDeactivated();
        EXPECT_TRUE(prompts.MessageTexts().isEmpty());
        EXPECT_EQ(std::memcmp(&before, &General(), sizeof before), 0);
    }
}

// Each password box has its label on its left and beside it, the
// confirmation box too, at a small size and at a maximized one.
TEST_F(GeneralPages2Test, PasswordLabelsStayBesideTheirBoxesAtAnySize)
{
    Open<CGenPasswordFrm>();
    m_Page->show();
    const auto& ids = CGenPasswordFrm::kIds;
    const auto* form = static_cast<CGenPasswordFrm*>(m_Page.get())->Form();
    for (const QSize size : {QSize(640, 480), QSize(1900, 1000), QSize(760, 600)}) {
        SCOPED_TRACE(size.width());
        m_Page->resize(size);
        QApplication::processEvents();
        for (const auto& row : ids) {
            const std::pair<QWidget*, QWidget*> pairs[] = {{form->Label(row.box), Ctl<QWidget>(row.box)},
                                                           {Ctl<QWidget>(row.label), Ctl<QWidget>(row.confirm)}};
            for (const auto& [label, box] : pairs) {
                ASSERT_NE(label, nullptr) << row.box;
                const QRect l(label->mapTo(m_Page.get(), QPoint(0, 0)), label->size());
                const QRect b(box->mapTo(m_Page.get(), QPoint(0, 0)), box->size());
                // The label's text ends before its box starts, a little way off.
                const int textRight = l.left() + label->fontMetrics().horizontalAdvance(
                                                     static_cast<QLabel*>(label)->text());
                EXPECT_LE(l.right(), b.left()) << box->objectName().toStdString();
                EXPECT_LT(b.left() - textRight, 60) << box->objectName().toStdString();
                EXPECT_LT(std::abs(l.center().y() - b.center().y()), 8) << box->objectName().toStdString();
            }
            // The confirmation pair is right of the password box.
            EXPECT_GT(Ctl<QWidget>(row.label)->mapTo(m_Page.get(), QPoint(0, 0)).x(),
                      Ctl<QWidget>(row.box)->mapTo(m_Page.get(), QPoint(0, 0)).x() + Ctl<QWidget>(row.box)->width() - 1);
        }
        EXPECT_EQ(form->Label(ids[0].box)->text(), Text(TextId::PdtMenuEntry6183));
    }
}

TEST_F(GeneralPages2Test, PasswordRowsByModelAndTheMarkerShowsTheText)
{
    Select(u"QV435", 4);
    General().password1_on = 1; // on, with an empty text, hidden
    General().password4_on = 1;
    PasswordRules::WriteField(General().password4, u"44");
    Open<CGenPasswordFrm>();
    const auto& ids = CGenPasswordFrm::kIds;
    EXPECT_TRUE(Shown(ids[1].check));
    EXPECT_TRUE(Shown(ids[1].confirm));
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(Shown(ids[i].check)) << i;
        EXPECT_FALSE(Shown(ids[i].box)) << i;
        EXPECT_FALSE(Shown(ids[i].confirm)) << i;
        EXPECT_FALSE(Shown(ids[i].frame)) << i;
    }
    m_Page->PageDeactivated();
    EXPECT_EQ(General().password1_on, 0);
    EXPECT_EQ(General().password4_on, 1);
    EXPECT_EQ(PasswordRules::FieldText(General().password4), u"44");

    struct Case
    {
        const char16_t* model;
        std::array<bool, 4> shown;
    };
    for (const Case& c : {Case{u"QV065", {true, true, false, false}}, Case{u"QV442", {false, true, true, false}},
                          Case{u"QV005", {true, true, true, true}}}) {
        Select(c.model, 4);
        Open<CGenPasswordFrm>();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shown(ids[i].box), c.shown[static_cast<std::size_t>(i)]) << i;
    }

    Touch("ObrShowPassword.txt");
    Open<CGenPasswordFrm>();
    for (const auto& row : ids)
        for (int id : {row.box, row.confirm})
            EXPECT_EQ(Ctl<QLineEdit>(id)->echoMode(), QLineEdit::Normal) << id;
}

} // namespace
