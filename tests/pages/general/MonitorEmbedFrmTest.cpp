// The monitor channel and embedded message pages, driven through their
// controls; the checks read the two monitor bytes and the 108-byte block.
#include "KeyPagesFixture.h"

#include "common/TextIdsGeneral.h"
#include "common/controls/ComboHelpers.h"
#include "pages/base/FormPage.h"

#include <QLabel>

namespace {

// The pages' control ids (their controls' object names).
constexpr int kIdMonitorChoice = 1977;
constexpr int kIdEmbedFields[6] = {1063, 1006, 1007, 1008, 1009, 1010};
constexpr int kIdEmbedNote = 93230;

// Both pages are declared as data and opened by their catalogue rows.
class Monitor : public KeyPagesTest<CFormPage>
{
protected:
    CFormPage& Open() { return OpenByRow("CMonitorChannelFrm"); }
};
class Embed : public KeyPagesTest<CFormPage>
{
protected:
    CFormPage& Open() { return OpenByRow("CEmbedMsgFrm"); }
};

void PutField(EMBEDDED_MSG_DATA& m, int i, std::u16string_view text)
{
    std::fill(std::begin(m.Field(i)), std::end(m.Field(i)), char16_t{0});
    std::copy(text.begin(), text.end(), m.Field(i));
}

} // namespace

TEST_F(Monitor, HighByteIsTheChoiceAndTheLowByteIsKept)
{
    m_Data->m_MonitorChannel = 0x02A7; // choice 2, low byte 0xA7
    Open();
    QComboBox* choice = Combo(kIdMonitorChoice);
    ASSERT_NE(choice, nullptr);
    ASSERT_GE(choice->count(), 2);
    EXPECT_EQ(ComboGetSelData(choice), 2);
    Choose(kIdMonitorChoice, 1);
    Close();
    EXPECT_EQ(m_Data->m_MonitorChannel, 0x01A7);
    EXPECT_TRUE(g_bConfigModified);

    // A choice beyond the list shows the first entry and a visit stores it
    // (0) over the high byte, with the modified flag; a second visit changes
    // nothing; picking an entry stores it over the high byte only.
    g_bConfigModified = false;
    m_Data->m_MonitorChannel = 0xC35A;
    Open();
    EXPECT_EQ(Combo(kIdMonitorChoice)->currentIndex(), 0);
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(m_Data->m_MonitorChannel, 0x005A);
    g_bConfigModified = false;
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(m_Data->m_MonitorChannel, 0x005A);

    Open();
    Choose(kIdMonitorChoice, 1);
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(m_Data->m_MonitorChannel, 0x015A);
}

TEST_F(Embed, CodeIsDigitsOnlyMaskedAndEveryFieldTakesEightCharacters)
{
    Open();
    QLineEdit* code = Edit(kIdEmbedFields[0]);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    code->clear();
    QTest::keyClicks(code, "12ab34");
    EXPECT_EQ(code->text(), "1234");
    for (int i : {0, 2, 3, 4, 5}) {
        QLineEdit* edit = Edit(kIdEmbedFields[i]);
        edit->clear();
        QTest::keyClicks(edit, "123456789");
        EXPECT_EQ(edit->text(), "12345678") << i;
    }
    QLabel* note = m_Page->findChild<QLabel*>(QString::number(kIdEmbedNote));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), Text(TextId::EmbedMsgNotSaved));
    EXPECT_FALSE(Edit(kIdEmbedFields[1])->isVisibleTo(m_Page.get()));
}

TEST_F(Embed, FieldsStoreTheirTerminatorAndKeepTheRest)
{
    EMBEDDED_MSG_DATA& m = m_Data->m_EmbeddedMessages;
    PutField(m, 1, u"4711");          // the hidden field
    std::fill(std::begin(m.Field(3)), std::end(m.Field(3)), char16_t{0xFFFF});
    PutField(m, 4, u"Next");
    Open();
    EXPECT_TRUE(Edit(kIdEmbedFields[3])->text().isEmpty());
    QLineEdit* first = Edit(kIdEmbedFields[2]);
    first->clear();
    QTest::keyClicks(first, "ABCDEFGH");
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(std::u16string(m.Field(2), 8), u"ABCDEFGH");
    EXPECT_EQ(m.Field(2)[8], 0);
    EXPECT_EQ(std::u16string(m.Field(4), 4), u"Next");
    // A field loaded with 0xFFFF units and left as it was shows empty and is
    // stored with its terminator: 0x0000 in its first unit, 0xFFFF in the rest.
    EXPECT_EQ(m.Field(3)[0], 0);
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ(m.Field(3)[k], 0xFFFF) << k;
    // A short text typed there ends with 0 and keeps the units after it.
    Open();
    QTest::keyClicks(Edit(kIdEmbedFields[3]), "AB");
    Close();
    EXPECT_EQ(std::u16string(m.Field(3), 2), u"AB");
    EXPECT_EQ(m.Field(3)[2], 0);
    for (int k = 3; k < 9; ++k)
        EXPECT_EQ(m.Field(3)[k], 0xFFFF) << k;
    EXPECT_EQ(std::u16string(m.Field(1), 4), u"4711");
    EXPECT_EQ(m.Field(1)[4], 0);
}

TEST_F(Embed, OpeningAndClosingWithoutAnEditLeavesTheFlagClear)
{
    PutField(m_Data->m_EmbeddedMessages, 0, u"123");
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
}
