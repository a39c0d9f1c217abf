// The repeater channel editor driven through its controls, and its rules.
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/repeater/ChnFrq.h"
#include "pages/repeater/RepeaterChnFrqRules.h"
#include "support/ScriptedPrompts.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace RepeaterChnFrqRules;

namespace {

class RepeaterChnFrqTest : public RepeaterPageTest
{
protected:
    // Opens the editor of channel index of a document with the given types.
    CChnFrq* Open(const std::vector<int>& types, int index = 0)
    {
        MakeChannels(types);
        auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel + index, types[static_cast<std::size_t>(index)]);
        EXPECT_NE(page, nullptr);
        return page;
    }
    template <typename T>
    static T* C(CChnFrq* page, int id)
    {
        return Form::Ctl<T>(page, id);
    }
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    static void Choose(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static void TypeTone(QComboBox* tone, const QString& text)
    {
        tone->setEditText(text);
        emit tone->lineEdit()->textEdited(text);
    }
};

} // namespace

TEST(RepeaterChnFrqRulesTest, SeparationAndBandOnLeavingAFrequency)
{
    LEAVE_RESULT r = LeaveFrequency(150.0, 150.01, true, 136, 174);
    EXPECT_TRUE(r.warned);
    EXPECT_DOUBLE_EQ(r.send, 150.025);
    r = LeaveFrequency(173.99, 174.0, true, 136, 174);
    EXPECT_TRUE(r.warned);
    EXPECT_NEAR(r.send, 173.965, 1e-9);
    r = LeaveFrequency(136.005, 136.0, false, 136, 174);
    EXPECT_NEAR(r.receive, 136.025, 1e-9);
    r = LeaveFrequency(180, 150, true, 136, 174);
    EXPECT_FALSE(r.warned);
    EXPECT_TRUE(r.changed);
    EXPECT_DOUBLE_EQ(r.send, 174);
    r = LeaveFrequency(150, 160, true, 136, 174);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(CopyByOffset(150, 10, 136, 174), std::optional<double>(160));
    EXPECT_EQ(CopyByOffset(170, 10, 136, 174), std::nullopt);
}

TEST(RepeaterChnFrqRulesTest, ToneTyping)
{
    EXPECT_EQ(CheckCtcssTyping("8", u'.').text, "67.0");
    EXPECT_EQ(CheckCtcssTyping("300", u'.').text, "254.1");
    EXPECT_EQ(CheckCtcssTyping("300", u',').text, "254,1");
    TYPED_CHECK r = CheckCtcssTyping("88.x", u'.');
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(r.text, "88.");
    EXPECT_FALSE(CheckCtcssTyping("100.0", u'.').changed);
    EXPECT_EQ(CheckDcsTyping("08", u'.').text, "0");
    r = CheckDcsTyping("0x", u'.');
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(r.text, "023");
    r = CheckDcsTyping("7x9", u'.');
    EXPECT_TRUE(r.invalid);
    EXPECT_EQ(r.text, "7x");
    EXPECT_FALSE(CheckDcsTyping("754", u'.').changed);
}

TEST(RepeaterChnFrqRulesTest, StoreKeepsWhatTheTypeDoesNotShow)
{
    REPEATER_CHANNEL_DATA c{};
    c.cc = 9;
    c.ctcss_freq_tx = 885;
    c.cdcss_code_tx = 023;
    c.digital_encrypt_key_id_1 = 4;
    CHN_FRQ_VALUES v;
    v.type = REPEATER_CHANNEL_ANALOG;
    v.send = 145.0125;
    v.colourCode = 3;
    v.key1 = 7;
    v.txType = 0;
    v.ctcss = 100;
    v.dcs = "754";
    v.rxType = 1;
    v.group = 12;
    StoreValues(v, c);
    EXPECT_EQ(c.send_freq, 145012500u);
    EXPECT_EQ(c.cc, 9);
    EXPECT_EQ(c.digital_encrypt_key_id_1, 4);
    EXPECT_EQ(c.ctcss_freq_tx, 885);
    EXPECT_EQ(c.cdcss_code_tx, 023);
    EXPECT_EQ(c.rxcss_group_id, 12);
    v.rxType = 0;
    StoreValues(v, c);
    EXPECT_EQ(c.rxcss_group_id, 0);
    v.type = REPEATER_CHANNEL_DIGITAL;
    StoreValues(v, c);
    EXPECT_EQ(c.cc, 3);
    EXPECT_EQ(c.digital_encrypt_key_id_1, 7);
}

TEST_F(RepeaterChnFrqTest, LayoutByChannelType)
{
    CChnFrq* digital = Open({REPEATER_CHANNEL_DIGITAL, REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_MIXED}, 0);
    ASSERT_NE(digital, nullptr);
    for (int id : {CChnFrq::kIdTxType, CChnFrq::kIdCtcss, CChnFrq::kIdDcs, CChnFrq::kIdRxType, CChnFrq::kIdGroup,
                   CChnFrq::kIdTxMode, CChnFrq::kIdSquelch})
        EXPECT_TRUE(C<QWidget>(digital, id)->isHidden()) << id;
    EXPECT_FALSE(C<QWidget>(digital, CChnFrq::kIdKey1)->isHidden());
    EXPECT_FALSE(C<QWidget>(digital, CChnFrq::kIdBandWidth)->isHidden());
    EXPECT_FALSE(C<QWidget>(digital, CChnFrq::kIdBandWidth)->isEnabled());
    EXPECT_FALSE(C<QWidget>(digital, CChnFrq::kIdColourCode)->isHidden());

    auto* analog = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel + 1, REPEATER_CHANNEL_ANALOG);
    ASSERT_NE(analog, nullptr);
    EXPECT_TRUE(C<QWidget>(analog, CChnFrq::kIdColourCode)->isHidden());
    EXPECT_TRUE(C<QWidget>(analog, CChnFrq::kIdKey1)->isHidden());
    EXPECT_FALSE(C<QWidget>(analog, CChnFrq::kIdSquelch)->isHidden());
    EXPECT_TRUE(C<QWidget>(analog, CChnFrq::kIdBandWidth)->isEnabled());

    auto* mixed = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel + 2, REPEATER_CHANNEL_MIXED);
    ASSERT_NE(mixed, nullptr);
    EXPECT_FALSE(C<QWidget>(mixed, CChnFrq::kIdColourCode)->isHidden());
    EXPECT_TRUE(C<QWidget>(mixed, CChnFrq::kIdKey2)->isHidden());
    EXPECT_FALSE(C<QWidget>(mixed, CChnFrq::kIdTxMode)->isHidden());
    // The analog page's rows sit 60 pixels higher.
    EXPECT_EQ(C<QWidget>(mixed, CChnFrq::kIdSquelch)->y() - C<QWidget>(analog, CChnFrq::kIdSquelch)->y(), 60);
    EXPECT_EQ(C<QWidget>(mixed, CChnFrq::kIdTxModeLabel)->y() - C<QWidget>(analog, CChnFrq::kIdTxModeLabel)->y(), 60);
    EXPECT_EQ(C<QWidget>(mixed, CChnFrq::kIdPower)->y(), C<QWidget>(analog, CChnFrq::kIdPower)->y());
    // The analog page given the mixed channel places its rows as the mixed
    // page does, and back again.
    const int mixedSquelchY = C<QWidget>(mixed, CChnFrq::kIdSquelch)->y();
    const int analogSquelchY = C<QWidget>(analog, CChnFrq::kIdSquelch)->y();
    for (int type : {REPEATER_CHANNEL_MIXED, REPEATER_CHANNEL_MIXED, REPEATER_CHANNEL_ANALOG}) {
        analog->SetRepeaterChannel(type == REPEATER_CHANNEL_MIXED ? 2 : 1, type);
        analog->ReloadRepeaterPage();
        EXPECT_EQ(C<QWidget>(analog, CChnFrq::kIdSquelch)->y(),
                  type == REPEATER_CHANNEL_MIXED ? mixedSquelchY : analogSquelchY) << type;
        EXPECT_EQ(C<QWidget>(analog, CChnFrq::kIdColourCode)->isHidden(), type == REPEATER_CHANNEL_ANALOG) << type;
    }
    EXPECT_EQ(C<QLabel>(mixed, CChnFrq::kIdTitle)->text(),
              QString::fromStdU16String(std::u16string(Ch(2).chn_name)) + " (" +
                  QString::fromStdU16String(GetLangTextByKeyStatic("mixedchn")) + ")");
    // The rows' labels are the texts of their language keys; the two CSS
    // type rows say their side.
    const std::pair<int, const char*> labels[] = {
        {CChnFrq::kIdSendLabel, "freq"}, {CChnFrq::kIdColourCodeLabel, "color_code"},
        {CChnFrq::kIdTxModeLabel, "txctcsscdcssmode."}, {CChnFrq::kIdTxTypeLabel, "csstypetx."},
        {CChnFrq::kIdRxTypeLabel, "csstyperx."}};
    for (const auto& [id, key] : labels) {
        const QString text = QString::fromStdU16String(GetLangTextByKeyStatic(key));
        ASSERT_FALSE(text.isEmpty()) << key;
        EXPECT_EQ(C<QLabel>(mixed, id)->text(), text) << key;
    }
}

// Every channel's colour code box shows the channel's own code, the hidden
// box of an analog channel included (which no store writes), after a digital
// channel's page showed another, and again on reopening.
TEST_F(RepeaterChnFrqTest, EveryChannelsColourCodeBoxShowsItsOwnCode)
{
    CChnFrq* digital = Open({REPEATER_CHANNEL_DIGITAL, REPEATER_CHANNEL_ANALOG, REPEATER_CHANNEL_MIXED}, 0);
    ASSERT_NE(digital, nullptr);
    const struct {
        int index;
        int type;
        std::uint8_t code;
    } cases[] = {{0, REPEATER_CHANNEL_DIGITAL, 1}, {1, REPEATER_CHANNEL_ANALOG, 0}, {2, REPEATER_CHANNEL_MIXED, 9},
                 {1, REPEATER_CHANNEL_ANALOG, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "channel " << c.index << " code " << int(c.code));
        REPEATER_CHANNEL_DATA ch = Ch(c.index);
        ch.cc = c.code;
        g_RepeaterData.SetChannel(ch, c.index);
        for (int visit = 0; visit < 2; ++visit) {
            auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel + c.index, c.type);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(C<QLineEdit>(page, CChnFrq::kIdColourCode)->text(), QString::number(c.code));
            EXPECT_TRUE(page->StoreRepeaterPage());
            EXPECT_EQ(Ch(c.index).cc, c.code);
        }
    }
}

TEST_F(RepeaterChnFrqTest, FrequenciesSeparationCopyAndOffset)
{
    g_dRadioMinRxFreq = 136;
    g_dRadioMaxRxFreq = 174;
    CChnFrq* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->Offset(), 10);
    EXPECT_EQ(C<QLineEdit>(page, CChnFrq::kIdOffset)->text(), "10");
    auto* send = C<QLineEdit>(page, CChnFrq::kIdSend);
    auto* receive = C<QLineEdit>(page, CChnFrq::kIdReceive);
    TypeInto(receive, "150.01");
    TypeInto(send, "150");
    EXPECT_EQ(Ch(0).send_freq, 150000000u);
    const int before = static_cast<int>(m_Prompts.Questions().size());
    page->OnLeaveFrequency(true);
    ASSERT_EQ(static_cast<int>(m_Prompts.Questions().size()), before + 1);
    EXPECT_EQ(m_Prompts.Questions().back().message.text, QString::fromStdU16String(GetLangTextByKeyStatic("rxtxfreq")));
    EXPECT_EQ(m_Prompts.Questions().back().message.caption, QString::fromStdU16String(GetLangTextByKeyStatic("prompt")));
    EXPECT_EQ(Ch(0).send_freq, 150025000u);
    EXPECT_EQ(send->text(), "150.025");

    // Copy: receive := send + 10 is outside the band.
    TypeInto(send, "170");
    C<QPushButton>(page, CChnFrq::kIdCopyToReceive)->click();
    EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("freqover")));
    EXPECT_EQ(Ch(0).recv_freq, 150010000u);
    // send := receive + 10 is inside.
    C<QPushButton>(page, CChnFrq::kIdCopyToSend)->click();
    EXPECT_EQ(Ch(0).send_freq, 160010000u);

    // A changed offset holds while the page is open; a new page starts at 10.
    TypeInto(C<QLineEdit>(page, CChnFrq::kIdOffset), "5");
    EXPECT_DOUBLE_EQ(page->Offset(), 5);
    RepeaterPages()->CloseAllRepeaterPages();
    page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_ANALOG);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->Offset(), 10);
}

// Without a band (a document read from text whose model record names
// none) nothing brings a frequency into one: leaving either box, the moves
// of the separation rule and the copy buttons keep to what was typed, and
// a look that leaves both boxes stores the channel as the document held it
// (send 12500 Hz was stored as 0, the band taken as 0 .. 0 MHz).
TEST_F(RepeaterChnFrqTest, WithoutABandLeavingAFrequencyKeepsItAndTheDocumentsValue)
{
    ReadDocumentWithoutABand(u"[SECTION_CHN]\n[SECTION_CHN0]\nchn_name=A\ntype=2\n"
                             u"send_freq=12500\nrecv_freq=150000000\n");
    ASSERT_EQ(Ch(0).type, REPEATER_CHANNEL_ANALOG);
    auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_ANALOG);
    ASSERT_NE(page, nullptr);
    auto* send = C<QLineEdit>(page, CChnFrq::kIdSend);
    auto* receive = C<QLineEdit>(page, CChnFrq::kIdReceive);
    EXPECT_EQ(send->text(), "0.0125");
    QTest::keyClick(send, Qt::Key_Return);
    QTest::keyClick(receive, Qt::Key_Return);
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(send->text(), "0.0125");
    EXPECT_EQ(Ch(0).send_freq, 12500u);
    EXPECT_EQ(Ch(0).recv_freq, 150000000u);
    std::u16string held;
    ASSERT_TRUE(GetRepeaterText("SECTION_CHN0", "send_freq", held, 16));
    EXPECT_EQ(held, u"12500");

    // Too close: the send frequency moves 25 kHz up, with no band to turn
    // it back down.
    TypeInto(receive, "150.01");
    TypeInto(send, "150");
    QTest::keyClick(send, Qt::Key_Return);
    EXPECT_EQ(Ch(0).send_freq, 150025000u);
    EXPECT_EQ(send->text(), "150.025");
    // Too close again, leaving the receive box: it moves 25 kHz down.
    TypeInto(receive, "150.03");
    QTest::keyClick(receive, Qt::Key_Return);
    EXPECT_EQ(Ch(0).recv_freq, 150005000u);

    // The copy buttons have no band to refuse a value outside of.
    const qsizetype messages = m_Prompts.MessageTexts().size();
    C<QPushButton>(page, CChnFrq::kIdCopyToReceive)->click();
    EXPECT_EQ(Ch(0).recv_freq, 160025000u);
    EXPECT_EQ(m_Prompts.MessageTexts().size(), messages);
}

// The two copy buttons say what they do, in both languages ("<-" and "->"
// said nothing), and each shows its whole text, beside the other.
TEST_F(RepeaterChnFrqTest, TheCopyButtonsSayWhatTheyDo)
{
    struct Case
    {
        const char* file;
        const char* toReceive;
        const char* toSend;
    } cases[] = {{"lang_en.txt", "Rx = Tx + Offset", "Tx = Rx + Offset"},
                 {"lang_ch.txt", "接收 = 发射 + 频差", "发射 = 接收 + 频差"}};
    INI_DOCUMENT_DATA* const english = g_LangTextDoc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        INI_DOCUMENT_DATA* texts =
            LoadIniFile((std::filesystem::path(RADIO_RESOURCES_DIR) / "language" / c.file).u16string());
        ASSERT_NE(texts, nullptr);
        g_LangTextDoc = texts;
        CChnFrq* page = Open({REPEATER_CHANNEL_ANALOG});
        ASSERT_NE(page, nullptr);
        auto* toReceive = C<QPushButton>(page, CChnFrq::kIdCopyToReceive);
        auto* toSend = C<QPushButton>(page, CChnFrq::kIdCopyToSend);
        EXPECT_EQ(toReceive->text(), QString::fromUtf8(c.toReceive));
        EXPECT_EQ(toSend->text(), QString::fromUtf8(c.toSend));
        for (QPushButton* button : {toReceive, toSend})
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " is cut";
        EXPECT_FALSE(toReceive->geometry().intersects(toSend->geometry()));
        EXPECT_TRUE(toReceive->parentWidget()->rect().contains(toSend->geometry()));
        RepeaterPages()->CloseAllRepeaterPages();
        g_LangTextDoc = english;
        FreeIniDocument(texts);
        delete texts;
    }
}

TEST_F(RepeaterChnFrqTest, LoadedFrequenciesOutsideTheBandOrTooCloseAreCorrectedAsThePageOpens)
{
    g_dRadioMinRxFreq = 136;
    g_dRadioMaxRxFreq = 174;
    CChnFrq* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    auto* send = C<QLineEdit>(page, CChnFrq::kIdSend);
    auto* receive = C<QLineEdit>(page, CChnFrq::kIdReceive);
    struct Case
    {
        std::uint32_t send, receive;        // stored, Hz
        std::uint32_t sendOut, receiveOut;  // shown and stored after opening
        bool message;                       // the separation message
    };
    const Case cases[] = {
        // Both below the band and equal: brought in and kept 25 kHz apart.
        {100000000, 100000000, 136000000, 136025000, true},
        // Above the band: the top, the other one apart from it.
        {500000000, 150000000, 174000000, 150000000, false},
        // 5 kHz apart inside the band: send moves 25 kHz up.
        {150000000, 150005000, 150025000, 150005000, true},
        // Valid: nothing moves.
        {150000000, 155000000, 150000000, 155000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.send << " / " << c.receive);
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.send_freq = c.send;
        ch.recv_freq = c.receive;
        g_RepeaterData.SetChannel(ch, 0);
        const std::size_t before = m_Prompts.MessageTexts().size();
        page->ReloadRepeaterPage();
        EXPECT_EQ(Ch(0).send_freq, c.sendOut);
        EXPECT_EQ(Ch(0).recv_freq, c.receiveOut);
        EXPECT_EQ(send->text(), QString::number(c.sendOut / 1e6, 'g', 15));
        EXPECT_EQ(receive->text(), QString::number(c.receiveOut / 1e6, 'g', 15));
        ASSERT_EQ(m_Prompts.MessageTexts().size(), before + (c.message ? 1 : 0));
        if (c.message)
            EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("rxtxfreq")));
        // Leaving either box, or opening again, finds nothing more to move.
        page->OnLeaveFrequency(true);
        page->OnLeaveFrequency(false);
        page->ReloadRepeaterPage();
        EXPECT_EQ(Ch(0).send_freq, c.sendOut);
        EXPECT_EQ(Ch(0).recv_freq, c.receiveOut);
        EXPECT_EQ(m_Prompts.MessageTexts().size(), before + (c.message ? 1 : 0));
    }
}

TEST_F(RepeaterChnFrqTest, TonesAndGroups)
{
    MakeChannels({REPEATER_CHANNEL_MIXED});
    Ch(0).ctcss_freq_tx = 0;
    Ch(0).css_type_tx = 1;
    Ch(0).cdcss_code_tx = 0311;
    REPEATER_CSS_GROUP_DATA enabled{};
    enabled.enable = 1;
    g_RepeaterData.SetRxCssGroup("SECTION_RXCSSGROUP12", enabled);
    auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_MIXED);
    ASSERT_NE(page, nullptr);
    auto* ctcss = C<QComboBox>(page, CChnFrq::kIdCtcss);
    auto* dcs = C<QComboBox>(page, CChnFrq::kIdDcs);
    EXPECT_EQ(ctcss->currentText(), "67.0");
    EXPECT_EQ(Ch(0).ctcss_freq_tx, 670);
    EXPECT_TRUE(ctcss->isEnabled());
    EXPECT_FALSE(dcs->isEnabled());
    EXPECT_EQ(dcs->count(), 83);  // the normal codes only

    TypeTone(ctcss, "");
    TypeTone(ctcss, "8");
    EXPECT_EQ(ctcss->currentText(), "67.0");
    TypeTone(ctcss, "300");
    EXPECT_EQ(ctcss->currentText(), "254.1");
    EXPECT_EQ(Ch(0).ctcss_freq_tx, 2541);

    // TX type none: the tone values stay.
    Choose(C<QComboBox>(page, CChnFrq::kIdTxType), 0);
    EXPECT_FALSE(ctcss->isEnabled());
    TypeInto(C<QLineEdit>(page, CChnFrq::kIdSend), "455");
    EXPECT_EQ(Ch(0).css_type_tx, 0);
    EXPECT_EQ(Ch(0).ctcss_freq_tx, 2541);
    EXPECT_EQ(Ch(0).cdcss_code_tx, 0311);

    Choose(C<QComboBox>(page, CChnFrq::kIdTxType), 2);
    EXPECT_TRUE(dcs->isEnabled());
    TypeTone(dcs, "");
    TypeTone(dcs, "0");
    TypeTone(dcs, "08");
    EXPECT_EQ(dcs->currentText(), "0");

    // The group entry of group 12; then csq stores group 0 and mode 0.
    Choose(C<QComboBox>(page, CChnFrq::kIdRxType), 1);
    auto* group = C<QComboBox>(page, CChnFrq::kIdGroup);
    ASSERT_EQ(group->count(), 2);
    Choose(group, 1);
    EXPECT_EQ(Ch(0).rxcss_group_id, 12);
    Choose(C<QComboBox>(page, CChnFrq::kIdTxMode), 1);
    EXPECT_EQ(Ch(0).txcss_mode, 1);
    Choose(C<QComboBox>(page, CChnFrq::kIdRxType), 0);
    EXPECT_FALSE(group->isEnabled());
    EXPECT_EQ(Ch(0).rxcss_group_id, 0);
    EXPECT_EQ(Ch(0).txcss_mode, 0);
}

// Each group entry names the group whose own section is switched on.
TEST_F(RepeaterChnFrqTest, GroupListNamesTheEnabledSections)
{
    const struct {
        std::vector<int> enabled;
        std::vector<int> entries;  // the group numbers the list names
    } cases[] = {
        {{12}, {12}},
        {{1, 16}, {1, 16}},
        {{15}, {15}},
        {{}, {}},
    };
    const QString word = QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic("group")));
    for (const auto& c : cases) {
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        for (int n = 1; n <= 16; ++n) {
            REPEATER_CSS_GROUP_DATA g{};
            g.enable = std::find(c.enabled.begin(), c.enabled.end(), n) != c.enabled.end() ? 1 : 0;
            g_RepeaterData.SetRxCssGroup("SECTION_RXCSSGROUP" + std::to_string(n), g);
        }
        auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_ANALOG);
        ASSERT_NE(page, nullptr);
        auto* group = C<QComboBox>(page, CChnFrq::kIdGroup);
        QStringList shown;
        for (int i = 1; i < group->count(); ++i)
            shown << group->itemText(i);
        QStringList expected;
        for (int n : c.entries)
            expected << word + QStringLiteral(" %1").arg(n);
        EXPECT_EQ(shown, expected) << expected.join(",").toStdString();
        RepeaterPages()->CloseAllRepeaterPages();
    }
}

TEST_F(RepeaterChnFrqTest, RequestedStoreRefusesBadTextAndKeepsTheChannelsOwnName)
{
    CChnFrq* page = Open({REPEATER_CHANNEL_DIGITAL});
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->StoreRepeaterPage());
    for (int id : {CChnFrq::kIdSend, CChnFrq::kIdReceive}) {
        auto* edit = C<QLineEdit>(page, id);
        const QString good = edit->text();
        edit->setText(good + "x");
        EXPECT_FALSE(page->StoreRepeaterPage()) << id;
        EXPECT_EQ(edit->text(), good);
        EXPECT_EQ(m_Prompts.MessageTexts().back(), QString::fromStdU16String(GetLangTextByKeyStatic("invalid")));
    }
    C<QComboBox>(page, CChnFrq::kIdCtcss)->setEditText("7a");
    EXPECT_FALSE(page->StoreRepeaterPage());
    C<QComboBox>(page, CChnFrq::kIdCtcss)->setEditText("67.0");
    EXPECT_TRUE(page->StoreRepeaterPage());
    // The name is the channel's own, not what a view shows: a node whose
    // label differs, or no tree at all, leaves it as it is.
    const std::u16string name = Ch(0).chn_name;
    RepeaterPages()->Tree()->SetNodeText(kRepeaterNodeFirstChannel, u"Shown otherwise");
    TypeInto(C<QLineEdit>(page, CChnFrq::kIdColourCode), "11");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Ch(0).cc, 11);
    EXPECT_EQ(std::u16string(Ch(0).chn_name), name);
    IRepeaterTreeView* tree = RepeaterPages()->Tree();
    RepeaterPages()->SetTree(nullptr);
    TypeInto(C<QLineEdit>(page, CChnFrq::kIdColourCode), "12");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Ch(0).cc, 12);
    EXPECT_EQ(std::u16string(Ch(0).chn_name), name);
    RepeaterPages()->SetTree(tree);
    // The spin wraps 15 to 0.
    TypeInto(C<QLineEdit>(page, CChnFrq::kIdColourCode), "15");
    C<QSpinBox>(page, CChnFrq::kIdColourSpin)->stepUp();
    EXPECT_EQ(Ch(0).cc, 0);
}

// Lists showing values in their ranges: a store without an edit keeps every
// byte and leaves the document unmodified; choosing an entry writes that
// field only.
TEST_F(RepeaterChnFrqTest, ListsShowTheChannelAndAChoiceWritesOnlyItsField)
{
    CChnFrq* page = Open({REPEATER_CHANNEL_MIXED});
    ASSERT_NE(page, nullptr);
    REPEATER_CSS_GROUP_DATA enabled{};
    enabled.enable = 1;
    g_RepeaterData.SetRxCssGroup("SECTION_RXCSSGROUP12", enabled);
    struct Case
    {
        const char* name;
        std::uint8_t power, bandWidth, txMode, sql, txType, rxType, group;
        // The entries shown: power, band width, TX mode, squelch, TX type, RX type, group.
        int shown[7];
    };
    const Case cases[] = {
        {"in range", 3, 2, 1, 1, 2, 1, 12, {3, 2, 1, 1, 2, 1, 1}},
        {"last entries", 9, 2, 1, 1, 3, 1, 0, {9, 2, 1, 1, 3, 1, 0}},
        {"first entries", 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    const int lists[] = {CChnFrq::kIdPower,   CChnFrq::kIdBandWidth, CChnFrq::kIdTxMode, CChnFrq::kIdSquelch,
                         CChnFrq::kIdTxType, CChnFrq::kIdRxType,    CChnFrq::kIdGroup};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.pow_level = c.power;
        ch.band_width = c.bandWidth;
        ch.txcss_mode = c.txMode;
        ch.sql = c.sql;
        ch.css_type_tx = c.txType;
        ch.ctc_dcs_type_rx = c.rxType;
        ch.rxcss_group_id = c.group;
        ch.ctcss_freq_tx = 885;
        ch.ctcss_freq_rx = 885;
        g_RepeaterData.SetChannel(ch, 0);
        page->ReloadRepeaterPage();
        const REPEATER_CHANNEL_DATA loaded = Ch(0);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(C<QComboBox>(page, lists[i])->currentIndex(), c.shown[i]) << lists[i];
        // A store without an edit keeps every byte and the modified mark.
        g_pRepeaterIni->modified = 0;
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(std::memcmp(&Ch(0), &loaded, sizeof loaded), 0);
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
        // Choosing a power writes that field only.
        Choose(C<QComboBox>(page, CChnFrq::kIdPower), 5);
        REPEATER_CHANNEL_DATA expected = loaded;
        expected.pow_level = 5;
        EXPECT_EQ(std::memcmp(&Ch(0), &expected, sizeof expected), 0);
    }
}

// A list value that is none of the radio's choices for its field (outside
// the list's range, a group not switched on, a group or mode that the
// receive type 0 stores as 0) shows the list's first entry, and the first
// store, a look's included, writes it and marks the document modified; a
// second look changes nothing.
TEST_F(RepeaterChnFrqTest, AValueOutsideItsListShowsTheFirstEntryWhichTheStoreWrites)
{
    using Put = void (*)(REPEATER_CHANNEL_DATA&, int);
    using Get = int (*)(const REPEATER_CHANNEL_DATA&);
    const Put power = [](REPEATER_CHANNEL_DATA& c, int v) { c.pow_level = static_cast<std::uint8_t>(v); };
    const Get powerOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.pow_level}; };
    const Put bandWidth = [](REPEATER_CHANNEL_DATA& c, int v) { c.band_width = static_cast<std::uint8_t>(v); };
    const Get bandWidthOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.band_width}; };
    const Put sql = [](REPEATER_CHANNEL_DATA& c, int v) { c.sql = static_cast<std::uint16_t>(v); };
    const Get sqlOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.sql}; };
    const Put txType = [](REPEATER_CHANNEL_DATA& c, int v) { c.css_type_tx = static_cast<std::uint8_t>(v); };
    const Get txTypeOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.css_type_tx}; };
    const Put rxType = [](REPEATER_CHANNEL_DATA& c, int v) { c.ctc_dcs_type_rx = static_cast<std::uint8_t>(v); };
    const Get rxTypeOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.ctc_dcs_type_rx}; };
    // The mode and group lists under receive type 1 (they apply to it only).
    const Put mode = [](REPEATER_CHANNEL_DATA& c, int v) {
        c.ctc_dcs_type_rx = 1;
        c.txcss_mode = static_cast<std::uint8_t>(v);
    };
    const Get modeOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.txcss_mode}; };
    const Put group = [](REPEATER_CHANNEL_DATA& c, int v) {
        c.ctc_dcs_type_rx = 1;
        c.rxcss_group_id = static_cast<std::uint8_t>(v);
    };
    const Get groupOf = [](const REPEATER_CHANNEL_DATA& c) { return int{c.rxcss_group_id}; };
    // Receive type 2 with group 12 and mode 1: all three show and store 0.
    const Put rx2Group = [](REPEATER_CHANNEL_DATA& c, int v) {
        c.ctc_dcs_type_rx = 2;
        c.txcss_mode = 1;
        c.rxcss_group_id = static_cast<std::uint8_t>(v);
    };
    const Put rx2Mode = [](REPEATER_CHANNEL_DATA& c, int v) {
        c.ctc_dcs_type_rx = 2;
        c.rxcss_group_id = 12;
        c.txcss_mode = static_cast<std::uint8_t>(v);
    };
    // Receive type 0 stores group 0: the group list shows "none".
    const Put rx0Group = [](REPEATER_CHANNEL_DATA& c, int v) {
        c.ctc_dcs_type_rx = 0;
        c.rxcss_group_id = static_cast<std::uint8_t>(v);
    };
    struct Case
    {
        const char* name;
        int channelType;
        int list;
        Put put;
        Get get;
        int stored;       // the value put into the channel
        int shown;        // the entry the list shows
        int afterLook;    // the value after a store without an edit
        bool northAmerica = false;
    };
    const int D = REPEATER_CHANNEL_DIGITAL, A = REPEATER_CHANNEL_ANALOG, M = REPEATER_CHANNEL_MIXED;
    const Case cases[] = {
        {"power 10", M, CChnFrq::kIdPower, power, powerOf, 10, 0, 0},
        {"power 255, digital", D, CChnFrq::kIdPower, power, powerOf, 255, 0, 0},
        {"band width 3", A, CChnFrq::kIdBandWidth, bandWidth, bandWidthOf, 3, 0, 0},
        {"band width 200, digital", D, CChnFrq::kIdBandWidth, bandWidth, bandWidthOf, 200, 0, 0},
        {"band width 2 under the North American marker", M, CChnFrq::kIdBandWidth, bandWidth, bandWidthOf, 2, 0, 0,
         true},
        {"squelch 5", A, CChnFrq::kIdSquelch, sql, sqlOf, 5, 0, 0},
        {"squelch 0xFFFF", M, CChnFrq::kIdSquelch, sql, sqlOf, 0xFFFF, 0, 0},
        {"TX CSS type 4", A, CChnFrq::kIdTxType, txType, txTypeOf, 4, 0, 0},
        {"RX CSS type 2", M, CChnFrq::kIdRxType, rxType, rxTypeOf, 2, 0, 0},
        {"group 12 under RX CSS type 2", A, CChnFrq::kIdGroup, rx2Group, groupOf, 12, 0, 0},
        {"TX CSS mode 1 under RX CSS type 2", A, CChnFrq::kIdTxMode, rx2Mode, modeOf, 1, 0, 0},
        {"TX CSS mode 2", M, CChnFrq::kIdTxMode, mode, modeOf, 2, 0, 0},
        {"group 5, switched off", A, CChnFrq::kIdGroup, group, groupOf, 5, 0, 0},
        {"group 20", M, CChnFrq::kIdGroup, group, groupOf, 20, 0, 0},
        {"group 12 under RX CSS type 0", A, CChnFrq::kIdGroup, rx0Group, groupOf, 12, 0, 0},
        // Values the lists offer stay, and a look marks nothing.
        {"power 9", M, CChnFrq::kIdPower, power, powerOf, 9, 9, 9},
        {"band width 2", A, CChnFrq::kIdBandWidth, bandWidth, bandWidthOf, 2, 2, 2},
        {"squelch 1", A, CChnFrq::kIdSquelch, sql, sqlOf, 1, 1, 1},
        {"TX CSS type 3", M, CChnFrq::kIdTxType, txType, txTypeOf, 3, 3, 3},
        {"RX CSS type 1", A, CChnFrq::kIdRxType, rxType, rxTypeOf, 1, 1, 1},
        {"TX CSS mode 1", A, CChnFrq::kIdTxMode, mode, modeOf, 1, 1, 1},
        {"group 12", M, CChnFrq::kIdGroup, group, groupOf, 12, 1, 12},
    };
    REPEATER_CSS_GROUP_DATA enabled{};
    enabled.enable = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChannels({c.channelType});
        g_RepeaterData.SetRxCssGroup("SECTION_RXCSSGROUP12", enabled);
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.ctcss_freq_tx = ch.ctcss_freq_rx = 885;
        c.put(ch, c.stored);
        g_RepeaterData.SetChannel(ch, 0);
        ASSERT_EQ(c.get(Ch(0)), c.stored);
        const std::filesystem::path marker = std::filesystem::path(m_Language.Dir().Wide()) / "NAmerica.txt";
        if (c.northAmerica)
            std::ofstream(marker) << "1";
        const REPEATER_CHANNEL_DATA before = Ch(0);
        g_pRepeaterIni->modified = 0;

        auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, c.channelType);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(C<QComboBox>(page, c.list)->currentIndex(), c.shown);
        EXPECT_EQ(c.get(Ch(0)), c.stored) << "opening the page stores";
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(c.get(Ch(0)), c.afterLook);
        // The store writes the list's field only (and what the receive type 0 clears with it).
        REPEATER_CHANNEL_DATA expected = before;
        c.put(expected, c.afterLook);
        if (c.afterLook != c.stored && (c.list == CChnFrq::kIdRxType || c.put == rx2Group || c.put == rx2Mode)) {
            expected.ctc_dcs_type_rx = 0;
            expected.rxcss_group_id = 0;
            expected.txcss_mode = 0;
        }
        EXPECT_EQ(std::memcmp(&Ch(0), &expected, sizeof expected), 0);
        EXPECT_EQ(g_pRepeaterIni->modified, c.afterLook != c.stored ? 1 : 0);
        // The section holds what the entry holds.
        EXPECT_TRUE(g_RepeaterData.ReadChannelSection(0));
        EXPECT_EQ(c.get(Ch(0)), c.afterLook);

        const REPEATER_CHANNEL_DATA looked = Ch(0);
        g_pRepeaterIni->modified = 0;
        page->ReloadRepeaterPage();
        EXPECT_EQ(C<QComboBox>(page, c.list)->currentIndex(), c.shown);
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(std::memcmp(&Ch(0), &looked, sizeof looked), 0) << "a second look changes the channel";
        EXPECT_EQ(g_pRepeaterIni->modified, 0) << "a second look marks the document modified";
        RepeaterPages()->CloseAllRepeaterPages();
        std::error_code ec;
        std::filesystem::remove(marker, ec);
    }
}

// Tone values outside the standard lists are shown as they are stored (the
// tone lists are editable and check only what is typed): a look keeps them.
TEST_F(RepeaterChnFrqTest, ToneValuesOutsideTheListsShowAsStoredAndALookKeepsThem)
{
    const struct
    {
        const char* name;
        int txType;
        std::uint16_t ctcss, dcs;
        const char* shownCtcss;
        const char* shownDcs;
    } cases[] = {
        {"CTCSS 300.0 Hz", 1, 3000, 023, "300.0", "023"},
        {"CTCSS 50.0 Hz", 1, 500, 023, "50.0", "023"},
        {"DCS 024, not a normal code", 2, 670, 024, "67.0", "024"},
        {"DCS 000", 3, 670, 0, "67.0", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.css_type_tx = static_cast<std::uint8_t>(c.txType);
        ch.ctcss_freq_tx = c.ctcss;
        ch.ctcss_freq_rx = 885;
        ch.cdcss_code_tx = c.dcs;
        g_RepeaterData.SetChannel(ch, 0);
        const REPEATER_CHANNEL_DATA before = Ch(0);
        g_pRepeaterIni->modified = 0;
        auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_ANALOG);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(C<QComboBox>(page, CChnFrq::kIdCtcss)->currentText(), c.shownCtcss);
        EXPECT_EQ(C<QComboBox>(page, CChnFrq::kIdDcs)->currentText(), c.shownDcs);
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(std::memcmp(&Ch(0), &before, sizeof before), 0);
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
        RepeaterPages()->CloseAllRepeaterPages();
    }
}

// The slot key lists of a digital channel: a key number the key area holds
// is shown by its alias and kept by a store without an edit; a number naming
// no key shows the first entry (no key), which the store writes (0); a second
// store changes nothing.
TEST_F(RepeaterChnFrqTest, KeyListsShowTheKeyOrTheFirstEntryAndStoreWhatTheyShow)
{
    // The key area lives in the configuration object.
    struct DataScope
    {
        CMachineData data;
        CMachineData* saved = g_pMachineData;
        DataScope() { g_pMachineData = &data; }
        ~DataScope() { g_pMachineData = saved; }
    };
    const auto scope = std::make_unique<DataScope>();
    CChnFrq* page = Open({REPEATER_CHANNEL_DIGITAL});
    ASSERT_NE(page, nullptr);
    g_RepeaterData.LoadEncryptKeys();
    int held = 0;
    for (const REPEATER_KEY_DATA& key : g_pMachineData->m_RepeaterKeys.keys)
        if (key.id >= 1 && key.id <= 128) {
            held = key.id;
            break;
        }
    ASSERT_GE(held, 1) << "the key area holds no key";
    struct Case
    {
        const char* name;
        int key1, key2;
        int shown1, shown2;     // the item data of the entries shown
        int stored1, stored2;
    };
    const Case cases[] = {
        {"a key the area holds and none", held, 0, held, 0, held, 0},
        {"numbers naming no key", 129, 0xFF, 0, 0, 0, 0},
        {"a free key number", held, held == 1 ? 2 : 1, held, 0, held, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.digital_encrypt_key_id_1 = static_cast<std::uint8_t>(c.key1);
        ch.digital_encrypt_key_id_2 = static_cast<std::uint8_t>(c.key2);
        g_RepeaterData.SetChannel(ch, 0);
        page->ReloadRepeaterPage();
        EXPECT_EQ(C<QComboBox>(page, CChnFrq::kIdKey1)->currentData().toInt(), c.shown1);
        EXPECT_EQ(C<QComboBox>(page, CChnFrq::kIdKey2)->currentData().toInt(), c.shown2);
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(Ch(0).digital_encrypt_key_id_1, c.stored1);
        EXPECT_EQ(Ch(0).digital_encrypt_key_id_2, c.stored2);
        const REPEATER_CHANNEL_DATA stored = Ch(0);
        page->ReloadRepeaterPage();
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(std::memcmp(&Ch(0), &stored, sizeof stored), 0);
    }
}

// Where the window is smaller than the page (a large interface scale), the
// page scrolls to every row; where it is large enough, nothing scrolls.
TEST_F(RepeaterChnFrqTest, APageLargerThanItsWindowScrollsToEveryRow)
{
    m_Frame->resize(1400, 1000);
    m_Frame->show();
    CChnFrq* page = Open({REPEATER_CHANNEL_ANALOG});
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();
    auto* scroll = page->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* lowest = C<QWidget>(page, CChnFrq::kIdTxMode);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "room enough: nothing scrolls";

    m_Frame->resize(420, 300);
    QApplication::processEvents();
    ASSERT_LT(page->height(), lowest->mapTo(scroll->widget(), QPoint(0, lowest->height())).y());
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QRect shown(lowest->mapTo(scroll->viewport(), QPoint(0, 0)), lowest->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown.bottomLeft())) << "the last row can be reached";
}

// A look at a channel of each type, with a band and without one (no
// repeater model read yet): the frequencies stay as stored, a TX CTCSS
// entry of 0 is set to 670 as the page loads, and with the TX CSS type
// none a store leaves the tone fields as they were.
TEST_F(RepeaterChnFrqTest, ALookKeepsTheFrequenciesAndSetsAMissingTxToneTo670)
{
    struct Case
    {
        const char* name;
        int type;
        bool band;
        std::uint32_t send, receive;
    };
    const Case cases[] = {
        {"analog, no band, 12500 Hz", REPEATER_CHANNEL_ANALOG, false, 12500, 150000000},
        {"digital, no band, 12500 Hz", REPEATER_CHANNEL_DIGITAL, false, 12500, 150000000},
        {"mixed, no band, 12500 Hz", REPEATER_CHANNEL_MIXED, false, 12500, 150000000},
        {"analog, band, 400.0125 MHz", REPEATER_CHANNEL_ANALOG, true, 400012500, 410000000},
        {"digital, band, 400.0125 MHz", REPEATER_CHANNEL_DIGITAL, true, 400012500, 410000000},
        {"mixed, band, 469.9875 MHz", REPEATER_CHANNEL_MIXED, true, 469987500, 410012500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_dRadioMinRxFreq = c.band ? 400 : 0;
        g_dRadioMaxRxFreq = c.band ? 470 : 0;
        MakeChannels({c.type});
        REPEATER_CHANNEL_DATA ch = Ch(0);
        ch.send_freq = c.send;
        ch.recv_freq = c.receive;
        ch.css_type_tx = 0;
        ch.ctcss_freq_tx = 0;
        ch.ctcss_freq_rx = 885;
        ch.cdcss_code_tx = 023;
        g_RepeaterData.SetChannel(ch, 0);
        REPEATER_CHANNEL_DATA expected = Ch(0);
        if (c.type != REPEATER_CHANNEL_DIGITAL)
            expected.ctcss_freq_tx = 670;
        auto* page = OpenNode<CChnFrq>(kRepeaterNodeFirstChannel, c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(C<QLineEdit>(page, CChnFrq::kIdSend)->text(), QString::number(c.send / 1e6, 'g', 15));
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(Ch(0).send_freq, c.send);
        EXPECT_EQ(Ch(0).recv_freq, c.receive);
        EXPECT_EQ(Ch(0).ctcss_freq_tx, expected.ctcss_freq_tx);
        EXPECT_EQ(Ch(0).cdcss_code_tx, 023);
        EXPECT_EQ(std::memcmp(&Ch(0), &expected, sizeof expected), 0);
        RepeaterPages()->CloseAllRepeaterPages();
        EXPECT_EQ(std::memcmp(&Ch(0), &expected, sizeof expected), 0) << "closed";
    }
}
