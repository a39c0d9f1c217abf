// The encryption key page driven through its switch, length buttons, grid
// editors and buttons, checking the key table, the masked-key state and the
// channels and PDT contacts that name keys.
#include "pages/messages/MessageFixture.h"
#include "pages/AllPages.h"

#include "pages/base/EncryptKeyControls.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/messages/MessagePages.h"
#include "pages/messages/MessageRules.h"
#include "shell/OpenPages.h"
#include "radiolink/RadioModelDlg.h"
#include "common/TextIdsPageBase.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <fstream>

using namespace message_test;
using namespace EncryptKeyIds;
namespace MR = MessageRules;

namespace {

// Random bytes 01 23 45 67 89 AB CD EF, again and again, from the replaced
// source.
class KnownRandom
{
public:
    KnownRandom()
        : m_previous(MR::SetRandomSource([](void* bytes, std::size_t n) {
              auto* b = static_cast<std::uint8_t*>(bytes);
              static constexpr std::uint8_t kBytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
              for (std::size_t i = 0; i < n; ++i)
                  b[i] = kBytes[i % 8];
              return true;
          }))
    {
    }
    ~KnownRandom() { MR::SetRandomSource(m_previous); }

private:
    MR::RandomSource m_previous;
};

class EncryptPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEncryptKeyState();
        ENCRYPTION_KEY_TABLE_DATA& t = table();
        std::memset(&t, 0xFF, sizeof t);
        t.encryption_on = 1;
        SetMax(0);
        t.encryption_flag = 0;
    }
    void TearDown() override { ResetEncryptKeyState(); }
    ENCRYPTION_KEY_TABLE_DATA& table() { return config.md().m_EncryptionKeys; }
    void SetMax(int code)
    {
        std::uint8_t* flags[5] = {&table().allow_40, &table().allow_64, &table().allow_128, &table().allow_192,
                                  &table().allow_256};
        for (int i = 0; i < 5; ++i)
            *flags[i] = i == code ? 1 : 0;
    }
    // Key k at display position `position` with a value of hex text.
    void Key(int k, std::u16string_view name, int code, std::u16string_view value, int position)
    {
        ENCRYPT_KEY_DATA& key = table().keys[k - 1];
        std::memset(&key, 0xFF, sizeof key);
        key.key_number = static_cast<std::uint8_t>(k);
        key.key_length = static_cast<std::uint8_t>(code);
        SetText(key.key_name, 17, name);
        MR::SetKeyValueText(key, value);
        table().index[k - 1] = static_cast<std::uint8_t>(position);
    }
    std::u16string Value(int k) { return MR::KeyValueText(table().keys[k - 1]); }
    QRadioButton* LengthButton(ShownPage<CEncryptFrm>& p, int i)
    {
        return p.page->findChild<QRadioButton*>(QString::number(kLengthButtons[i]));
    }
    QCheckBox* Switch(ShownPage<CEncryptFrm>& p) { return p.page->findChild<QCheckBox*>(QString::number(kEnabled)); }

    LanguageScope language;
    ScriptedPrompts prompts;
    MessageConfig config;
    KnownRandom random;
};

TEST_F(EncryptPage, ValuesAreMaskedOnOpenUnlessTheMarkerIsPresent)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(2, u"Key 2", 1, u"FEDCBA9876543210", 2);
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        ResetEncryptKeyState();
        if (marker)
            std::ofstream(language.Dir() / "ShowEncryptValue.txt") << "1";
        ShownPage<CEncryptFrm> p;
        ASSERT_EQ(p.grid->Rows(), 3);
        EXPECT_EQ(p.grid->Cols(), 5);
        const int widths[] = {500, 1800, 1300, 6200, 1300};
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(p.grid->ColWidth(c), widths[c]);
        EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColValue), marker ? "0123456789" : "******");
        EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColValue), marker ? "FEDCBA9876543210" : "******");
        EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColLength), "64");
        p.Close();
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_FALSE(g_KeysMasked);
        // Closing stored nothing over the masked values.
        EXPECT_EQ(Value(2), u"FEDCBA9876543210");
    }
}

TEST_F(EncryptPage, AddShowsTheNewValueAndMixedValuesBlockSave)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(2, u"Key 3", 0, u"1111111111", 3);
    Key(4, u"Key 02", 0, u"2222222222", 2);
    SetMax(2);
    ShownPage<CEncryptFrm> p;
    RegisterAllPages();  // OpenPages follows the commands of the registered rows
    struct FinderScope
    {
        OpenPages::PageFinder previous;
        ~FinderScope() { OpenPages::SetPageFinder(previous); }
    } finder{OpenPages::SetPageFinder([&](std::string_view cls) -> CPageBase* {
        return cls == "CEncryptFrm" ? p.page.get() : nullptr;
    })};
    p.Press(kAdd);
    // The lowest free number 3, in the last row, named after the gap.
    ASSERT_EQ(p.grid->Rows(), 5);
    EXPECT_EQ(p.grid->TextMatrix(4, CEncryptFrm::kColKey), "3");
    EXPECT_EQ(table().index[2], 4);
    EXPECT_EQ(std::u16string(table().keys[2].key_name), u"Key 4");
    EXPECT_EQ(table().keys[2].key_length, 2);
    EXPECT_EQ(Value(3), u"0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(p.grid->TextMatrix(4, CEncryptFrm::kColValue), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_TRUE(g_KeysMasked);
    EXPECT_TRUE(g_bEncryptKeyCacheOk);
    // A value being typed reaches the record when Save releases the focus.
    ASSERT_TRUE(p.Type(4, CEncryptFrm::kColValue, "ab"));
    ReleaseEncryptFocus();
    EXPECT_FALSE(p.editors->IsOpen());
    EXPECT_EQ(Value(3), u"ABFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_TRUE(g_KeysMasked);
}

TEST_F(EncryptPage, TypedValuesArePaddedAndMaskedCellsNeverStored)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(2, u"Key 2", 0, u"5555555555", 2);
    ShownPage<CEncryptFrm> p;
    ASSERT_TRUE(p.Type(1, CEncryptFrm::kColValue, ""));
    EXPECT_EQ(p.editors->TextEditor()->maxLength(), 10);
    // Hexadecimal digits only, typed or pasted, at most bits / 4 of them.
    QTest::keyClicks(p.editors->TextEditor(), "x1G-a");
    EXPECT_EQ(p.editors->TextEditor()->text().toUpper(), "1A");
    p.editors->TextEditor()->InsertFiltered("zz23456789abcdef");
    EXPECT_EQ(p.editors->TextEditor()->text().toUpper(), "1A23456789");
    p.TypeAndLeave(1, CEncryptFrm::kColValue, "ab");
    EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColValue), "abFFFFFFFF");
    const std::uint8_t expected[5] = {0xAB, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(0, std::memcmp(table().keys[0].key_value, expected, 5));
    // Row 2 still shows the mask: storing it keeps the value.
    p.TypeAndLeave(2, CEncryptFrm::kColName, "Renamed");
    EXPECT_EQ(std::u16string(table().keys[1].key_name), u"Renamed");
    EXPECT_EQ(Value(2), u"5555555555");
    EXPECT_TRUE(g_KeysMasked);
    // The length list offers 40 up to the selected maximum (40 here).
    p.Click(1, CEncryptFrm::kColLength);
    ASSERT_EQ(p.editors->OpenEditor(), CGridCellEditors::Editor::List);
    EXPECT_EQ(p.editors->ListEditor()->count(), 1);
}

TEST_F(EncryptPage, LengthsFollowTheMaximumAndTheChosenLength)
{
    Key(1, u"Key 1", 4, u"00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF", 1);
    Key(2, u"Key 2", 0, u"0123456789", 2);
    SetMax(4);
    std::ofstream(language.Dir() / "ShowEncryptValue.txt") << "1";
    ShownPage<CEncryptFrm> p;
    LengthButton(p, 1)->click();
    EXPECT_EQ(table().allow_64, 1);
    EXPECT_EQ(table().allow_256, 0);
    EXPECT_EQ(table().keys[0].key_length, 1);
    EXPECT_EQ(Value(1), u"0011223344556677");
    EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColValue), "0011223344556677");
    LengthButton(p, 4)->click();
    EXPECT_EQ(table().keys[0].key_length, 1);
    EXPECT_EQ(table().keys[1].key_length, 0);
    // A 40-bit key made 128 bits keeps its 10 digits and gains 22 random ones.
    p.Click(2, CEncryptFrm::kColLength);
    QComboBox* list = p.editors->ListEditor();
    ASSERT_EQ(list->count(), 5);
    const int index = list->findText("128");
    list->setCurrentIndex(index);
    emit list->activated(index);
    EXPECT_EQ(table().keys[1].key_length, 2);
    EXPECT_EQ(Value(2), u"0123456789" u"0123456789ABCDEF012345");
    EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColLength), "128");
}

TEST_F(EncryptPage, AddAndDeleteLimits)
{
    for (int k = 1; k <= 127; ++k)
        Key(k, u"K", 0, u"0123456789", k);
    ShownPage<CEncryptFrm> p;
    EXPECT_TRUE(p.Enabled(kAdd));
    p.Press(kAdd);
    EXPECT_EQ(p.page->KeyCount(), 128);
    EXPECT_FALSE(p.Enabled(kAdd));
    p.page->AddKey();
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::RepeaterKeysFull).arg(128)});
    EXPECT_TRUE(prompts.MessageTexts().first().contains("128"));
    // Delete needs two keys.
    SetUp();
    Key(5, u"Only", 0, u"0123456789", 1);
    ShownPage<CEncryptFrm> q;
    EXPECT_FALSE(q.Enabled(kDelete));
    q.page->DeleteKey();
    EXPECT_EQ(table().keys[4].key_number, 5);
}

TEST_F(EncryptPage, DeleteInTheMiddleRepairsRowsChannelsAndContacts)
{
    Key(1, u"A", 0, u"0123456789", 1);
    Key(2, u"B", 0, u"0123456789", 2);
    Key(3, u"C", 0, u"0123456789", 3);
    Key(4, u"D", 0, u"0123456789", 4);
    CHANNEL_DATA& uses2 = config.Channel(1, 1, 0);
    uses2.keyIndex = 2;
    uses2.encryption = 1;
    CHANNEL_DATA& uses3 = config.Channel(2, 1, 0);
    uses3.keyIndex = 3;
    uses3.encryption = 1;
    config.md().m_PdtContacts[0].key_number = 2;
    config.md().m_PdtContacts[1].key_number = 3;
    TableLog keys({ModelTable::EncryptionKeys});  // the PDT contact page watches the keys
    ShownPage<CEncryptFrm> p;
    p.grid->SetRow(2);
    p.Press(kDelete);
    ASSERT_EQ(p.grid->Rows(), 4);
    EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColKey), "3");
    EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColNumber), "2");
    EXPECT_EQ(p.grid->TextMatrix(3, CEncryptFrm::kColNumber), "3");
    EXPECT_EQ(table().keys[1].key_number, 0xFF);
    EXPECT_EQ(table().index[1], 0xFF);
    EXPECT_EQ(table().index[0], 1);
    EXPECT_EQ(table().index[2], 2);
    EXPECT_EQ(table().index[3], 3);
    EXPECT_EQ(uses2.keyIndex, 1);
    EXPECT_EQ(uses2.encryption, 0);
    EXPECT_EQ(uses3.keyIndex, 3);
    EXPECT_EQ(uses3.encryption, 1);
    EXPECT_EQ(config.md().m_PdtContacts[0].key_number, 0);
    EXPECT_EQ(config.md().m_PdtContacts[1].key_number, 3);
    EXPECT_EQ(keys.notes.size(), 1u);
    // Adding reuses number 2, in the last row.
    p.Press(kAdd);
    EXPECT_EQ(p.grid->TextMatrix(4, CEncryptFrm::kColKey), "2");
    EXPECT_EQ(table().index[1], 4);
    p.Close();
    EXPECT_TRUE(g_bConfigModified);
}

// Switched off, encryption leaves every digital channel and every PDT
// contact when the page stores (it is left, saved or closed): switched on
// again before that, they keep their encryption and keys. Held with
// encryption off, as a file may hold them, they are taken by a look, with the
// modified flag.
TEST_F(EncryptPage, SwitchingOffClearsChannelAndContactKeysWhenThePageStores)
{
    Key(1, u"A", 0, u"0123456789", 1);
    CHANNEL_DATA& ch = config.Channel(3, 1, 0);
    ch.keyIndex = 1;
    ch.encryption = 1;
    std::uint8_t& contactKey = config.md().m_PdtContacts[4].key_number;
    contactKey = 1;
    {
        ShownPage<CEncryptFrm> p;
        EXPECT_TRUE(p.Enabled(kGrid));
        Switch(p)->click();
        EXPECT_EQ(table().encryption_on, 0);
        for (int id : {kGrid, kAdd, kDelete, kLength40, kLength256})
            EXPECT_FALSE(p.Enabled(id)) << id;
        Switch(p)->click();
        EXPECT_EQ(table().encryption_on, 1);
        EXPECT_TRUE(p.Enabled(kGrid));
        p.page->PageDeactivated();
        EXPECT_EQ(ch.encryption, 1);
        EXPECT_EQ(ch.keyIndex, 1);
        EXPECT_EQ(contactKey, 1);
        p.Close();
        EXPECT_FALSE(g_bConfigModified);
    }
    {
        ShownPage<CEncryptFrm> p;
        Switch(p)->click();
        p.page->PageDeactivated();
        EXPECT_EQ(table().encryption_on, 0);
        EXPECT_EQ(ch.encryption, 0);
        EXPECT_EQ(ch.keyIndex, 1);
        EXPECT_EQ(contactKey, 0);
        EXPECT_EQ(table().keys[0].key_number, 1);
        // On again after the store: what the store took stays taken.
        Switch(p)->click();
        p.page->PageDeactivated();
        EXPECT_EQ(table().encryption_on, 1);
        EXPECT_EQ(ch.encryption, 0);
        EXPECT_EQ(contactKey, 0);
        p.Close();
        EXPECT_TRUE(g_bConfigModified);
    }
    table().encryption_on = 0;
    ch.encryption = 1;
    contactKey = 1;
    ShownPage<CEncryptFrm> p;
    p.Close();
    EXPECT_EQ(ch.encryption, 0);
    EXPECT_EQ(contactKey, 0);
    EXPECT_TRUE(g_bConfigModified);
}

// A failing secure random source makes no key: Add and a longer length are
// refused with a message and the table stays as it was.
TEST_F(EncryptPage, AFailingRandomSourceMakesNoKey)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    SetMax(4);
    std::ofstream(language.Dir() / "ShowEncryptValue.txt") << "1";
    ShownPage<CEncryptFrm> p;
    const ENCRYPTION_KEY_TABLE_DATA before = table();
    const MR::RandomSource known = MR::SetRandomSource([](void*, std::size_t) { return false; });
    p.Press(kAdd);
    EXPECT_EQ(p.grid->Rows(), 2);
    EXPECT_EQ(p.page->KeyCount(), 1);
    p.Click(1, CEncryptFrm::kColLength);
    QComboBox* list = p.editors->ListEditor();
    ASSERT_EQ(p.editors->OpenEditor(), CGridCellEditors::Editor::List);
    const int index = list->findText("256");
    list->setCurrentIndex(index);
    emit list->activated(index);
    Leave(list);
    EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColLength), "40");
    EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColValue), "0123456789");
    EXPECT_EQ(prompts.MessageTexts(),
              QStringList(2, Text(TextId::RepeaterKeyRandomFailed)));
    EXPECT_EQ(0, std::memcmp(&before, &table(), sizeof before));
    MR::SetRandomSource(known);
    p.Close();
    EXPECT_FALSE(g_bConfigModified);
}

// A key made shorter, by its length list or by a lower maximum, keeps none of
// its old digits beyond the new length.
TEST_F(EncryptPage, AShorterKeyLeavesNoOldDigitsBehind)
{
    const std::u16string k256 = u"00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF";
    Key(1, u"Key 1", 4, k256, 1);
    Key(2, u"Key 2", 4, k256, 2);
    SetMax(4);
    std::ofstream(language.Dir() / "ShowEncryptValue.txt") << "1";
    ShownPage<CEncryptFrm> p;
    auto restIsFree = [&](int k, std::size_t bytes) {
        const ENCRYPT_KEY_DATA& key = table().keys[k - 1];
        return std::all_of(key.key_value + bytes, std::end(key.key_value), [](std::uint8_t b) { return b == 0xFF; });
    };
    p.Click(2, CEncryptFrm::kColLength);
    QComboBox* list = p.editors->ListEditor();
    const int index = list->findText("40");
    list->setCurrentIndex(index);
    emit list->activated(index);
    EXPECT_EQ(table().keys[1].key_length, 0);
    EXPECT_EQ(Value(2), u"0011223344");
    EXPECT_TRUE(restIsFree(2, 5));
    LengthButton(p, 1)->click();
    EXPECT_EQ(table().keys[0].key_length, 1);
    EXPECT_EQ(Value(1), u"0011223344556677");
    EXPECT_TRUE(restIsFree(1, 8));
    // Made longer again, the new digits are random, not the old ones.
    LengthButton(p, 4)->click();
    p.Click(1, CEncryptFrm::kColLength);
    const int longer = list->findText("256");
    list->setCurrentIndex(longer);
    emit list->activated(longer);
    EXPECT_EQ(Value(1), u"0011223344556677" u"0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
}

// A masked value is never edited as text: its editor opens empty, leaving it
// empty keeps the key, and no text holding the mask becomes a value.
TEST_F(EncryptPage, AMaskedValueOpensAnEmptyEditor)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(2, u"Key 2", 0, u"5555555555", 2);
    ShownPage<CEncryptFrm> p;
    const ENCRYPTION_KEY_TABLE_DATA before = table();
    p.Click(1, CEncryptFrm::kColValue);
    ASSERT_EQ(p.editors->OpenEditor(), CGridCellEditors::Editor::Text);
    EXPECT_EQ(p.editors->TextEditor()->text(), "");
    Leave(p.editors->TextEditor());
    EXPECT_EQ(p.grid->TextMatrix(1, CEncryptFrm::kColValue), "******");
    // Typing after the mask cannot happen, and a text holding it is refused.
    p.TypeAndLeave(2, CEncryptFrm::kColValue, "******12");
    EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColValue), "******");
    EXPECT_EQ(0, std::memcmp(&before, &table(), sizeof before));
    EXPECT_FALSE(g_KeysMasked);
    p.Click(2, CEncryptFrm::kColValue);
    QTest::keyClicks(p.editors->TextEditor(), "12");
    Leave(p.editors->TextEditor());
    EXPECT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColValue), "12FFFFFFFF");
    EXPECT_EQ(Value(2), u"12FFFFFFFF");
    EXPECT_TRUE(g_KeysMasked);
}

// A damaged file's key: slot 3 holds key number 10 with a length code no
// length stands for.
void DamagedKey(ENCRYPTION_KEY_TABLE_DATA& table)
{
    ENCRYPT_KEY_DATA& key = table.keys[2];
    key.key_number = 10;
    key.key_length = 7;
    key.key_value[0] = 0x5A;
}

// Clicking into every cell and leaving without an edit changes no byte, also
// for a key longer than the maximum offers and a key the grid cannot show
// as stored (a damaged file).
TEST_F(EncryptPage, ClickingEveryCellWithoutAnEditChangesNothing)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(2, u"Key 2", 4, u"00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF", 2);
    Key(3, u"Key 3", 0, u"1111111111", 3);
    DamagedKey(table());
    SetMax(1);
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        ResetEncryptKeyState();
        if (marker)
            std::ofstream(language.Dir() / "ShowEncryptValue.txt") << "1";
        const ENCRYPTION_KEY_TABLE_DATA before = table();
        ShownPage<CEncryptFrm> p;
        ASSERT_EQ(p.grid->Rows(), 4);
        for (int row = 1; row <= 3; ++row)
            for (int col : {CEncryptFrm::kColName, CEncryptFrm::kColLength, CEncryptFrm::kColValue}) {
                p.Click(row, col);
                if (QWidget* w = p.editors->EditorWidget(p.editors->OpenEditor()))
                    Leave(w);
            }
        p.page->PageDeactivated();
        p.Close();
        EXPECT_EQ(0, std::memcmp(&before, &table(), sizeof before));
        EXPECT_FALSE(g_bConfigModified);
    }
}

// An edit writes its own field only: the stored key number and a length
// code the grid cannot show stay until their cells are edited.
TEST_F(EncryptPage, AnEditWritesOnlyItsField)
{
    Key(1, u"Key 1", 0, u"0123456789", 1);
    Key(3, u"Key 3", 0, u"1111111111", 2);
    DamagedKey(table());
    ENCRYPT_KEY_DATA expected = table().keys[2];
    {
        ShownPage<CEncryptFrm> p;
        ASSERT_EQ(p.grid->TextMatrix(2, CEncryptFrm::kColKey), "3");
        p.TypeAndLeave(2, CEncryptFrm::kColName, "Renamed");
        p.page->PageDeactivated();
        p.Close();
    }
    SetText(expected.key_name, 17, u"Renamed");
    for (std::size_t i = 8; i < 17; ++i)
        expected.key_name[i] = 0xFFFF;
    EXPECT_EQ(0, std::memcmp(&expected, &table().keys[2], sizeof expected));
    EXPECT_TRUE(g_bConfigModified);
    // The first key, not edited, is as it was.
    EXPECT_EQ(table().keys[0].key_number, 1);
    EXPECT_EQ(Value(1), u"0123456789");
}

} // namespace
