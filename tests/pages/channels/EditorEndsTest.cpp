// Whatever way a channel editor ends, the list page that opened it shows
// what the channels hold, and nothing done to the channel shown since its
// last store is kept: the real list pages open their real editors modally
// (the Edit button), an edit is made through the editor's controls with the
// focus where the user's typing leaves it, and the editor ends by OK, Escape,
// its close box, or a step to the next channel and then Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/ComboHelpers.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/TreeFile.h"
#include "pages/base/RowEditDialog.h"
#include "pages/channels/AnaChanInfoFrm.h"
#include "pages/channels/ChannelPageFixture.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/channels/DigiChanRules.h"

namespace {

using namespace channel_test;

template <std::size_t N>
void SetField(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy(text.begin(), text.end(), field);
}

// How the editor ends.
enum class End
{
    Ok,            // the OK button
    Escape,        // Escape, with the focus where the edit left it
    CloseBox,      // the window's close box
    StepEscape,    // the edit, a step to the next channel, the edit again, Escape
};

const char* EndName(End e)
{
    switch (e) {
    case End::Ok: return "OK";
    case End::Escape: return "Escape";
    case End::CloseBox: return "close box";
    case End::StepEscape: return "step, then Escape";
    }
    return "?";
}

// What the user does in the editor (on the channel shown).
enum class Edit
{
    Name,         // types a name into Channel Name (the focus stays there)
    RxFrequency,  // types a receive frequency (the focus stays there)
    Contact,      // picks another contact (digital)
    RoamingOff,   // unticks roaming (digital)
};

const char* EditName(Edit e)
{
    switch (e) {
    case Edit::Name: return "name";
    case Edit::RxFrequency: return "receive frequency";
    case Edit::Contact: return "contact";
    case Edit::RoamingOff: return "roaming off";
    }
    return "?";
}

// The configuration's tables an editor may change.
struct TABLES_DATA
{
    std::vector<std::uint8_t> channels, train, roam, emergency;
    bool operator==(const TABLES_DATA&) const = default;
};

template <typename T>
std::vector<std::uint8_t> Bytes(const T& table)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&table);
    return {p, p + sizeof table};
}

TABLES_DATA Tables(const CMachineData& md)
{
    return {Bytes(md.m_Channels), Bytes(md.m_TrainChannels), Bytes(md.m_RoamLists), Bytes(md.m_DigitalEmergency)};
}

// Every row of the page's grid shows its channel as the record holds it.
void ExpectGridShowsRecords(CChannelListPage& page)
{
    CMSHFlexGrid* grid = page.Grid();
    for (int row = 1; row < grid->Rows(); ++row) {
        const int n = page.NumberOfRow(row);
        if (n == 0)
            continue;
        const CHANNEL_DATA& ch = g_pMachineData->m_Channels[n - 1];
        for (int col = 1; col < grid->Cols(); ++col)
            EXPECT_EQ(grid->TextMatrix(row, col), page.CellText(ch, col))
                << "row " << row << " column " << col << " (channel " << n << ")";
    }
}

// Runs the page's editor on row through the Edit button, modally: drive
// acts on the dialog shown, then ends it. A dialog left open is ended (and
// counts as a failure) so that no test waits for ever.
void RunEditor(CChannelListPage& page, int row, const std::function<void(CRowEditDialog&)>& drive)
{
    page.SetEditorRunner([&](CRowEditDialog& dlg) {
        QTimer::singleShot(0, &dlg, [&] {
            QApplication::setActiveWindow(&dlg);
            drive(dlg);
            if (dlg.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                dlg.reject();
            }
        });
        return dlg.exec();
    });
    page.Grid()->SetRow(row);
    page.Grid()->SetCol(1);
    QTest::mouseClick(page.EditButton(), Qt::LeftButton);
    page.SetEditorRunner({});
}

// Types into a box of the dialog with the focus in it, as a user does; the
// focus stays in the box.
void TypeKeepingFocus(CRowEditDialog& dlg, int id, const QString& text)
{
    auto* box = dlg.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(box, nullptr) << id;
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus()) << id;
    box->selectAll();
    QTest::keyClicks(box, text);
}

void EndBy(CRowEditDialog& dlg, End end)
{
    switch (end) {
    case End::Ok:
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        break;
    case End::Escape:
    case End::StepEscape: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && dlg.isAncestorOf(focus) ? focus : &dlg, Qt::Key_Escape);
        break;
    }
    case End::CloseBox:
        dlg.close();
        break;
    }
}


// Return in a row editor: in a box it does nothing (the editor stays on the
// channel, nothing stored); on OK, the focus taken there by Tab, it is OK.
void ReturnActsAsOkOnTheOkButton(CChannelListPage& page, int row, int recordNumber)
{
    bool stayed = false;
    bool accepted = false;
    RunEditor(page, row, [&](CRowEditDialog& dlg) {
        TypeKeepingFocus(dlg, 1440, "KB-R");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stayed = dlg.isVisible();
        EXPECT_NE(NameOf(g_pMachineData->m_Channels[recordNumber - 1]), u"KB-R") << "Return in the name box stored";
        // Tab round to OK.
        for (int i = 0; i < 80 && QApplication::focusWidget() != dlg.OkButton(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dlg.OkButton()) << "Tab never reaches OK";
        QTest::keyClick(dlg.OkButton(), Qt::Key_Return);
        accepted = !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(stayed) << "Return in the name box ended the editor";
    EXPECT_TRUE(accepted) << "Return on OK did not end the editor by OK";
    EXPECT_EQ(NameOf(g_pMachineData->m_Channels[recordNumber - 1]), u"KB-R");
    ExpectGridShowsRecords(page);
}

struct ENDS_CASE
{
    Edit edit;
    End end;
    bool railway = false;  // the analog list of a railway model, on a railway row
};

std::string CaseName(const testing::TestParamInfo<ENDS_CASE>& info)
{
    std::string name = std::string(info.param.railway ? "railway_" : "") + EditName(info.param.edit) + "_" +
                       EndName(info.param.end);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// ---- The digital channel list and its editor ----

class DigitalEditor : public ListPageTest<CDigiChanInfoFrm>
{
protected:
    void SetUp() override
    {
        config = std::make_unique<ConfigScope>(RadioChoice{u"QV465", 0, 4, 136.0, 174.0});
        config->ClearChannels();
        CMachineData& md = config->md();
        for (auto& c : md.m_DigitalContacts)
            FillFF(c);
        md.m_DigitalContacts[0].entry_number = 1;
        md.m_DigitalContacts[0].call_type = 1;  // group call
        SetField(md.m_DigitalContacts[0].name, u"Group A");
        md.m_DigitalContacts[1].entry_number = 2;
        md.m_DigitalContacts[1].call_type = 0;  // private call
        SetField(md.m_DigitalContacts[1].name, u"Person B");
        for (auto& r : md.m_RoamLists)
            FillFF(r);
        ROAM_LIST_DATA& roam = md.m_RoamLists[2];
        roam.in_use = 0;
        roam.list_number = 3;
        SetField(roam.name, u"Roam 3");
        roam.member_count = 2;
        roam.members[0] = 1;
        roam.members[1] = 2;
        for (auto& e : md.m_DigitalEmergency)
            FillFF(e);
        EMERGENCY_SYSTEM_DATA& emergency = md.m_DigitalEmergency[0];
        emergency.unusedFlag = 0;
        emergency.revertChannel = 2;  // the channel edited, a group call channel
        SetField(emergency.name, u"Alarm");
        for (auto& z : md.m_Zones)
            FillFF(z);
        md.m_GeneralSettings.vox_flag_1 = 1;
        for (int n = 1; n <= 3; ++n) {
            CHANNEL_DATA& ch = config->PutDigital(n, u"Site-0" + ConfigScope::Digits(n), 150.0 + n, 155.0 + n);
            ch.contactIndex = 1;
            ch.option3556 = n <= 2 ? 1 : 0;  // roaming, in roam list 3
            ch.roamList = n <= 2 ? 3 : 0;
            ch.scanList = 0;
            ch.tdmaOption = 0;
        }
        g_bConfigModified = false;
        ShowPage();
    }

    // The edit on the channel shown.
    void MakeEdit(CRowEditDialog& dlg, Edit edit, const QString& tag)
    {
        switch (edit) {
        case Edit::Name:
            TypeKeepingFocus(dlg, 1440, "KB-" + tag);
            break;
        case Edit::RxFrequency:
            TypeKeepingFocus(dlg, 1394, "160.5" + tag);
            break;
        case Edit::Contact: {
            auto* contact = dlg.findChild<QComboBox*>(QString::number(DigiChanRules::kContact));
            ASSERT_NE(contact, nullptr);
            const int index = contact->findText("Person B");
            ASSERT_GE(index, 0);
            contact->setFocus(Qt::MouseFocusReason);
            contact->setCurrentIndex(index);
            emit contact->activated(index);
            break;
        }
        case Edit::RoamingOff: {
            auto* roaming = dlg.findChild<QCheckBox*>(QString::number(DigiChanRules::kOption3556));
            ASSERT_NE(roaming, nullptr);
            ASSERT_TRUE(roaming->isChecked());
            ASSERT_TRUE(roaming->isEnabled());
            roaming->setFocus(Qt::MouseFocusReason);
            QTest::mouseClick(roaming, Qt::LeftButton, {}, QPoint(6, roaming->height() / 2));
            ASSERT_FALSE(roaming->isChecked());
            break;
        }
        }
    }
};

class DigitalEditorEnds : public DigitalEditor, public testing::WithParamInterface<ENDS_CASE>
{
};

TEST_P(DigitalEditorEnds, TheListShowsWhatTheChannelsHoldAndOnlyStoresStay)
{
    const ENDS_CASE c = GetParam();
    CMachineData& md = config->md();
    const TABLES_DATA before = Tables(md);
    TABLES_DATA afterFirstStore;
    RunEditor(*page, 2, [&](CRowEditDialog& dlg) {
        ASSERT_EQ(page->NumberOfRow(dlg.CurrentRow()), 2);
        MakeEdit(dlg, c.edit, "2");
        if (c.end == End::StepEscape) {
            QTest::mouseClick(dlg.RowUpButton(), Qt::LeftButton);
            ASSERT_EQ(page->NumberOfRow(dlg.CurrentRow()), 3);
            afterFirstStore = Tables(md);
            if (c.edit != Edit::RoamingOff)  // channel 3 roams nowhere
                MakeEdit(dlg, c.edit, "3");
        }
        EndBy(dlg, c.end);
    });
    ExpectGridShowsRecords(*page);
    switch (c.end) {
    case End::Escape:
    case End::CloseBox:
        // Nothing of the edit is kept: the channel, its roam list and the
        // emergency system that reverts to it are as they were.
        EXPECT_TRUE(Tables(md) == before);
        EXPECT_EQ(NameOf(md.m_Channels[1]), u"Site-02");
        EXPECT_FALSE(g_bConfigModified);
        break;
    case End::StepEscape:
        // The step stored channel 2 for good; channel 3's edit is dropped.
        EXPECT_FALSE(afterFirstStore == before);
        EXPECT_TRUE(Tables(md) == afterFirstStore);
        EXPECT_EQ(NameOf(md.m_Channels[2]), u"Site-03");
        EXPECT_TRUE(g_bConfigModified);
        break;
    case End::Ok:
        EXPECT_FALSE(Tables(md) == before);
        EXPECT_TRUE(g_bConfigModified);
        break;
    }
    if (c.end == End::Ok || c.end == End::StepEscape) {
        const CHANNEL_DATA& two = md.m_Channels[1];
        switch (c.edit) {
        case Edit::Name: EXPECT_EQ(NameOf(two), u"KB-2"); break;
        case Edit::RxFrequency: EXPECT_NEAR(two.rxFrequency, 160.52, 1e-9); break;
        case Edit::Contact:
            EXPECT_EQ(two.contactIndex, 2);
            // A private call channel is no revert channel: the system moved.
            EXPECT_NE(md.m_DigitalEmergency[0].revertChannel, 2);
            break;
        case Edit::RoamingOff:
            EXPECT_EQ(two.option3556, 0);
            EXPECT_EQ(md.m_RoamLists[2].member_count, 1);
            break;
        }
    }
}

std::vector<ENDS_CASE> DigitalCases()
{
    std::vector<ENDS_CASE> cases;
    for (Edit e : {Edit::Name, Edit::RxFrequency, Edit::Contact, Edit::RoamingOff})
        for (End end : {End::Ok, End::Escape, End::CloseBox, End::StepEscape})
            cases.push_back({e, end});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, DigitalEditorEnds, testing::ValuesIn(DigitalCases()), CaseName);

// The name typed and accepted (the box left) shows in the GPS revert list at
// once, and reaches the record only with the channel.
TEST_F(DigitalEditor, AnAcceptedNameShowsInTheGpsListBeforeItIsStored)
{
    RunEditor(*page, 2, [&](CRowEditDialog& dlg) {
        TypeKeepingFocus(dlg, 1440, "KB-02");
        dlg.findChild<QLineEdit*>("1394")->setFocus(Qt::TabFocusReason);  // the name box left
        auto* gps = dlg.findChild<QComboBox*>(QString::number(DigiChanRules::kGpsChannel));
        ASSERT_NE(gps, nullptr);
        EXPECT_GE(gps->findText("KB-02"), 0);
        EXPECT_EQ(gps->findText("Site-02"), -1);
        EXPECT_EQ(NameOf(config->md().m_Channels[1]), u"Site-02");
        EndBy(dlg, End::Escape);
    });
    EXPECT_EQ(NameOf(config->md().m_Channels[1]), u"Site-02");
    EXPECT_EQ(grid->TextMatrix(2, CDigiChanInfoFrm::ColName), "Site-02");
}

TEST_F(DigitalEditor, ReturnActsAsOkOnTheOkButtonOnly) { ReturnActsAsOkOnTheOkButton(*page, 2, 2); }

// Escape and the close box say nothing of what they drop: a name already
// used and a frequency the reader refuses, typed and left as the editor
// goes, raise no message and change nothing.
TEST_F(DigitalEditor, EscapeAndTheCloseBoxRefuseNothingTheyDrop)
{
    const TABLES_DATA before = Tables(config->md());
    for (End end : {End::Escape, End::CloseBox}) {
        SCOPED_TRACE(EndName(end));
        for (const auto& [id, text] : {std::pair{1440, QString("Site-01")}, std::pair{1394, QString("160,5.2")}}) {
            prompts.Clear();
            RunEditor(*page, 2, [&, id = id, text = text](CRowEditDialog& dlg) {
                TypeKeepingFocus(dlg, id, text);
                EndBy(dlg, end);
            });
            EXPECT_TRUE(prompts.MessageTexts().isEmpty()) << prompts.MessageTexts().join(" / ").toStdString();
            EXPECT_TRUE(Tables(config->md()) == before);
        }
    }
}

// ---- The analog channel list and its editors (analog, railway) ----

class AnalogEditor : public ListPageTest<CAnaChanInfoFrm>
{
protected:
    void Open(bool railway)
    {
        RadioChoice radio;
        if (railway)
            radio.model = u"QV435";
        config = std::make_unique<ConfigScope>(radio);
        config->ClearChannels();
        for (int n = 1; n <= 3; ++n) {
            CHANNEL_DATA& ch = config->PutAnalog(n, u"Site-0" + ConfigScope::Digits(n), 150.0 + n, 150.0 + n);
            if (railway) {
                ch.railway = 1;
                ChannelTable::InitNewTrainChannel(config->md(), n);
                ChannelTable::SetToneText(ch.rxTone, "88.5");
            }
        }
        g_bConfigModified = false;
        ShowPage();
    }
};

class AnalogEditorEnds : public AnalogEditor, public testing::WithParamInterface<ENDS_CASE>
{
protected:
    void Run(bool railway)
    {
        const ENDS_CASE c = GetParam();
        Open(railway);
        CMachineData& md = config->md();
        const TABLES_DATA before = Tables(md);
        TABLES_DATA afterFirstStore;
        RunEditor(*page, 2, [&](CRowEditDialog& dlg) {
            ASSERT_EQ(dlg.metaObject()->className(),
                      std::string(railway ? "CTrainAnaChanEditDlg" : "CAnaChanEditDlg"));
            const int id = c.edit == Edit::Name ? 1440 : 1394;
            TypeKeepingFocus(dlg, id, c.edit == Edit::Name ? QString("KB-2") : QString("160.52"));
            if (c.end == End::StepEscape) {
                QTest::mouseClick(dlg.RowUpButton(), Qt::LeftButton);
                afterFirstStore = Tables(md);
                TypeKeepingFocus(dlg, id, c.edit == Edit::Name ? QString("KB-3") : QString("160.53"));
            }
            EndBy(dlg, c.end);
        });
        ExpectGridShowsRecords(*page);
        const CHANNEL_DATA& two = md.m_Channels[1];
        switch (c.end) {
        case End::Escape:
        case End::CloseBox:
            EXPECT_TRUE(Tables(md) == before);
            EXPECT_FALSE(g_bConfigModified);
            break;
        case End::StepEscape:
            EXPECT_TRUE(Tables(md) == afterFirstStore);
            EXPECT_EQ(NameOf(md.m_Channels[2]), u"Site-03");
            break;
        case End::Ok:
            break;
        }
        if (c.end == End::Ok || c.end == End::StepEscape) {
            if (c.edit == Edit::Name)
                EXPECT_EQ(NameOf(two), u"KB-2");
            else
                EXPECT_NEAR(two.rxFrequency, 160.52, 1e-9);
        }
    }
};

TEST_P(AnalogEditorEnds, TheListShowsWhatTheChannelsHoldAndOnlyStoresStay) { Run(GetParam().railway); }

TEST_F(AnalogEditor, ReturnActsAsOkOnTheOkButtonOnly)
{
    Open(false);
    ReturnActsAsOkOnTheOkButton(*page, 2, 2);
}

TEST_F(AnalogEditor, ReturnActsAsOkOnTheOkButtonOfTheRailwayEditorOnly)
{
    Open(true);
    ReturnActsAsOkOnTheOkButton(*page, 2, 2);
}

// The analog editor with the name and a frequency; the railway editor (whose
// frequencies are its frequency group) with the name.
std::vector<ENDS_CASE> AnalogCases()
{
    std::vector<ENDS_CASE> cases;
    for (End end : {End::Ok, End::Escape, End::CloseBox, End::StepEscape}) {
        cases.push_back({Edit::Name, end, false});
        cases.push_back({Edit::RxFrequency, end, false});
        cases.push_back({Edit::Name, end, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, AnalogEditorEnds, testing::ValuesIn(AnalogCases()), CaseName);

// ---- A step stores what OK stores ----

// The step arrows take no focus: a box typed in and not left is settled as
// leaving it settles it before the channel is stored, so the rules that
// follow the box show their result first and a step stores the channel OK
// stores after the same typing (OK takes the focus with its click), byte for
// byte, in the file saved too.
struct SETTLE_CASE
{
    const char* what;
    void (*prepare)(CHANNEL_DATA&);  // channel 2, the one edited, before the editor opens
    int box;
    const char* typed;
    void (*expect)(const CHANNEL_DATA&);  // what the channel stored holds
};

template <class Editor>
class StepSettles : public Editor, public testing::WithParamInterface<SETTLE_CASE>
{
protected:
    void SetUp() override {}
    // The list page on a fresh configuration.
    virtual void Reopen() = 0;
    std::vector<std::uint8_t> Saved()
    {
        CTreeFile image;
        EXPECT_TRUE(this->config->md().SaveImage(image));
        return image.Bytes();
    }
    // The configuration of the file `start`, the channel edited stored by OK
    // or by the up arrow after the typing; the file saved after it.
    std::vector<std::uint8_t> Store(const SETTLE_CASE& c, const std::vector<std::uint8_t>& start, bool arrow)
    {
        CTreeFile image(start);
        EXPECT_TRUE(this->config->md().LoadImage(image));
        this->page->LoadGrid();
        g_bConfigModified = false;
        CChannelListPage& list = *this->page;
        RunEditor(list, 2, [&](CRowEditDialog& dlg) {
            ASSERT_EQ(list.NumberOfRow(dlg.CurrentRow()), 2);
            TypeKeepingFocus(dlg, c.box, QString::fromLatin1(c.typed));
            if (arrow) {
                // The arrow's own click: it takes no focus, whatever holds
                // the dialog's contents (a scroll area on a small screen).
                dlg.RowUpButton()->click();
                ASSERT_EQ(list.NumberOfRow(dlg.CurrentRow()), 3);
                EndBy(dlg, End::Escape);
            } else {
                EndBy(dlg, End::Ok);
            }
        });
        ExpectGridShowsRecords(list);
        c.expect(this->Ch(2));
        return Saved();
    }
    void Run()
    {
        const SETTLE_CASE& c = this->GetParam();
        SCOPED_TRACE(c.what);
        Reopen();
        c.prepare(this->Ch(2));
        const std::vector<std::uint8_t> start = Saved();
        const std::vector<std::uint8_t> byOk = Store(c, start, false);
        const CHANNEL_DATA okChannel = this->Ch(2);
        const std::vector<std::uint8_t> byArrow = Store(c, start, true);
        EXPECT_EQ(std::memcmp(&okChannel, &this->Ch(2), sizeof okChannel), 0)
            << "the step stored another channel than OK";
        EXPECT_TRUE(byOk == byArrow) << "the files differ";
        CTreeFile image(byArrow);
        auto loaded = std::make_unique<CMachineData>();
        ASSERT_TRUE(loaded->LoadImage(image));
        c.expect(loaded->m_Channels[1]);
    }
};

class AnalogStepSettles : public StepSettles<AnalogEditor>
{
protected:
    void Reopen() override { Open(false); }
};

class DigitalStepSettles : public StepSettles<DigitalEditor>
{
protected:
    void Reopen() override { DigitalEditor::SetUp(); }
};

TEST_P(AnalogStepSettles, AStepStoresWhatOkStoresAfterTheSameTyping) { Run(); }
TEST_P(DigitalStepSettles, AStepStoresWhatOkStoresAfterTheSameTyping) { Run(); }

std::string SettleName(const testing::TestParamInfo<SETTLE_CASE>& info)
{
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalogStepSettles,
    testing::Values(SETTLE_CASE{"talk_around_cleared_by_a_receive_frequency_equal_to_the_transmit_one",
                                [](CHANNEL_DATA& ch) {
                                    ch.txFrequency = 155.0;
                                    ch.talkAround = 1;
                                },
                                1394, "155", [](const CHANNEL_DATA& ch) { EXPECT_EQ(ch.talkAround, 0); }}),
    SettleName);

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitalStepSettles,
    testing::Values(SETTLE_CASE{"one_frequency_without_TDMA_takes_the_time_slot_and_option_B_away",
                                [](CHANNEL_DATA& ch) {
                                    ch.rxFrequency = 152.0;
                                    ch.txFrequency = 155.0;
                                    ch.tdmaOption = 0;
                                    ch.timeSlot = 1;
                                    ch.option1353 = 1;
                                },
                                1394, "155", [](const CHANNEL_DATA& ch) {
                                    EXPECT_EQ(ch.timeSlot, 0);
                                    EXPECT_EQ(ch.option1353, 0);
                                    EXPECT_EQ(ch.talkAround, 1);
                                }}),
    SettleName);

} // namespace
