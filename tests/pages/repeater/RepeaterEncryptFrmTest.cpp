// The repeater encryption key page driven through its controls, and its
// rules.
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "model/MachineData.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/repeater/RepeaterEncryptFrm.h"
#include "pages/repeater/RepeaterEncryptRules.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace RepeaterEncryptRules;
using namespace EncryptKeyIds;

namespace {

// Drives the key page over a machine data object of its own and compares three copies of the keys:
// the grid, the key table in memory and the repeater document. A test usually fills the table and
// the document with StoreKeys, opens the page, works its buttons and cell editors, and reads the
// results from the table. The document follows when the page is stored or left, and DocumentKeys
// reads it back without disturbing the table. The key rules are tested first, on a table without a
// page.
constexpr int kEncryptNode = 5;

// The pattern takes any length, even none, and capital letters only, so the digit count is tested
// on its own.
bool IsHex(const QString& text, int digits)
{
    return text.size() == digits && QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(text).hasMatch();
}

TEST(RepeaterEncryptRulesTest, NamesValuesAndShortening)
{
    REPEATER_KEY_TABLE_DATA area{};
    SetDefaultRepeaterKeys(area);
    EXPECT_EQ(NewKeyName(area), "Key 2");
    SetKeyAlias(area.keys[0], QStringLiteral("Key 01x"));  // not digits only: does not count
    EXPECT_EQ(NewKeyName(area), "Key 1");
    SetKeyAlias(area.keys[0], QStringLiteral("Key 2"));
    EXPECT_EQ(NewKeyName(area), "Key 1");
    EXPECT_EQ(NewKeyName(area, 0), "Key 1");  // the entry itself is skipped

    // Short values are filled with F on the right; long ones are cut on the right, and letters
    // become capitals.
    EXPECT_EQ(FitKeyValue(QStringLiteral("12345"), 10), "12345FFFFF");
    EXPECT_EQ(FitKeyValue(QStringLiteral("abcdef0123456"), 10), "ABCDEF0123");
    // 48 digits are 192 bits, at four bits a digit. Lengthening keeps the 16 old digits and adds
    // 32 more; the test asks of these that they are hexadecimal, not which they are.
    const auto longer = ResizeKeyValue(QStringLiteral("0123456789ABCDEF"), 48);
    ASSERT_TRUE(longer.has_value());
    EXPECT_TRUE(longer->startsWith("0123456789ABCDEF"));
    EXPECT_TRUE(IsHex(*longer, 48));
    EXPECT_EQ(*ResizeKeyValue(QStringLiteral("0123456789ABCDEF"), 10), "0123456789");

    area.keys[1] = area.keys[0];
    area.keys[1].id = 2;
    area.keys[1].len = 128;
    SetKeyValue(area.keys[1], QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    // The limit is in digits while len is in bits: 16 digits are 64 bits, so the 128-bit key loses
    // its second half.
    ShortenKeys(area, 16);
    EXPECT_EQ(area.keys[1].len, 64);
    EXPECT_EQ(KeyValue(area.keys[1]), "0011223344556677");
    EXPECT_EQ(area.keys[0].len, 40);  // shorter keys stay

    for (const auto& [flag, bits] : {std::pair{0, 40}, {2, 128}, {4, 256}}) {
        for (int i = 0; i < 5; ++i)
            area.m_RepeaterKeyLenFlags[i] = i == flag ? 1 : 0;
        EXPECT_EQ(AllowedKeyLength(area), bits);
    }
    for (int i = 0; i < 5; ++i)
        area.m_RepeaterKeyLenFlags[i] = 0;
    EXPECT_EQ(AllowedKeyLength(area), 40);
}

class RepeaterEncryptFrmTest : public RepeaterPageTest
{
protected:
    void SetUp() override
    {
        // The global pointer is moved before the base set-up and moved back after the base
        // tear-down, so whatever the base opens or closes works on this test's data.
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        RepeaterPageTest::SetUp();
    }
    void TearDown() override
    {
        RepeaterPageTest::TearDown();
        g_pMachineData = m_SavedData;
    }
    std::unique_ptr<CMachineData> m_Data = std::make_unique<CMachineData>();
    // Taken when the fixture is constructed, which is before SetUp replaces the pointer.
    CMachineData* m_SavedData = g_pMachineData;

    static REPEATER_KEY_TABLE_DATA& Area() { return g_pMachineData->m_RepeaterKeys; }
    // Puts keys into the document: (id, name, bits, value) with the allowed
    // length switch allowedIndex.
    struct Key
    {
        // Numbers start at 1, and the key goes into slot id - 1; 0 would fall outside the table.
        int id;
        const char* name;
        int bits;
        const char* value;
    };
    static void StoreKeys(const std::vector<Key>& keys, int allowedIndex)
    {
        REPEATER_KEY_TABLE_DATA& area = Area();
        SetDefaultRepeaterKeys(area);
        // The defaults bring one key in the first slot; it is cleared so that the table holds just
        // the listed keys.
        ClearKeyEntry(area.keys[0]);
        for (const Key& k : keys) {
            REPEATER_KEY_DATA& key = area.keys[k.id - 1];
            key.id = static_cast<std::uint8_t>(k.id);
            key.len = static_cast<std::uint16_t>(k.bits);
            SetKeyAlias(key, QString::fromLatin1(k.name));
            SetKeyValue(key, QString::fromLatin1(k.value));
        }
        for (int i = 0; i < 5; ++i)
            area.m_RepeaterKeyLenFlags[i] = i == allowedIndex ? 1 : 0;
        // Counts the keys, not the highest id: ids 1 and 3 give 2.
        area.m_RepeaterKeyCount = static_cast<std::uint8_t>(keys.size());
        g_RepeaterData.StoreEncryptKeys();
    }
    static void ClearKeyEntry(REPEATER_KEY_DATA& key) { std::memset(key.raw, 0xFF, sizeof key.raw); }
    // A null page is reported but also returned, since the ASSERT macros of gtest need a void
    // function; callers therefore assert on the result.
    CRepeaterEncryptFrm* Open()
    {
        m_Frame->show();
        auto* page = OpenNode<CRepeaterEncryptFrm>(kEncryptNode);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
    // The document's keys as the page would load them.
    static REPEATER_KEY_TABLE_DATA DocumentKeys()
    {
        // LoadEncryptKeys fills the shared table, so the page's unsaved keys are put aside first
        // and copied back afterwards. Without this a look at the document would replace the edits
        // under test.
        REPEATER_KEY_TABLE_DATA saved;
        std::memcpy(static_cast<void*>(&saved), &Area(), sizeof saved);
        g_RepeaterData.LoadEncryptKeys();
        REPEATER_KEY_TABLE_DATA loaded;
        std::memcpy(static_cast<void*>(&loaded), &Area(), sizeof loaded);
        std::memcpy(static_cast<void*>(&Area()), &saved, sizeof saved);
        return loaded;
    }
    // Row 0 is the heading, so the search starts at 1. Rows and ids need not agree once the ids
    // have gaps; -1 means no row has the id.
    static int RowOfId(CRepeaterEncryptFrm* page, int id)
    {
        for (int r = 1; r < page->Grid()->Rows(); ++r)
            if (page->Grid()->TextMatrix(r, CRepeaterEncryptFrm::kColId) == QString::number(id))
                return r;
        return -1;
    }
    // Emitting the signal sends no mouse event, so the current row and column are set by hand
    // before the page's handlers run.
    static void Click(CRepeaterEncryptFrm* page, int row, int col)
    {
        page->Grid()->SetRow(row);
        page->Grid()->SetCol(col);
        emit page->Grid()->Click(row, col);
    }
};

} // namespace

TEST_F(RepeaterEncryptFrmTest, DocumentWithoutKeysGivesOneFortyBitKey)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Grid()->Rows(), 2);
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColName), "Key 1");
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColLength), "40");
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColId), "1");
    // The value is masked in the grid; the area holds ten hexadecimal digits.
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColValue), "**********");
    EXPECT_TRUE(IsHex(KeyValue(Area().keys[0]), 10));
    EXPECT_TRUE(Form::Ctl<QRadioButton>(page, kLength40)->isChecked());
    // The only key cannot be deleted.
    EXPECT_FALSE(Form::Ctl<QPushButton>(page, kDelete)->isEnabled());
    // A direct call gets past the disabled button, so DeleteKey itself has to keep the last key.
    page->DeleteKey();
    EXPECT_EQ(UsedKeyCount(Area()), 1);
}

TEST_F(RepeaterEncryptFrmTest, NewKeyTakesTheFreeNameAndTheAllowedLength)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    // Id 2 is free between 1 and 3, so the new key takes it along with the name Key 2, while its
    // row is added at the end, as row 3. Switch 2 allows 128 bits, which gives its length.
    StoreKeys({{1, "Key 1", 40, "0123456789"}, {3, "Key 3", 64, "0123456789ABCDEF"}}, 2);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Form::Ctl<QRadioButton>(page, kLength128)->isChecked());
    ASSERT_EQ(page->Grid()->Rows(), 3);
    Form::Ctl<QPushButton>(page, kAdd)->click();
    ASSERT_EQ(page->Grid()->Rows(), 4);
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterEncryptFrm::kColName), "Key 2");
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterEncryptFrm::kColLength), "128");
    EXPECT_EQ(page->Grid()->TextMatrix(3, CRepeaterEncryptFrm::kColId), "2");
    EXPECT_EQ(page->Grid()->Row(), 3);
    const REPEATER_KEY_DATA& key = Area().keys[1];
    EXPECT_EQ(key.id, 2);
    EXPECT_EQ(key.len, 128);
    EXPECT_TRUE(IsHex(KeyValue(key), 32));
    EXPECT_TRUE(Form::Ctl<QPushButton>(page, kDelete)->isEnabled());

    // The store writes the key into the document.
    EXPECT_TRUE(RepeaterPages()->CommitActiveRepeaterPage());
    const REPEATER_KEY_TABLE_DATA doc = DocumentKeys();
    EXPECT_EQ(doc.keys[1].id, 2);
    EXPECT_EQ(KeyAlias(doc.keys[1]), "Key 2");
    EXPECT_EQ(KeyValue(doc.keys[1]), KeyValue(key));
}

TEST_F(RepeaterEncryptFrmTest, LengthChooserExtendsAndButtonsShorten)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    // A stored key may be longer than the allowed length: switch 3 allows 192 bits and the second
    // key has 256. The chooser lists the lengths up to the allowed one, so it cannot show this
    // key's.
    StoreKeys({{1, "Key 1", 64, "0123456789ABCDEF"}, {2, "Long", 256, "00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF"}}, 3);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    Click(page, 1, CRepeaterEncryptFrm::kColLength);
    QComboBox* list = Form::Ctl<QComboBox>(page, kLengthList);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 4);  // 40 .. 192
    EXPECT_EQ(list->currentText(), "64");
    list->setCurrentIndex(3);
    // setCurrentIndex does not raise activated, which Qt sends for a user's choice, so the signal
    // is sent by hand.
    emit list->activated(3);
    EXPECT_EQ(Area().keys[0].len, 192);
    const QString value = KeyValue(Area().keys[0]);
    EXPECT_TRUE(value.startsWith("0123456789ABCDEF"));
    EXPECT_TRUE(IsHex(value, 48));
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColValue), CRepeaterEncryptFrm::MaskedValue(48));

    // A length the chooser does not offer: the second entry is selected.
    page->Editors()->CommitOpen();
    Click(page, 2, CRepeaterEncryptFrm::kColLength);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex(), 1);
    page->Editors()->HideAll();

    // The 40-bit button cuts every key to ten digits.
    Form::Ctl<QRadioButton>(page, kLength40)->click();
    for (int index : {0, 1}) {
        EXPECT_EQ(Area().keys[index].len, 40) << index;
        EXPECT_EQ(KeyValue(Area().keys[index]).size(), 10) << index;
    }
    EXPECT_EQ(KeyValue(Area().keys[1]), "0011223344");
    EXPECT_EQ(page->Grid()->TextMatrix(2, CRepeaterEncryptFrm::kColLength), "40");
    // The button moves the switch from 192 bits to 40, besides cutting the keys.
    EXPECT_EQ(Area().m_RepeaterKeyLenFlags[0], 1);
    EXPECT_EQ(Area().m_RepeaterKeyLenFlags[3], 0);
}

TEST_F(RepeaterEncryptFrmTest, TypedValueIsPaddedAndNameLimited)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    StoreKeys({{1, "Key 1", 40, "0123456789"}}, 0);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    Click(page, 1, CRepeaterEncryptFrm::kColValue);
    CSubEdit* edit = page->Editors()->TextEditor();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "0123456789");  // the key being edited shows its value
    // Ten digits for a 40-bit key. The name cell uses the same editor, so the limit has to be set
    // anew when another cell is opened: there it is 16.
    EXPECT_EQ(edit->maxLength(), 10);
    edit->setText("12345");
    // Committing the editor takes the text into the key; the short value is padded on the way and
    // the grid shows it masked again.
    page->Editors()->CommitOpen();
    EXPECT_EQ(KeyValue(Area().keys[0]), "12345FFFFF");
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColValue), "**********");

    Click(page, 1, CRepeaterEncryptFrm::kColName);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->maxLength(), 16);
    edit->setText("Dispatch");
    page->Editors()->CommitOpen();
    EXPECT_EQ(KeyAlias(Area().keys[0]), "Dispatch");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(KeyValue(DocumentKeys().keys[0]), "12345FFFFF");
    EXPECT_EQ(KeyAlias(DocumentKeys().keys[0]), "Dispatch");
}

TEST_F(RepeaterEncryptFrmTest, DeletingAKeyClearsTheChannelsReferences)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL, REPEATER_CHANNEL_DIGITAL});  // digital channels carry the key numbers
    for (int n : {0, 1}) {
        REPEATER_CHANNEL_DATA ch = Ch(n);
        // Channel 0 refers to the key to be deleted in both fields, channel 1 in the second; its
        // reference to key 1 has to survive.
        ch.digital_encrypt_key_id_1 = n == 0 ? 3 : 1;
        ch.digital_encrypt_key_id_2 = 3;
        g_RepeaterData.SetChannel(ch, n);
    }
    StoreKeys({{1, "Key 1", 40, "0123456789"}, {2, "Key 2", 40, "0123456789"}, {3, "Key 3", 40, "0123456789"}}, 0);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    const int row = RowOfId(page, 3);
    ASSERT_EQ(row, 3);
    Click(page, row, CRepeaterEncryptFrm::kColNumber);
    Form::Ctl<QPushButton>(page, kDelete)->click();
    EXPECT_EQ(page->Grid()->Rows(), 3);
    EXPECT_EQ(page->Grid()->Row(), 2);  // the last row went: the one before it
    EXPECT_EQ(Area().keys[2].id, 0xFF);
    for (int n : {0, 1}) {
        // 0xEE is none of the expected numbers, so a read that leaves the variable alone shows up.
        std::uint8_t id1 = 0xEE;
        std::uint8_t id2 = 0xEE;
        const std::string section = "SECTION_CHN" + std::to_string(n);
        // The references are looked up both in the document and in the channel records, since the
        // two could get out of step.
        EXPECT_TRUE(GetRepeaterValue(section, "digital_encrypt_key_id_1", &id1, INI_TYPE_UINT8));
        EXPECT_TRUE(GetRepeaterValue(section, "digital_encrypt_key_id_2", &id2, INI_TYPE_UINT8));
        EXPECT_EQ(id1, n == 0 ? 0 : 1) << n;
        EXPECT_EQ(id2, 0) << n;
        EXPECT_EQ(g_RepeaterChannels[n].digital_encrypt_key_id_1, n == 0 ? 0 : 1) << n;
        EXPECT_EQ(g_RepeaterChannels[n].digital_encrypt_key_id_2, 0) << n;
    }
    // Deleting the first row renumbers the rest.
    Click(page, 1, CRepeaterEncryptFrm::kColNumber);
    Form::Ctl<QPushButton>(page, kDelete)->click();
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColNumber), "1");
    // The number column counts rows, but the id stays with the key, as the channels refer to keys
    // by id.
    EXPECT_EQ(page->Grid()->TextMatrix(1, CRepeaterEncryptFrm::kColId), "2");
    EXPECT_FALSE(Form::Ctl<QPushButton>(page, kDelete)->isEnabled());
}

TEST_F(RepeaterEncryptFrmTest, AFullTableRefusesANewKey)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    std::vector<Key> keys;
    std::vector<std::string> names;
    // The keys hold pointers into these strings. Without the reserve a growing vector would move
    // the strings, and pointers to short texts stored inside the string objects would dangle.
    names.reserve(128);
    for (int id = 1; id <= 128; ++id) {
        names.push_back("Key " + std::to_string(id));
        keys.push_back({id, names.back().c_str(), 40, "0123456789"});
    }
    StoreKeys(keys, 0);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Grid()->Rows(), 129);
    EXPECT_FALSE(Form::Ctl<QPushButton>(page, kAdd)->isEnabled());
    // Called directly because the button is disabled; the refusal has to come from AddKey, with
    // one message and no new row.
    page->AddKey();
    ASSERT_EQ(m_Prompts.MessageTexts().size(), 1);
    EXPECT_EQ(m_Prompts.MessageTexts().back(), Form::Lang(TextId::RepeaterKeysFull).arg(128));
    EXPECT_TRUE(m_Prompts.MessageTexts().back().contains("128"));
    EXPECT_EQ(page->Grid()->Rows(), 129);
}

TEST_F(RepeaterEncryptFrmTest, SharedOperationsFollowTheEnabledBox)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    StoreKeys({{1, "Key 1", 40, "0123456789"}, {2, "Key 2", 40, "0123456789"}}, 1);
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(EncryptKeyLengthEntries(page), (QStringList{"40", "64"}));
    auto* enabled = Form::Ctl<QCheckBox>(page, kEnabled);
    ASSERT_NE(enabled, nullptr);
    // The box is hidden on this page but stays checked, because the shared functions read it to
    // decide whether the controls are live.
    EXPECT_FALSE(enabled->isVisible());
    EXPECT_TRUE(enabled->isChecked());
    enabled->setChecked(false);
    EnableEncryptKeyControls(page);
    for (int id : {kLength40, kLength256, kGrid, kAdd, kDelete})
        EXPECT_FALSE(page->findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
    UpdateEncryptKeyButtons(page, kKeyLimit);  // nothing while the box is clear
    EXPECT_FALSE(Form::Ctl<QPushButton>(page, kDelete)->isEnabled());
    enabled->setChecked(true);
    EnableEncryptKeyControls(page);
    UpdateEncryptKeyButtons(page, kKeyLimit);
    EXPECT_TRUE(Form::Ctl<QPushButton>(page, kDelete)->isEnabled());
    EXPECT_TRUE(Form::Ctl<QPushButton>(page, kAdd)->isEnabled());
    EXPECT_EQ(page->Grid()->TextMatrix(0, CRepeaterEncryptFrm::kColName), Form::Lang(TextId::RepeaterKeyName));
}

TEST_F(RepeaterEncryptFrmTest, KeysNotEditedAreNotWrittenWhenAnotherPageReloadedThem)
{
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    CRepeaterEncryptFrm* page = Open();
    ASSERT_NE(page, nullptr);
    // Cleared after opening, so that the flag tells of writes from here on.
    g_pRepeaterIni->modified = 0;
    // The channel editor loads the keys afresh (a document without key
    // sections gives a new default key).
    RepeaterPages()->OnOpenNode(kRepeaterNodeFirstChannel, REPEATER_CHANNEL_DIGITAL);
    QApplication::processEvents();
    // Closing is where the page would store. The reload has changed the table without an edit on
    // this page, and that difference must not reach the document.
    RepeaterPages()->FindPageFrame(kEncryptNode)->close();
    QApplication::processEvents();
    EXPECT_EQ(g_pRepeaterIni->modified, 0);

    // An edit is written when the page is left.
    page = Open();
    ASSERT_NE(page, nullptr);
    Form::Ctl<QPushButton>(page, kAdd)->click();
    RepeaterPages()->FindPageFrame(kEncryptNode)->close();
    QApplication::processEvents();
    EXPECT_EQ(g_pRepeaterIni->modified, 1);
    EXPECT_EQ(DocumentKeys().keys[1].id, 2);
}

// The longest key length is one of five switches; a stored code outside
// 0..4 shows the first (40 bits), and leaving the page stores it as 0. A
// code of the five is left as it is by a visit.
TEST_F(RepeaterEncryptFrmTest, ALongestLengthOutsideTheFiveIsStoredAsTheFortyBitsItShows)
{
    // The codes 7, 5 and 255 name no switch and must come back as 0; 2 and 4 must come back
    // unchanged. The button is the one the page shows meanwhile.
    const struct {
        std::uint8_t stored;
        std::uint8_t written;
        int button;
    } cases[] = {{7, 0, kLength40}, {5, 0, kLength40}, {255, 0, kLength40}, {2, 2, kLength128}, {4, 4, kLength256}};
    MakeChannels({REPEATER_CHANNEL_DIGITAL});
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stored));
        StoreKeys({{1, "North", 40, "0123456789"}, {3, "South", 40, "ABCDEF0123"}}, 0);
        std::uint8_t code = c.stored;
        // The code goes straight into the document because the five switches in the table cannot
        // express a value such as 7.
        ASSERT_TRUE(SetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT", "EncryptKeyLen", &code, INI_TYPE_UINT8));
        g_pRepeaterIni->modified = 0;
        CRepeaterEncryptFrm* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Form::Ctl<QRadioButton>(page, c.button)->isChecked());
        RepeaterPages()->FindPageFrame(kEncryptNode)->close();
        QApplication::processEvents();
        std::uint8_t written = 0xEE;
        ASSERT_GE(GetIniValueA(g_pRepeaterIni, "SECTION_ENCRYPT", "EncryptKeyLen", &written, INI_TYPE_UINT8), 0);
        EXPECT_EQ(written, c.written);
        // A visit marks the document as modified just when the code had to be replaced.
        EXPECT_EQ(g_pRepeaterIni->modified, c.stored != c.written ? 1 : 0);
        const REPEATER_KEY_TABLE_DATA keys = DocumentKeys();
        // The ids 1 and 3 leave a gap, so this also shows that a store keeps both keys in their
        // slots.
        EXPECT_EQ(keys.keys[0].id, 1);
        EXPECT_EQ(keys.keys[2].id, 3);
        EXPECT_EQ(KeyValue(keys.keys[2]), "ABCDEF0123");
        // A second visit changes nothing.
        g_pRepeaterIni->modified = 0;
        page = Open();
        ASSERT_NE(page, nullptr);
        RepeaterPages()->FindPageFrame(kEncryptNode)->close();
        QApplication::processEvents();
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
    }
}
