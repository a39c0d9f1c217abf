// The radio model dialog, driven through its controls.
#include "radiolink/RadioModelDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRadiolink.h"
#include "common/controls/ComboHelpers.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

namespace {

// Records what the dialog asks of the main window.
class RecordingHost final : public IModelChangeHost
{
public:
    // Each callback appends its tag in call order, which lets a test compare the whole sequence
    // and not just which calls were made.
    void CloseAllPages() override { m_Calls.push_back("close"); }
    void LoadRepeaterConfig() override { m_Calls.push_back("load-repeater"); }
    void StoreRepeaterModel(const REPEATER_MODEL_INFO_DATA& info) override
    {
        m_Calls.push_back("store-model");
        // Keeps a copy, so the test can inspect the record after the dialog has been destroyed.
        m_Info = info;
    }
    void RefreshTitle() override { m_Calls.push_back("title"); }
    void RebuildTree() override { m_Calls.push_back("tree"); }
    void RebuildMenu() override { m_Calls.push_back("menu"); }

    // Grows over all dialogs of one test; a test that loops has to clear it between passes.
    std::vector<std::string> m_Calls;
    REPEATER_MODEL_INFO_DATA m_Info{};
};

// Every global the dialog reads or writes, saved and restored.
struct Selection
{
    // The member initialisers read the globals, so constructing a Selection is what takes the
    // snapshot.
    int kind = g_nRadioKind;
    std::u16string model = g_strRadioModel;
    std::uint8_t subType = g_byRadioSubType;
    int region = g_nSignalRegion;
    int freqNo = g_nRadioFreqNo;
    double minFreq = g_dRadioMinRxFreq;
    double maxFreq = g_dRadioMaxRxFreq;
    std::uint32_t infoValue = g_nRadioInfoValue;
    int flagA = g_nRadioInfoFlagA;
    int flagB = g_nRadioInfoFlagB;
    int flagC = g_nRadioInfoFlagC;
    bool modified = g_bConfigModified;
    bool readNotSaved = g_ReadNotSaved;
    std::u16string filePath = g_CurrentFilePath;
    bool keyCacheOk = g_bEncryptKeyCacheOk;
    std::vector<std::u16string> keyCache = g_EncryptKeyCache;
    bool keysMasked = g_KeysMasked;
    std::u16string lastOffset = g_strFrequencyOffset;
    std::uint8_t creatingNew = g_bCreatingNew;

    // Has to write back every member above. One left out would carry a changed global into the
    // tests that run later.
    void Restore() const
    {
        g_nRadioKind = kind;
        g_strRadioModel = model;
        g_byRadioSubType = subType;
        g_nSignalRegion = region;
        g_nRadioFreqNo = freqNo;
        g_dRadioMinRxFreq = minFreq;
        g_dRadioMaxRxFreq = maxFreq;
        g_nRadioInfoValue = infoValue;
        g_nRadioInfoFlagA = flagA;
        g_nRadioInfoFlagB = flagB;
        g_nRadioInfoFlagC = flagC;
        g_bConfigModified = modified;
        g_ReadNotSaved = readNotSaved;
        g_CurrentFilePath = filePath;
        g_bEncryptKeyCacheOk = keyCacheOk;
        g_EncryptKeyCache = keyCache;
        g_KeysMasked = keysMasked;
        g_strFrequencyOffset = lastOffset;
        g_bCreatingNew = creatingNew;
    }
    // Compares member by member, so two snapshots taken at different times show whether any of
    // these globals changed in between.
    bool operator==(const Selection&) const = default;
};

// Gives each test the same starting state: English texts, no machine data, a recording host and an
// open QV445 configuration. Tests then pick entries in a real dialog and check the globals and the
// host's calls.
class RadioModelDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program directory becomes a temporary one, so a test can add files such as
        // FreqRange.txt without touching the resources. The language file must be copied there
        // first, because the dialog texts are looked up in it.
        std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "language(005).sys",
                                   m_Dir / "language(005).sys");
        g_AppDir = m_Dir.Wide();
        g_LangOffset = kLangOffsetEnglish;
        g_pMachineData = nullptr;
        // The setter hands back the host it replaces, which TearDown needs.
        m_PreviousHost = SetModelChangeHost(&m_Host);
        OpenQv445();
    }
    // An open QV445 configuration with a file and unsaved edits.
    static void OpenQv445()
    {
        // An open QV445 configuration with a file and unsaved edits.
        SetSelection(0, u"QV445", 2, 1);
        // These values all differ from what an applied change leaves behind, so the tests can see
        // each one being reset: the offset goes from 5.000000 to 0.000000, for example.
        g_bConfigModified = true;
        g_ReadNotSaved = true;
        g_CurrentFilePath = u"/tmp/some.dat";
        g_bEncryptKeyCacheOk = true;
        g_EncryptKeyCache = {u"key"};
        g_KeysMasked = true;
        g_strFrequencyOffset = u"5.000000";
        g_bCreatingNew = 0;
        g_nRadioInfoValue = 1234;
        g_nRadioInfoFlagA = 1;
    }
    void TearDown() override
    {
        // m_Host is destroyed with the fixture, so the global must stop pointing to it before
        // then.
        SetModelChangeHost(m_PreviousHost);
        m_Saved.Restore();
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedLangOffset;
        g_pMachineData = m_SavedMachineData;
    }

    // Writes the globals directly and not through the dialog, so a test can start from a state the
    // lists do not offer, such as band 16.
    static void SetSelection(int kind, std::u16string model, int subType, int band)
    {
        g_nRadioKind = kind;
        g_strRadioModel = std::move(model);
        g_byRadioSubType = static_cast<std::uint8_t>(subType);
        // For radios the region is the low four bits of the sub-type: 20 is 0x14 and gives 4, 18
        // is 0x12 and gives 2. For a repeater the region is the index of its entry, so 0 means the
        // first one.
        g_nSignalRegion = kind == 2 ? 0 : (subType & 0x0F);
        g_nRadioFreqNo = band;
        // The range stays the same whatever band is passed. Tests that check frequencies therefore
        // do so after the dialog has applied another band.
        g_dRadioMinRxFreq = 400.0;
        g_dRadioMaxRxFreq = 470.0;
    }

    // Picks an entry as the user does: the selection changes, then the
    // combo reports the activation.
    static void Pick(QComboBox* combo, int index)
    {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // selection unchanged.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, combo->count());
        combo->setCurrentIndex(index);
        // Qt sends activated only for user actions, not for setCurrentIndex, so it is emitted by
        // hand. The index is set first so that the dialog's handler already sees the new
        // selection.
        emit combo->activated(index);
    }
    static void PickText(QComboBox* combo, const QString& text)
    {
        // The whole text must match, since names such as QL665 and QL665(E) stand in the same
        // list.
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << text.toStdString();
        Pick(combo, index);
    }
    static void PickData(QComboBox* combo, int value)
    {
        // Looks in the role that holds the entry's number, so tests do not depend on the displayed
        // text or on the position.
        const int index = combo->findData(value, kItemDataRole);
        ASSERT_GE(index, 0) << value;
        Pick(combo, index);
    }
    static void ClickOk(CRadioModelDlg& dlg)
    {
        // The dialog's buttons carry their control ID, written in decimal, as object name.
        auto* ok = dlg.findChild<QPushButton*>(QString::number(CRadioModelDlg::IDC_OK));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Returns the numbers in list order, so comparing with a vector checks the order of the
    // entries too.
    static std::vector<int> Data(const QComboBox* combo)
    {
        std::vector<int> values;
        for (int i = 0; i < combo->count(); ++i)
            values.push_back(ComboItemData(combo, i));
        return values;
    }
    static QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

    TempDir m_Dir{"modeldlg"};
    Selection m_Saved;
    // Member initialisers run before SetUp, so these hold the values from before the fixture
    // changes them.
    std::u16string m_SavedAppDir = g_AppDir;
    int m_SavedLangOffset = g_LangOffset;
    CMachineData* m_SavedMachineData = g_pMachineData;
    RecordingHost m_Host;
    IModelChangeHost* m_PreviousHost = nullptr;
};

// What the lists must hold once the kind and the model have been picked, in the order shown to the
// user.
struct ModelCase
{
    int kind;
    const char16_t* display;  // null: the text of textId
    int textId;
    std::vector<int> subTypes;
    int subType;  // selected
    std::vector<int> bands;
    int band;       // selected
    int bandRange;  // selected with "\FreqRange.txt"
};

// The selected entry is not simply the first: QV365 lists sub-type 2 first but selects 20, and
// ZN395Q offers bands 0, 1 and 3 and selects 3. In every row bandRange equals band, so the marker
// file widens the list without moving the selection.
const ModelCase kModelCases[] = {
    {0, u"QV365", 0, {2, 4, 18, 20, 50, 52}, 20, {3}, 3, 3},
    {0, nullptr, TextId::ModelNameQV465, {2, 4, 18, 20, 50, 52}, 20, {3}, 3, 3},
    {0, nullptr, TextId::ModelNameQV467, {2, 4, 18, 20, 50, 52}, 20, {3}, 3, 3},
    {0, u"QV005", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV405", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV402", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV445", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV442", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {1, u"CL685J", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {1, u"CL685N", 0, {2, 4, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {1, u"QL625J", 0, {2, 4, 18, 20, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {1, u"QL625N", 0, {2, 4, 18, 20, 50, 52}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV065", 0, {18, 20}, 18, {3}, 3, 3},
    {1, u"QL665", 0, {18, 20}, 18, {3}, 3, 3},
    {1, u"QL665(E)", 0, {18, 20}, 18, {3}, 3, 3},
    {0, u"ZN395Q", 0, {4, 20}, 4, {0, 1, 3}, 3, 3},
    {0, u"QV435", 0, {2}, 2, {0, 1, 2}, 1, 1},
    {0, u"QV465Id", 0, {2}, 2, {0, 1}, 1, 1},
    {0, u"QV462Id", 0, {2}, 2, {0, 1}, 1, 1},
};

TEST_F(RadioModelDlgTest, ModelTableOffersSubTypesAndBands)
{
    // The pass without the marker must come first, because the file stays in the directory once it
    // has been written.
    for (bool marker : {false, true}) {
        // The temporary stream is destroyed at the end of the statement, so the file is closed
        // before a dialog looks for it.
        if (marker)
            std::ofstream(m_Dir / "FreqRange.txt") << "1";
        for (const ModelCase& c : kModelCases) {
            const QString display = c.display ? QString::fromStdU16String(c.display) : Text(c.textId);
            SCOPED_TRACE(display.toStdString() + (marker ? " with FreqRange.txt" : ""));
            CRadioModelDlg dlg;
            // The kind comes first because it decides which models the next list contains.
            PickData(dlg.KindList(), c.kind);
            PickText(dlg.ModelList(), display);
            EXPECT_EQ(Data(dlg.SubTypeList()), c.subTypes);
            EXPECT_EQ(ComboGetSelData(dlg.SubTypeList()), c.subType);
            EXPECT_TRUE(dlg.SubTypeList()->isEnabled());
            EXPECT_EQ(Data(dlg.BandList()), (marker ? std::vector<int>{0, 1, 2, 3} : c.bands));
            EXPECT_EQ(ComboGetSelData(dlg.BandList()), marker ? c.bandRange : c.band);
            // A list that begins with band 0 shows 136 - 174 MHz first; the lists holding only
            // band 3 begin with 350 - 400 MHz.
            EXPECT_EQ(dlg.BandList()->itemText(0), marker || c.bands[0] == 0 ? "136 - 174 MHz" : "350 - 400 MHz");
        }
    }
}

TEST_F(RadioModelDlgTest, ConventionalSubTypeOfQv465OffersAllBands)
{
    CRadioModelDlg dlg;
    PickText(dlg.ModelList(), Text(TextId::ModelNameQV465));
    // The model alone selects sub-type 20 with band 3 only. Going to 2 and back to 20 shows that
    // the bands are rebuilt in both directions, not just extended.
    PickData(dlg.SubTypeList(), 2);
    EXPECT_EQ(Data(dlg.BandList()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ComboGetSelData(dlg.BandList()), 1);
    PickData(dlg.SubTypeList(), 20);
    EXPECT_EQ(Data(dlg.BandList()), (std::vector<int>{3}));
}

TEST_F(RadioModelDlgTest, OpeningSelectsTheCurrentChoice)
{
    CRadioModelDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), Text(TextId::ModelDlgCaption));
    EXPECT_EQ(ComboGetSelData(dlg.KindList()), 0);
    EXPECT_EQ(dlg.ModelList()->currentText(), "QV445");
    EXPECT_EQ(ComboGetSelData(dlg.SubTypeList()), 2);
    EXPECT_EQ(ComboGetSelData(dlg.BandList()), 1);

    // A band the list does not offer (the custom band) selects the first.
    SetSelection(0, u"QV445", 4, 16);
    // A second dialog is needed because the changed globals are taken over when a dialog is built.
    CRadioModelDlg custom;
    EXPECT_EQ(custom.BandList()->currentIndex(), 0);
    EXPECT_EQ(ComboGetSelData(custom.SubTypeList()), 4);
}

TEST_F(RadioModelDlgTest, OkUnchangedEqualsCancel)
{
    ScriptedPrompts prompts;  // no question may be asked
    CRadioModelDlg unchanged;
    ClickOk(unchanged);
    EXPECT_EQ(unchanged.result(), QDialog::Rejected);
    // Taken here, before the globals are set up again for the second dialog.
    const Selection afterOk;

    // Both dialogs must start from the same state, or the comparison of the two snapshots would
    // mean nothing.
    OpenQv445();
    CRadioModelDlg cancelled;
    // Picking a model may change the lists only; the globals must still name QV445 after the
    // cancel.
    PickText(cancelled.ModelList(), "QV005");
    auto* cancel = cancelled.findChild<QPushButton*>(QString::number(CRadioModelDlg::IDC_CANCEL));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    const Selection afterCancel;

    EXPECT_TRUE(afterOk == afterCancel);
    // The snapshots could match and both be wrong, so the important values are also checked on
    // their own.
    EXPECT_EQ(g_strRadioModel, u"QV445");
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(g_CurrentFilePath, u"/tmp/some.dat");
    EXPECT_TRUE(m_Host.m_Calls.empty());
    EXPECT_TRUE(prompts.Questions().empty());
}

TEST_F(RadioModelDlgTest, NoToTheQuestionCancels)
{
    ScriptedPrompts prompts;
    // The question is asked while ClickOk runs, so its answer has to be queued beforehand.
    prompts.AnswerMessage(PromptResult::No);
    const Selection before;
    CRadioModelDlg dlg;
    PickText(dlg.ModelList(), "QV005");
    ClickOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(prompts.Questions().size(), 1u);
    const PromptMessage& question = prompts.Questions()[0].message;
    EXPECT_EQ(question.text, Text(TextId::ModelChangeConfirm));
    EXPECT_EQ(question.caption, Text(TextId::ConfirmCaption));
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_EQ(question.defaultButton, 1);  // No
    // A fresh snapshot is compared with the one taken before the dialog, which covers every saved
    // global at once.
    EXPECT_TRUE(Selection() == before);
    EXPECT_TRUE(m_Host.m_Calls.empty());
}

TEST_F(RadioModelDlgTest, YesAppliesTheMappedModelAndReopensOnIt)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::Yes);
    {
        CRadioModelDlg dlg;
        // Picked in the order kind, model, sub-type, band, because each pick can refill the lists
        // that come after it and so discard a choice made there earlier.
        PickData(dlg.KindList(), 1);
        PickText(dlg.ModelList(), "QL625J");
        PickData(dlg.SubTypeList(), 20);
        PickData(dlg.BandList(), 2);
        ClickOk(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    // The list shows QL625J but the stored name has no suffix. The reopened dialog below must find
    // its way back from QL625 to the displayed entry.
    EXPECT_EQ(g_strRadioModel, u"QL625");
    EXPECT_EQ(g_nRadioKind, 1);
    EXPECT_EQ(g_byRadioSubType, 20);
    // The low four bits of sub-type 20, which is 0x14.
    EXPECT_EQ(g_nSignalRegion, 4);
    EXPECT_EQ(g_nRadioFreqNo, 2);
    // Picking band 2 also sets the receive limits that belong to it, 450 to 520 MHz.
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 450.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 520.0);
    EXPECT_EQ(g_nRadioInfoValue, 49950000u);
    EXPECT_EQ(g_nRadioInfoFlagA, 0);
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_FALSE(g_ReadNotSaved);
    EXPECT_TRUE(g_CurrentFilePath.empty());
    EXPECT_FALSE(g_bEncryptKeyCacheOk);
    EXPECT_TRUE(g_EncryptKeyCache.empty());
    EXPECT_FALSE(g_KeysMasked);
    EXPECT_EQ(g_strFrequencyOffset, u"0.000000");
    // Pages are closed before anything else, and title, tree and menu follow once the new model is
    // in place. The repeater calls must not appear for a radio.
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"close", "title", "tree", "menu"}));

    // Reopening shows the display name of the stored model, and OK without a
    // change asks nothing.
    CRadioModelDlg again;
    EXPECT_EQ(ComboGetSelData(again.KindList()), 1);
    EXPECT_EQ(again.ModelList()->currentText(), "QL625J");
    EXPECT_EQ(ComboGetSelData(again.SubTypeList()), 20);
    EXPECT_EQ(ComboGetSelData(again.BandList()), 2);
    ClickOk(again);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    // Still the single question of the first dialog, since both dialogs share this prompts object.
    EXPECT_EQ(prompts.Questions().size(), 1u);
}

TEST_F(RadioModelDlgTest, NewModeAppliesWithoutTheQuestion)
{
    ScriptedPrompts prompts;  // no answer queued: a question fails the test
    // With this flag set, OK applies even an unchanged selection; without it, the same click ends
    // as a cancel.
    g_bCreatingNew = 1;
    CRadioModelDlg dlg;
    ClickOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.Questions().empty());
    EXPECT_EQ(m_Host.m_Calls, (std::vector<std::string>{"close", "title", "tree", "menu"}));
    // The model stays the same, yet the file path, the modified flag and the information value are
    // reset as for a real change.
    EXPECT_EQ(g_strRadioModel, u"QV445");
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_TRUE(g_CurrentFilePath.empty());
    EXPECT_EQ(g_nRadioInfoValue, 49950000u);
}

TEST_F(RadioModelDlgTest, ChangeBuildsTheDefaultsOfTheNewModel)
{
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::Yes);
    CMachineData data;
    g_pMachineData = &data;
    // The first defaults are built while QV445 is selected, so QV005 in the record afterwards can
    // only come from the change.
    data.SetDefaults();
    CRadioModelDlg dlg;
    PickText(dlg.ModelList(), "QV005");
    ClickOk(dlg);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(std::u16string(data.m_RadioInfo.model_name), u"QV005");
    // data is destroyed when this body ends, before TearDown runs, so the global is cleared while
    // the object still exists.
    g_pMachineData = nullptr;
}

TEST_F(RadioModelDlgTest, RepeaterEntriesStoreTheRepeaterModel)
{
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        // The previous pass left the globals in repeater mode, so each pass goes back to the radio
        // configuration first.
        OpenQv445();
        m_Host.m_Calls.clear();
        ScriptedPrompts prompts;
        prompts.AnswerMessage(PromptResult::Yes);
        {
            CRadioModelDlg dlg;
            PickData(dlg.KindList(), 2);
            ASSERT_EQ(dlg.ModelList()->count(), 3);
            // Picked by index because the three entries store the same model name; only the region
            // and the subtype tell them apart.
            Pick(dlg.ModelList(), entry);
            EXPECT_FALSE(dlg.SubTypeList()->isEnabled());
            EXPECT_EQ(Data(dlg.BandList()), (std::vector<int>{0, 1, 2, 3}));
            EXPECT_EQ(ComboGetSelData(dlg.BandList()), 1);
            PickData(dlg.BandList(), 2);
            ClickOk(dlg);
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        }
        EXPECT_EQ(g_strRadioModel, u"ECX6585");
        EXPECT_EQ(g_nRadioKind, 2);
        EXPECT_EQ(g_nSignalRegion, entry);
        EXPECT_EQ(g_nRadioFreqNo, 2);
        // A repeater adds two calls between closing the pages and refreshing the title, and the
        // load must come before the store.
        EXPECT_EQ(m_Host.m_Calls,
                  (std::vector<std::string>{"close", "load-repeater", "store-model", "title", "tree", "menu"}));
        const REPEATER_MODEL_INFO_DATA& info = m_Host.m_Info;
        EXPECT_EQ(info.type, 2);
        EXPECT_EQ(info.subtype, entry);
        EXPECT_EQ(std::u16string(info.model), u"ECX6585");
        EXPECT_EQ(info.freqno, 2);
        // This record holds frequencies in hertz: the 450 MHz limit of band 2 becomes 450000000,
        // which fits in 32 bits.
        EXPECT_EQ(info.freqmin, 450000000u);
        EXPECT_EQ(info.freqmax, 520000000u);

        // Reopening selects the same repeater entry.
        CRadioModelDlg again;
        EXPECT_EQ(ComboGetSelData(again.KindList()), 2);
        EXPECT_EQ(again.ModelList()->currentIndex(), entry);
        EXPECT_EQ(ComboGetSelData(again.BandList()), 2);
    }
}

// Opened from repeater mode, the lists first hold the repeater's short
// entries; a radio kind picked later fills them with longer ones
// ("PDT/MDC1200/DTMF"), which show whole.
TEST_F(RadioModelDlgTest, ListsShowTheirLongestEntryWholeAfterTheyChange)
{
    SetSelection(2, u"ECX6585", 0, 1);
    CRadioModelDlg dlg;
    // The field widths are only final once the dialog has been shown and its pending events have
    // run.
    dlg.show();
    QApplication::processEvents();
    // Returns the first entry wider than the combo's text field, or a null string when all of them
    // fit, so a failure names the entry that is cut.
    const auto fits = [](QComboBox* combo) {
        QStyleOptionComboBox option;
        // The style computes the field from this option, so it must carry the combo's own
        // rectangle and state.
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i)
            if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                return combo->itemText(i);
        return QString();
    };
    bool sawLong = false;
    for (int kind : {0, 1}) {
        PickData(dlg.KindList(), kind);
        for (int model = 0; model < dlg.ModelList()->count(); ++model) {
            Pick(dlg.ModelList(), model);
            // Lets the layout react to the refilled lists before they are measured.
            QApplication::processEvents();
            SCOPED_TRACE(dlg.ModelList()->currentText().toStdString());
            for (QComboBox* combo : {dlg.KindList(), dlg.ModelList(), dlg.SubTypeList(), dlg.BandList()})
                EXPECT_EQ(fits(combo), QString()) << "cut";
            for (int i = 0; i < dlg.SubTypeList()->count(); ++i)
                sawLong = sawLong || dlg.SubTypeList()->itemText(i) == Text(TextId::SubTypePdtMdc);
        }
    }
    // Without this the test could pass on short entries alone; it proves that the long text was in
    // a list that was measured.
    EXPECT_TRUE(sawLong);
}

TEST_F(RadioModelDlgTest, OpeningListsFollowTheStoredModel)
{
    // QV467 and QV365 open without conventional sub-types: a stored sub-type
    // 2 selects the first offered one, and OK then counts as a change.
    for (const char16_t* model : {u"QV467", u"QV365"}) {
        SCOPED_TRACE(QString::fromStdU16String(model).toStdString());
        SetSelection(0, model, 2, 1);
        ScriptedPrompts prompts;
        prompts.AnswerMessage(PromptResult::No);
        CRadioModelDlg dlg;
        // On opening, 2 and 4 are missing, whereas picking QV365 or QV467 from the list offers
        // them as well.
        EXPECT_EQ(Data(dlg.SubTypeList()), (std::vector<int>{18, 20, 50, 52}));
        EXPECT_EQ(ComboGetSelData(dlg.SubTypeList()), 18);
        ClickOk(dlg);
        EXPECT_EQ(prompts.Questions().size(), 1u);
        // The answer was No, so the stored sub-type stays 2 although the list had 18 selected.
        EXPECT_EQ(g_byRadioSubType, 2);
    }

    // A model outside the catalogue leaves the model list without a
    // selection; a confirmed change of band keeps that model.
    SetSelection(0, u"QV462", 2, 1);
    ScriptedPrompts prompts;
    prompts.AnswerMessage(PromptResult::Yes);
    CRadioModelDlg dlg;
    // The missing selection does not empty the band list, so a band can still be picked.
    EXPECT_EQ(dlg.ModelList()->currentIndex(), -1);
    PickData(dlg.BandList(), 0);
    ClickOk(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // With no model selected, the stored name has to be kept and not replaced by an empty one.
    EXPECT_EQ(g_strRadioModel, u"QV462");
    EXPECT_EQ(g_nRadioFreqNo, 0);
    EXPECT_DOUBLE_EQ(g_dRadioMinRxFreq, 136.0);
    EXPECT_DOUBLE_EQ(g_dRadioMaxRxFreq, 174.0);
}

} // namespace
