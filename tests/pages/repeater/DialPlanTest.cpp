// The repeater dial plan page driven through its controls, and its rules.
#include "common/controls/IpAddressCtrl.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/DialPlan.h"
#include "pages/repeater/DialPlanRules.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace DialPlanRules;

namespace {

// Checks the dial plan from two sides: a table test runs the address parser alone, and the page
// tests put text into the real controls and compare what the control then shows with what the
// document holds. Each page test starts with Open(), acts through Enter, TypeField or the controls
// themselves, and reads g_RepeaterData back through Stored or StoredText. Messages shown on the
// way collect in m_Prompts, which tells a silent correction from a refusal.
constexpr int kDialPlanNode = 6;

TEST(DialPlanRulesTest, GatewayAddressTexts)
{
    struct Case
    {
        const char* text;
        bool valid;
        std::uint32_t address;
    };
    const Case cases[] = {
        {"192.168.1.200", true, 0xC0A801C8u},
        {"0.0.0.0", true, 0u},
        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"10.0.0.1", true, 0x0A000001u},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {"a.b.c.d", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const auto a = ParseGatewayAddress(QString::fromLatin1(c.text));
        EXPECT_EQ(a.has_value(), c.valid) << c.text;
        // The value is read only when the parse succeeded and was meant to, so a wrong verdict is
        // reported above without reading an empty optional. The way back to text must give the
        // same characters.
        if (a && c.valid) {
            EXPECT_EQ(*a, c.address) << c.text;
            EXPECT_EQ(GatewayAddressText(*a), QString::fromLatin1(c.text));
        }
    }
}

class DialPlanTest : public RepeaterPageTest
{
protected:
    CDialPlan* Open()
    {
        MakeChannels({REPEATER_CHANNEL_DIGITAL});
        m_Frame->show();
        auto* page = OpenNode<CDialPlan>(kDialPlanNode);
        // An ASSERT cannot be used in a function that returns a value, so each caller checks the
        // pointer again before using it.
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        // Lets the pending show events run, so the page is visible before a test stores; a hidden
        // page refuses to store.
        QApplication::processEvents();
        return page;
    }
    template <typename T>
    static T* C(CDialPlan* page, int id)
    {
        return Form::Ctl<T>(page, id);
    }
    static void Enter(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        // setText does not send editingFinished by itself. Without this line the text would stay
        // in the edit unchecked until a store.
        emit edit->editingFinished();
    }
    // Types into one field of an address box as the user does (the field's
    // text selected first, so the keys replace it).
    static void TypeField(CIpAddressCtrl* address, int field, const QString& text)
    {
        QLineEdit* edit = address->Field(field);
        edit->setFocus();
        edit->selectAll();
        // Keys arrive one at a time, so "201" passes through 2 and 20 on its way.
        QTest::keyClicks(edit, text);
    }
    static void TypeAddress(CIpAddressCtrl* address, const QStringList& fields)
    {
        for (int i = 0; i < 4; ++i)
            TypeField(address, i, fields[i]);
    }
    static REPEATER_DIALPLAN_DATA Stored()
    {
        // Zeroed first, so a failed read gives zeros and a reported failure, not random values.
        REPEATER_DIALPLAN_DATA p{};
        EXPECT_TRUE(g_RepeaterData.GetDialPlan(p));
        return p;
    }
    static std::u16string StoredText(const char* key)
    {
        std::u16string text;
        // Reads the text kept under the key, to check the dotted form apart from the number
        // GetDialPlan gives.
        EXPECT_TRUE(GetRepeaterText("SECTION_DIALPLAN", key, text, 63));
        return text;
    }
};

} // namespace

TEST_F(DialPlanTest, NumbersAreBroughtToTheBoundTheyCrossed)
{
    CDialPlan* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(C<QLineEdit>(page, CDialPlan::kIdSipMin)->text(), "1000");
    EXPECT_EQ(C<QLineEdit>(page, CDialPlan::kIdTs0Port)->text(), "5060");
    struct Case
    {
        int id;
        const char* typed;
        const char* shown;
        // A pointer to member lets one loop check a different field in each row.
        std::uint32_t REPEATER_DIALPLAN_DATA::*member;
        std::uint32_t stored;
    };
    // Numbers past a bound take that bound: port 70000 becomes 65535 and port 0 becomes 1. An
    // empty edit counts as too low and becomes 1. The prefix differs, as 0 is allowed and the top
    // is the full 32-bit 4294967295.
    const Case cases[] = {
        {CDialPlan::kIdTs0Port, "70000", "65535", &REPEATER_DIALPLAN_DATA::ts0_gateway_port, 65535},
        {CDialPlan::kIdTs1Port, "0", "1", &REPEATER_DIALPLAN_DATA::ts1_gateway_port, 1},
        {CDialPlan::kIdSipMin, "", "1", &REPEATER_DIALPLAN_DATA::sip_num_min, 1},
        {CDialPlan::kIdSipMax, "20000000", "16777215", &REPEATER_DIALPLAN_DATA::sip_num_max, 16777215},
        {CDialPlan::kIdTs0LineId, "77", "77", &REPEATER_DIALPLAN_DATA::ts0_default_lineid, 77},
        {CDialPlan::kIdTs1LineId, "0", "1", &REPEATER_DIALPLAN_DATA::ts1_default_lineid, 1},
        {CDialPlan::kIdPrefix, "0", "0", &REPEATER_DIALPLAN_DATA::dial_prefix, 0},
        {CDialPlan::kIdPrefix, "4294967295", "4294967295", &REPEATER_DIALPLAN_DATA::dial_prefix, 4294967295u},
    };
    for (const Case& c : cases) {
        Enter(C<QLineEdit>(page, c.id), QString::fromLatin1(c.typed));
        EXPECT_EQ(C<QLineEdit>(page, c.id)->text(), c.shown) << c.typed;
        EXPECT_EQ(Stored().*c.member, c.stored) << c.typed;
    }
    EXPECT_TRUE(m_Prompts.MessageTexts().empty());
}

TEST_F(DialPlanTest, PrefixTheKeyCannotHoldIsRefused)
{
    CDialPlan* page = Open();
    ASSERT_NE(page, nullptr);
    Enter(C<QLineEdit>(page, CDialPlan::kIdPrefix), "4294967296");
    // 4294967296 is one more than 32 bits can hold. Unlike the other numbers it is not cut to a
    // bound: one message appears, and both edit and document read 9.
    EXPECT_EQ(m_Prompts.MessageTexts().size(), 1);
    EXPECT_EQ(C<QLineEdit>(page, CDialPlan::kIdPrefix)->text(), "9");
    EXPECT_EQ(Stored().dial_prefix, 9u);
}

TEST_F(DialPlanTest, RangeCheckRunsAtAStoreToo)
{
    CDialPlan* page = Open();
    ASSERT_NE(page, nullptr);
    // No editingFinished is sent here, so the bad texts are still in the edits when the commit
    // runs and only the commit can correct them.
    C<QLineEdit>(page, CDialPlan::kIdSipMin)->setText("");
    C<QLineEdit>(page, CDialPlan::kIdTs1Port)->setText("70000");
    EXPECT_TRUE(RepeaterPages()->CommitActiveRepeaterPage());
    EXPECT_EQ(C<QLineEdit>(page, CDialPlan::kIdSipMin)->text(), "1");
    EXPECT_EQ(C<QLineEdit>(page, CDialPlan::kIdTs1Port)->text(), "65535");
    EXPECT_EQ(Stored().sip_num_min, 1u);
    EXPECT_EQ(Stored().ts1_gateway_port, 65535u);
}

TEST_F(DialPlanTest, GatewayAddressesAndSlotSwitches)
{
    CDialPlan* page = Open();
    ASSERT_NE(page, nullptr);
    // Each slot's controls sit in their own box.
    auto* slot1 = page->findChild<QGroupBox*>(QString::number(CDialPlan::kIdSlot1Group));
    ASSERT_NE(slot1, nullptr);
    auto* ts0 = C<CIpAddressCtrl>(page, CDialPlan::kIdTs0Address);
    auto* ts1 = C<CIpAddressCtrl>(page, CDialPlan::kIdTs1Address);
    ASSERT_NE(ts0, nullptr);
    ASSERT_NE(ts1, nullptr);
    EXPECT_TRUE(slot1->isAncestorOf(ts1));
    EXPECT_EQ(ts0->Text(), "192.168.1.200");

    // Every keystroke stores the address.
    TypeField(ts0, 3, "201");
    EXPECT_EQ(Stored().ts0_gateway_addr, 0xC0A801C9u);
    TypeField(ts0, 3, "200");
    EXPECT_EQ(StoredText("ts0_gateway_addr"), u"192.168.1.200");
    EXPECT_EQ(Stored().ts0_gateway_addr, 0xC0A801C8u);
    TypeAddress(ts1, {"10", "1", "2", "3"});
    EXPECT_EQ(ts1->Text(), "10.1.2.3");
    EXPECT_EQ(StoredText("ts1_gateway_addr"), u"10.1.2.3");
    EXPECT_EQ(Stored().ts1_gateway_addr, 0x0A010203u);

    // A field cannot hold more than 255: the box shows 255 at once and the
    // document never takes anything else.
    TypeField(ts1, 3, "300");
    // The keys 3 and 0 give 30, and the last 0 would make 300, so the field is cut to 255, the FF
    // in the stored number.
    EXPECT_EQ(ts1->Text(), "10.1.2.255");
    EXPECT_EQ(StoredText("ts1_gateway_addr"), u"10.1.2.255");
    EXPECT_EQ(Stored().ts1_gateway_addr, 0x0A0102FFu);
    EXPECT_TRUE(m_Prompts.MessageTexts().empty());

    C<QCheckBox>(page, CDialPlan::kIdTs0Sip)->click();
    EXPECT_EQ(Stored().ts0_sip_enable, 1u);
    // The list index is itself the stored dial type, and it is written without a separate store.
    C<QComboBox>(page, CDialPlan::kIdDialType)->setCurrentIndex(2);
    EXPECT_EQ(Stored().dial_type, 2u);
    // The talk-after-connection box is never shown.
    auto* talk = page->findChild<QCheckBox*>(QString::number(CDialPlan::kIdTalkAfterConnect));
    ASSERT_NE(talk, nullptr);
    EXPECT_FALSE(talk->isVisible());
}

TEST_F(DialPlanTest, LoadShowsTheDocumentAndHiddenPageRefusesStore)
{
    CDialPlan* page = Open();
    ASSERT_NE(page, nullptr);
    // Starting from the stored record keeps the fields not named here as they were.
    REPEATER_DIALPLAN_DATA p = Stored();
    p.dial_type = 1;
    p.ts1_sip_enable = 1;
    p.ts0_gateway_addr = 0xAC100001u;
    g_RepeaterData.SetDialPlan(p);
    // SetDialPlan changes only the document; the controls are compared after this reload. AC100001
    // splits into 172, 16, 0 and 1.
    page->ReloadRepeaterPage();
    EXPECT_EQ(C<QComboBox>(page, CDialPlan::kIdDialType)->currentIndex(), 1);
    EXPECT_TRUE(C<QCheckBox>(page, CDialPlan::kIdTs1Sip)->isChecked());
    EXPECT_EQ(C<CIpAddressCtrl>(page, CDialPlan::kIdTs0Address)->GetAddress(), 0xAC100001u);
    EXPECT_EQ(C<CIpAddressCtrl>(page, CDialPlan::kIdTs0Address)->Text(), "172.16.0.1");

    // The 100 exists only in the edit, so the refused store must leave port 5060 in the document.
    C<QLineEdit>(page, CDialPlan::kIdTs0Port)->setText("100");
    page->hide();
    EXPECT_FALSE(page->StoreRepeaterPage());
    EXPECT_EQ(Stored().ts0_gateway_port, 5060u);
}
