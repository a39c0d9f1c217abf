// The dial-mode page driven through its own-number edit and dial-mode list:
// the own-number rules of each numbering form, the radio ID that follows the
// own number, and the resets of a new dial mode.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>

#include "common/TextIdsPdt.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtDialDialModeFrm.h"
#include "pages/base/DigitalProtocolPage.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;
using Page = CPdtDialDialModeFrm;

class PdtDialModePage : public ::testing::Test
{
protected:
    void Show()
    {
        g_bConfigModified = false;
        page = std::make_unique<Page>();
        page->resize(600, 400);
        page->show();
        page->InitialUpdate();
    }
    void TearDown() override { page.reset(); }
    QLineEdit* Own() { return Form::Ctl<QLineEdit>(page.get(), Page::kIdOwn); }
    QComboBox* Mode() { return Form::Ctl<QComboBox>(page.get(), Page::kIdMode); }
    void TypeOwn(const QString& text)
    {
        Own()->setFocus();
        Own()->selectAll();
        Own()->del();
        QTest::keyClicks(Own(), text);
        QTest::keyClick(Own(), Qt::Key_Return);
    }
    void Choose(const char* text)
    {
        const int index = Mode()->findText(text);
        ASSERT_GE(index, 0) << text;
        Mode()->setCurrentIndex(index);
    }
    CMachineData& md() { return config->md(); }
    // A fresh configuration (the old one goes first, so the globals it
    // restores do not outlive the new one).
    void Reconfigure(std::uint8_t subType, const char16_t* model)
    {
        page.reset();
        config.reset();
        config = std::make_unique<PdtConfig>(subType, model);
    }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<PdtConfig> config = std::make_unique<PdtConfig>();
    std::unique_ptr<Page> page;
};

TEST_F(PdtDialModePage, MptNumberingResetsTheTablesAndForcesDmr)
{
    g_byPdtDialModeFlag = 1;
    md().m_PdtDialMode.fleet_size = 1;
    md().m_DigitalSignalling.digitalProtocol = 1;
    md().m_DigitalSignalling.killDecodeSourceId = 77;
    PutContact(md(), 2, 2, 80020901, 1);
    PutGroupList(md().m_PdtRxGroupLists[1], 2, u"Two", {2});
    PutGroupList(md().m_PdtMonitorGroups[0], 1, u"Moni", {1});
    md().m_PdtRxGroupOrder[1] = 2;
    md().m_DigitalContacts[5].call_type = 1;
    // A used digital channel with contact 5 and RX group list 4, a free record with list 3.
    CHANNEL_DATA& used = md().m_Channels[0];
    used.mode = 0;
    used.number = 1;
    used.contactIndex = 5;
    used.rxGroupListIndex = 4;
    CHANNEL_DATA& unused = md().m_Channels[7];
    std::memset(&unused, 0xFF, sizeof unused);
    unused.rxGroupListIndex = 3;
    Show();
    EXPECT_EQ(Mode()->count(), 3);
    EXPECT_EQ(Mode()->itemText(0), "Zep-P");
    OpenPagesScope open({"CPdtContactFrm"});
    Choose("MPT 1343");
    EXPECT_EQ(Own()->text(), "2002001200");
    EXPECT_EQ(Own()->maxLength(), 10);
    const CMachineData& m = md();
    EXPECT_EQ(m.m_PdtDialMode.dial_mode, 2);
    EXPECT_EQ(m.m_PdtDialMode.own_number, 2002001200u);
    EXPECT_EQ(m.m_PdtContacts[0].number, 2005501900u);
    EXPECT_TRUE(AllFF(m.m_PdtContacts[1]));
    EXPECT_EQ(m.m_PdtRxGroupLists[0].in_use, 0);
    EXPECT_EQ(FieldText(m.m_PdtRxGroupLists[0].name), u"List 1");
    EXPECT_EQ(m.m_PdtRxGroupLists[0].members[0], 1);
    EXPECT_EQ(m.m_PdtRxGroupLists[0].member_count, 1);
    EXPECT_EQ(m.m_PdtRxGroupLists[0].list_number, 1);
    EXPECT_TRUE(AllFF(m.m_PdtRxGroupLists[1]));
    EXPECT_TRUE(AllFF(m.m_PdtMonitorGroups));
    EXPECT_EQ(m.m_PdtRxGroupOrder[0], 1);
    EXPECT_EQ(m.m_PdtRxGroupOrder[1], 0xFF);
    EXPECT_EQ(m.m_DigitalSignalling.digitalProtocol, 0);
    EXPECT_EQ(m.m_DigitalSignalling.radioId, 1u);
    EXPECT_EQ(m.m_DigitalSignalling.killDecodeSourceId, 0u);
    EXPECT_EQ(m.m_DigitalContacts[5].call_type, 0xFF);
    EXPECT_EQ(m.m_Channels[0].contactIndex, 2);
    EXPECT_EQ(m.m_Channels[0].rxGroupListIndex, 1);
    // The model's protocol change, as the signalling page makes it: a free
    // record keeps its bytes.
    EXPECT_EQ(m.m_Channels[7].rxGroupListIndex, 3);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(PdtDialModePage, AnOpenSignallingPageTakesTheProtocolChange)
{
    g_byPdtDialModeFlag = 1;
    md().m_DigitalSignalling.digitalProtocol = 1;
    md().m_DigitalSignalling.radioId = 80020200;
    md().m_DigitalContacts[5].call_type = 1;
    Show();
    struct SignallingStandIn final : CPageBase, IDigitalProtocolPage
    {
        int applied = 0;
        void ApplyDmrProtocol() override { ++applied; }
    } signalling;
    OpenPagesScope open({"CSignalDigitalFrm"}, &signalling);
    Choose("MPT 1343");
    EXPECT_EQ(signalling.applied, 1);
    EXPECT_EQ(md().m_DigitalSignalling.digitalProtocol, 0);
    // The signalling page does the rest: this page leaves it alone.
    EXPECT_EQ(md().m_DigitalSignalling.radioId, 80020200u);
    EXPECT_EQ(md().m_DigitalContacts[5].call_type, 1);
}

TEST_F(PdtDialModePage, TheStoredModeResetsNothingAndFlatModePads)
{
    PutContact(md(), 2, 2, 80020901, 1);
    Show();
    Mode()->setCurrentIndex(0);
    EXPECT_FALSE(AllFF(md().m_PdtContacts[1]));
    Reconfigure(50, u"QV465");
    Show();
    EXPECT_EQ(Mode()->count(), 4);
    Choose("DMR Flat");
    EXPECT_EQ(Own()->text(), "0000001");
    EXPECT_EQ(md().m_PdtDialMode.own_number, 1u);
    EXPECT_EQ(Own()->maxLength(), 7);
}

TEST_F(PdtDialModePage, OwnNumbersOfEachForm)
{
    struct CASE
    {
        int mode;
        int fleetSize;
        const char* typed;
        bool accepted;
        bool message;
    } cases[] = {
        {0, 1, "80020200", true, false},  {0, 1, "80020199", false, false}, {0, 1, "80019200", false, false},
        {0, 1, "80042550", false, false}, {0, 1, "32720200", false, false}, {11, 1, "57030019", true, false},
        {11, 1, "57030020", false, false}, {11, 1, "58200200", false, false}, {11, 1, "57095123", true, false},
        {2, 1, "3276050899", true, false}, {2, 0, "200200120", true, false}, {2, 0, "200200119", false, false},
        {4, 1, "16776416", false, true},  {4, 1, "16776415", true, false},  {3, 1, "0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Reconfigure(c.mode == 3 || c.mode == 4 ? 50 : 18, c.mode == 3 || c.mode == 4 ? u"QV465" : u"QV005");
        md().m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(c.mode);
        md().m_PdtDialMode.fleet_size = static_cast<std::uint8_t>(c.fleetSize);
        g_byPdtDialModeFlag = static_cast<std::uint8_t>(c.fleetSize);
        const std::uint32_t stored = c.mode == 2 ? (c.fleetSize ? 2002001200u : 200200120u) : c.mode == 11 ? 57000001u : c.mode >= 3 ? 5u : 80020200u;
        md().m_PdtDialMode.own_number = stored;
        Show();
        prompts.Clear();
        TypeOwn(c.typed);
        if (c.accepted) {
            EXPECT_EQ(md().m_PdtDialMode.own_number, QString(c.typed).toULongLong());
        } else {
            EXPECT_EQ(md().m_PdtDialMode.own_number, stored);
            EXPECT_EQ(Own()->text().toULongLong(), stored);
        }
        EXPECT_EQ(prompts.MessageTexts().isEmpty(), !c.message);
        if (c.message)
            EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::PdtOwnNumberRange));
        page.reset();
    }
}

// A number typed over another and then typed back is stored each time, by
// its Return and by the page's store alike.
TEST_F(PdtDialModePage, AnOwnNumberTypedBackIsStored)
{
    for (bool byStore : {false, true}) {
        SCOPED_TRACE(byStore ? "the page's store" : "Return");
        Reconfigure(18, u"QV005");
        md().m_PdtDialMode.dial_mode = 0;
        md().m_PdtDialMode.fleet_size = 1;
        g_byPdtDialModeFlag = 1;
        md().m_PdtDialMode.own_number = 80020200u;
        Show();
        TypeOwn("80020201");
        ASSERT_EQ(md().m_PdtDialMode.own_number, 80020201u);
        if (byStore) {
            Own()->setText("80020200");
            page->StoreControls();
        } else {
            TypeOwn("80020200");
        }
        EXPECT_EQ(Own()->text(), "80020200");
        EXPECT_EQ(md().m_PdtDialMode.own_number, 80020200u);
        page.reset();
    }
}

TEST_F(PdtDialModePage, TierThreeRadioIdFollowsTheOwnNumber)
{
    Reconfigure(50, u"QV465");
    md().m_PdtDialMode.dial_mode = 3;
    md().m_PdtDialMode.own_number = 5;
    md().m_DigitalSignalling.digitalProtocol = 1;
    md().m_DigitalSignalling.radioId = 77;
    Show();
    // Opening shows the numbers and writes nothing; the radio ID follows a
    // typed own number only.
    EXPECT_EQ(md().m_DigitalSignalling.radioId, 77u);
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_FALSE(Form::Ctl<QLabel>(page.get(), Page::kIdRadioId)->isHidden());
    EXPECT_TRUE(Form::Ctl<QLineEdit>(page.get(), Page::kIdArea1)->isHidden());
    TypeOwn("1234567");
    EXPECT_EQ(md().m_DigitalSignalling.radioId, 1234567u);
    EXPECT_EQ(Form::Ctl<QLabel>(page.get(), Page::kIdRadioId)->text(), "1234567");
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(PdtDialModePage, ANumberTheBoxesCannotShowIsKeptAModeTheListLacksIsRepaired)
{
    // Modes the family's list lacks (1, which no list has; 3, a Tier III
    // mode), an own number longer than its box and an area number out of
    // range: a visit stores the list's first mode, without resets, and keeps
    // the numbers.
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        md().m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(mode);
        md().m_PdtDialMode.own_number = 4000000000u;
        md().m_PdtDialMode.area_number1 = 4321;
        md().m_PdtDialMode.area_number2 = 900;
        PutContact(md(), 2, 2, 80020901, 1);
        PDT_DIAL_MODE_DATA expected = md().m_PdtDialMode;
        expected.dial_mode = 0;
        g_bConfigModified = false;
        Show();
        // The mode shown is the list's first, the one the store writes.
        EXPECT_EQ(Mode()->currentIndex(), 0);
        EXPECT_EQ(Mode()->currentData().toInt(), 0);
        auto* area = Form::Ctl<QLineEdit>(page.get(), Page::kIdArea1);
        emit area->editingFinished(); // left without typing
        page->PageDeactivated();
        EXPECT_EQ(std::memcmp(&md().m_PdtDialMode, &expected, sizeof expected), 0);
        EXPECT_FALSE(AllFF(md().m_PdtContacts[1])) << "no resets";
        // An edited box is written (brought into range); the others stay.
        area->setText("990");
        emit area->editingFinished();
        EXPECT_EQ(area->text(), "806");
        page->PageDeactivated();
        EXPECT_EQ(md().m_PdtDialMode.area_number1, 806);
        EXPECT_EQ(md().m_PdtDialMode.area_number2, 900);
        EXPECT_EQ(md().m_PdtDialMode.own_number, 4000000000u);
        EXPECT_EQ(md().m_PdtDialMode.dial_mode, 0);
        page->PageClosing();
        EXPECT_TRUE(g_bConfigModified);
        page.reset();
        // A second visit changes nothing.
        const PDT_DIAL_MODE_DATA repaired = md().m_PdtDialMode;
        g_bConfigModified = false;
        Show();
        page->PageDeactivated();
        page->PageClosing();
        EXPECT_EQ(std::memcmp(&md().m_PdtDialMode, &repaired, sizeof repaired), 0);
        EXPECT_FALSE(g_bConfigModified);
        page.reset();
    }
}

// What the page shows entered again: the first entry shown for a mode the
// list lacks makes none of a chosen mode's resets, and an own number longer
// than its box shows whole and is kept.
TEST_F(PdtDialModePage, EnteringAgainWhatThePageShowsResetsNothing)
{
    md().m_PdtDialMode.dial_mode = 3;
    md().m_PdtDialMode.own_number = 4000000000u;
    PutContact(md(), 2, 2, 80020901, 1);
    const DIGITAL_SIGNAL_DATA signalling = md().m_DigitalSignalling;
    Show();
    EXPECT_EQ(Own()->text(), "4000000000");
    ASSERT_EQ(Mode()->currentIndex(), 0);
    emit Mode()->currentIndexChanged(0);
    emit Mode()->activated(0);
    TypeOwn(QStringLiteral("4000000000"));
    page->PageDeactivated();
    EXPECT_EQ(md().m_PdtDialMode.own_number, 4000000000u);
    EXPECT_EQ(md().m_PdtDialMode.dial_mode, 0);
    EXPECT_FALSE(AllFF(md().m_PdtContacts[1])) << "no resets";
    EXPECT_EQ(std::memcmp(&md().m_DigitalSignalling, &signalling, sizeof signalling), 0);
}

} // namespace
