// The one-touch call keys and shortcut keys pages, driven through their
// boxes; the contact and signalling tables are small fixtures.
#include "KeyPagesFixture.h"

#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/ComboHelpers.h"
#include "model/ModelChanges.h"
#include "model/TreeFile.h"
#include "pages/PageCatalog.h"
#include "pages/general/KeyTargetPage.h"
#include "pages/general/KeySetCallKeyFrm.h"
#include "pages/general/KeySetShortCutFrm.h"
#include "pages/general/KeyTargetRules.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>

#include <cstring>

namespace {

using CallKeys = KeyPagesTest<CKeySetCallKeyFrm>;
using Shortcuts = KeyPagesTest<CKeySetShortCutFrm>;
const KEY_TARGET_IDS& Ids(int key) { return CKeyTargetPage::kKeyIds[static_cast<std::size_t>(key)]; }

std::vector<int> Data(const QComboBox* combo)
{
    std::vector<int> v;
    for (int i = 0; i < combo->count(); ++i)
        v.push_back(ComboItemData(combo, i));
    return v;
}

template <std::size_t N>
void PutName(char16_t (&field)[N], std::u16string_view text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

QString Numbered(int textId, int n)
{
    return QString::fromStdU16String(CLangText::GetLangString(textId)) + " " + QString::number(n);
}

// Empties every table the key lists come from.
void ClearTables(CMachineData& md)
{
    std::memset(md.m_DigitalContacts, 0xFF, sizeof md.m_DigitalContacts);
    std::memset(md.m_QuickTexts, 0, sizeof md.m_QuickTexts);
    std::memset(md.m_DmrStatusNumbers, 0xFF, sizeof md.m_DmrStatusNumbers);
    for (auto& t : md.m_FiveToneTelegrams) t.unusedFlag = 1;
    for (auto& t : md.m_MdcStatus) t.unusedFlag = 0xFF;
    for (auto& t : md.m_MdcShortCalls) t.unusedFlag = 0xFF;
    std::memset(md.m_TwoToneContacts, 0xFF, sizeof md.m_TwoToneContacts);
    for (auto& t : md.m_DtmfCallList) t.unusedFlag = 0xFF;
}

void SetContact(CMachineData& md, int slot, int callType, std::u16string_view name)
{
    DIGITAL_CONTACT_DATA& c = md.m_DigitalContacts[slot];
    PutName(c.name, name);
    c.call_type = static_cast<std::uint8_t>(callType);
    c.entry_number = static_cast<std::uint16_t>(slot + 1);
}

void SetKey(KEY_SETTINGS_DATA& k, bool shortcut, int key, int type, int mode, int target, int message)
{
    if (shortcut) {
        k.shortcut_type[key] = static_cast<std::uint8_t>(type);
        k.shortcut_option[key] = static_cast<std::uint8_t>(mode);
        k.shortcut_target[key] = static_cast<std::uint16_t>(target);
        k.shortcut_value[key] = static_cast<std::uint16_t>(message);
    } else {
        k.call_type[key] = static_cast<std::uint8_t>(type);
        k.call_option[key] = static_cast<std::uint8_t>(mode);
        k.call_target[key] = static_cast<std::uint16_t>(target);
        k.call_value[key] = static_cast<std::uint16_t>(message);
    }
}

} // namespace

TEST_F(CallKeys, KindsByRegionAndPage)
{
    Open();
    EXPECT_EQ(m_Page->KeyCount(), 6);
    EXPECT_EQ(Data(Combo(Ids(0).kind)), (std::vector<int>{0, 1, 3, 4, 5}));
    NewConfiguration(u"QV005", 2);
    g_nSignalRegion = 2;
    Open();
    EXPECT_EQ(Data(Combo(Ids(5).kind)), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data(KeyPagesTest<CKeySetCallKeyFrm>::Combo(Ids(0).kind)), (std::vector<int>{0, 1}));
    EXPECT_EQ(KeyTargetRules::KindList(true, 2).size(), 3u);
    EXPECT_EQ(KeyTargetRules::KindList(true, 2)[2].data, 2);
    EXPECT_EQ(KeyTargetRules::KindList(true, 1).size(), 5u);
}

TEST_F(Shortcuts, ModesFollowTheOrderOfTheContactsAndRegionTwoOffersTelegrams)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 3, 1, u"Group A");
    SetContact(*m_Data, 7, 0, u"Alice");
    Open();
    EXPECT_EQ(m_Page->KeyCount(), 9);
    EXPECT_EQ(Data(Combo(Ids(8).mode)), (std::vector<int>{2, 0, 1, 4, 5, 6, 7, 3}));

    ClearTables(*m_Data);
    SetContact(*m_Data, 1, 0, u"Alice");
    SetContact(*m_Data, 2, 1, u"Group A");
    SetContact(*m_Data, 4, 2, u"All");
    for (int k = 0; k < 9; ++k)
        SetKey(Keys(), true, k, 1, 4, 2, 0);
    Open();
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Data(Combo(Ids(k).mode)), (std::vector<int>{0, 1, 4, 5, 6, 7, 2, 3}));
        EXPECT_EQ(ComboGetSelData(Combo(Ids(k).mode)), 4);
        EXPECT_EQ(Data(Combo(Ids(k).target)), (std::vector<int>{2})); // call type 0 only
        EXPECT_FALSE(Combo(Ids(k).message)->isEnabled());
    }
    // Mode 3 lists call types 0 and 1, never 2.
    Choose(Ids(6).mode, 3);
    EXPECT_EQ(Data(Combo(Ids(6).target)), (std::vector<int>{2, 3}));

    // Region 2: kind 2 is offered and kept, with the enabled telegrams.
    NewConfiguration(u"QV005", 2);
    g_nSignalRegion = 2;
    ClearTables(*m_Data);
    m_Data->m_FiveToneTelegrams[4].unusedFlag = 0;
    m_Data->m_FiveToneTelegrams[9].unusedFlag = 0;
    SetKey(Keys(), true, 7, 2, 0xFF, 10, 0);
    Open();
    EXPECT_EQ(Data(Combo(Ids(7).kind)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(7).kind)), 2);
    EXPECT_EQ(Data(Combo(Ids(7).target)), (std::vector<int>{5, 10}));
    EXPECT_EQ(Combo(Ids(7).target)->itemText(0), Numbered(TextId::KeyTargetTelegram, 5));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(7).target)), 10);
    Close();
    EXPECT_EQ(Keys().shortcut_type[7], 2);
    EXPECT_EQ(Keys().shortcut_target[7], 10);
}

TEST_F(CallKeys, WithoutIndividualOrGroupContactsOnlyTheMessageModeIsListed)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 2, u"All");
    Open();
    EXPECT_EQ(Data(Combo(Ids(0).mode)), (std::vector<int>{3}));
    Choose(Ids(0).kind, 1);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).mode)), 3);
    EXPECT_EQ(Combo(Ids(0).target)->count(), 0);
}

TEST_F(CallKeys, SignallingListsListTheEntriesInUse)
{
    ClearTables(*m_Data);
    m_Data->m_MdcStatus[2].unusedFlag = 0;
    m_Data->m_MdcStatus[5].unusedFlag = 1;
    m_Data->m_MdcShortCalls[0].unusedFlag = 0;
    PutName(m_Data->m_TwoToneContacts[3].name, u"Depot");
    m_Data->m_TwoToneContacts[3].contactNumber = 4;
    PutName(m_Data->m_TwoToneContacts[6].name, u"Yard");
    m_Data->m_TwoToneContacts[6].contactNumber = 7;
    m_Data->m_DtmfCallList[11].unusedFlag = 0;
    SetKey(Keys(), false, 0, 3, 0xFF, 129, 0);
    SetKey(Keys(), false, 1, 4, 0xFF, 7, 0);
    SetKey(Keys(), false, 2, 5, 0xFF, 12, 0);
    SetKey(Keys(), false, 3, 4, 0xFF, 5, 0); // its 2-tone contact was emptied
    Open();
    QComboBox* mdc = Combo(Ids(0).target);
    EXPECT_EQ(Data(mdc), (std::vector<int>{3, 129}));
    EXPECT_EQ(mdc->itemText(0), Numbered(TextId::KeyTargetMdcStatus, 3));
    EXPECT_EQ(mdc->itemText(1), Numbered(TextId::KeyTargetMdcShortCall, 1));
    EXPECT_EQ(ComboGetSelData(mdc), 129);
    EXPECT_FALSE(Combo(Ids(0).mode)->isEnabled());
    EXPECT_EQ(Combo(Ids(0).mode)->currentIndex(), -1);
    EXPECT_EQ(Data(Combo(Ids(1).target)), (std::vector<int>{4, 7}));
    EXPECT_EQ(Combo(Ids(1).target)->itemText(1), "Yard");
    EXPECT_EQ(ComboGetSelData(Combo(Ids(1).target)), 7);
    EXPECT_EQ(Combo(Ids(2).target)->itemText(0), Numbered(TextId::KeyTargetDtmf, 12));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(3).target)), 4); // the first remaining 2-tone contact
    EXPECT_TRUE(Combo(Ids(3).target)->isEnabled());
    Close();
    EXPECT_EQ(Keys().call_target[3], 4); // stored as the first remaining 2-tone contact it shows
    EXPECT_EQ(Keys().call_option[0], 0xFF);

    // No 2-tone contact left: an empty, disabled target.
    std::memset(m_Data->m_TwoToneContacts, 0xFF, sizeof m_Data->m_TwoToneContacts);
    Open();
    EXPECT_EQ(Combo(Ids(3).target)->count(), 0);
    EXPECT_FALSE(Combo(Ids(3).target)->isEnabled());
    EXPECT_EQ(Combo(Ids(3).target)->currentIndex(), -1);
    // Choosing a kind whose list is empty leaves the target disabled.
    Choose(Ids(4).kind, 4);
    EXPECT_FALSE(Combo(Ids(4).target)->isEnabled());
    EXPECT_EQ(Combo(Ids(4).target)->currentIndex(), -1);
    Close();
    EXPECT_EQ(Keys().call_type[3], 4);
    EXPECT_EQ(Keys().call_target[3], 0xFFFF);
    EXPECT_EQ(Keys().call_type[4], 4);
    EXPECT_EQ(Keys().call_target[4], 0xFFFF);
}

TEST_F(CallKeys, MessagesAndTheirPreview)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 0, u"Alice");
    PutName(m_Data->m_QuickTexts[2].text, u"On my way");
    m_Data->m_DmrStatusNumbers[4] = 5;
    PutName(m_Data->m_DmrStatusMessages[4].text, u"Busy");
    SetKey(Keys(), false, 0, 1, 3, 1, 133);
    SetKey(Keys(), false, 1, 1, 3, 1, 3);
    SetKey(Keys(), false, 2, 1, 3, 1, 0);  // no such message: no selection
    SetKey(Keys(), false, 3, 1, 0, 1, 3);  // not a message mode
    Open();
    QComboBox* messages = Combo(Ids(0).message);
    EXPECT_EQ(Data(messages), (std::vector<int>{3, 133}));
    EXPECT_EQ(messages->itemText(1), Numbered(TextId::KeyMessageStatus, 5));
    EXPECT_EQ(m_Page->Preview(0)->toPlainText(), "Busy");
    EXPECT_TRUE(m_Page->Preview(0)->isEnabled());
    EXPECT_EQ(m_Page->Preview(1)->toPlainText(), "On my way");
    EXPECT_EQ(Combo(Ids(2).message)->currentIndex(), -1);
    EXPECT_TRUE(m_Page->Preview(2)->toPlainText().isEmpty());
    EXPECT_FALSE(Combo(Ids(3).message)->isEnabled());
    EXPECT_TRUE(m_Page->Preview(3)->toPlainText().isEmpty());
    Choose(Ids(1).message, 133);
    EXPECT_EQ(m_Page->Preview(1)->toPlainText(), "Busy");
    Close();
    EXPECT_EQ(Keys().call_value[1], 133);
    EXPECT_EQ(Keys().call_value[2], 0);
    EXPECT_EQ(Keys().call_value[3], 0); // not a message mode: no message

    for (int code : {0, 1153, 0xFFFF}) {
        const auto p = KeyTargetRules::MessagePreview(*m_Data, code);
        EXPECT_FALSE(p.enabled) << code;
        EXPECT_TRUE(p.text.empty()) << code;
    }
    EXPECT_EQ(KeyTargetRules::MessagePreview(*m_Data, 3).text, u"On my way");
    EXPECT_EQ(KeyTargetRules::MessagePreview(*m_Data, 133).text, u"Busy");
}

// A kind the page does not offer (2, or 3 to 5 in region 2) shows kind 0
// with empty, closed lists and is stored so by a visit: kind 0, mode 0xFF,
// target 0xFFFF, message 0, with the modified flag; a second visit writes
// nothing.
TEST_F(CallKeys, KindsTheKeysDoNotOfferAreStoredAsNoKindByAVisit)
{
    struct Case
    {
        std::uint8_t region;
        std::uint8_t kind;
    };
    for (const Case c : {Case{4, 2}, Case{2, 2}, Case{2, 3}, Case{2, 4}, Case{2, 5}}) {
        SCOPED_TRACE(testing::Message() << "region " << int{c.region} << ", kind " << int{c.kind});
        NewConfiguration(u"QV005", c.region);
        g_nSignalRegion = c.region;
        SetKey(Keys(), false, 4, c.kind, 1, 5, 3);
        Open();
        EXPECT_EQ(ComboGetSelData(Combo(Ids(4).kind)), 0);
        for (int id : {Ids(4).mode, Ids(4).target, Ids(4).message}) {
            EXPECT_FALSE(Combo(id)->isEnabled()) << id;
            EXPECT_EQ(Combo(id)->currentIndex(), -1) << id;
        }
        Close();
        EXPECT_TRUE(g_bConfigModified);
        EXPECT_EQ(Keys().call_type[4], 0);
        EXPECT_EQ(Keys().call_option[4], 0xFF);
        EXPECT_EQ(Keys().call_target[4], 0xFFFF);
        EXPECT_EQ(Keys().call_value[4], 0);
        g_bConfigModified = false;
        const KEY_SETTINGS_DATA written = Keys();
        Open();
        Close();
        EXPECT_FALSE(g_bConfigModified);
        EXPECT_EQ(std::memcmp(&written, &Keys(), sizeof written), 0);
    }
    // A kind chosen and then none again stores the key as none.
    NewConfiguration(u"QV005", 4);
    g_nSignalRegion = 4;
    Open();
    Choose(Ids(0).kind, 1);
    Choose(Ids(0).kind, 0);
    Close();
    EXPECT_EQ(Keys().call_type[0], 0);
    EXPECT_EQ(Keys().call_option[0], 0xFF);
    EXPECT_EQ(Keys().call_target[0], 0xFFFF);
    EXPECT_EQ(Keys().call_value[0], 0);
}

// The file keeps a key's mode in four bits: the mode of a key without one
// (0xFF) comes back from a saved file as 0x0F, which a look leaves as it is.
TEST_F(CallKeys, AKeyWithoutAModeSavedAndLoadedLeavesNothingForALookToStore)
{
    Open();
    Choose(Ids(2).kind, 3);
    Choose(Ids(3).kind, 0);
    Close();
    ASSERT_EQ(Keys().call_option[2], 0xFF);
    ASSERT_EQ(Keys().call_option[3], 0xFF);
    CTreeFile image;
    ASSERT_TRUE(m_Data->SaveImage(image));
    ASSERT_TRUE(m_Data->LoadImage(image));
    EXPECT_EQ(Keys().call_type[2], 3);
    EXPECT_EQ(Keys().call_option[2], 0x0F);
    EXPECT_EQ(Keys().call_option[3], 0x0F);
    const KEY_SETTINGS_DATA loaded = Keys();
    g_bConfigModified = false;
    Open();
    EXPECT_EQ(Combo(Ids(2).mode)->currentIndex(), -1);
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(std::memcmp(&loaded, &Keys(), sizeof loaded), 0);
}

TEST_F(CallKeys, ChoosingADigitalCallPreselectsTheGroupMode)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 0, u"Alice");
    SetContact(*m_Data, 5, 1, u"Group A");
    SetContact(*m_Data, 6, 1, u"Group B");
    SetKey(Keys(), false, 2, 0, 0xFF, 0xFFFF, 0);
    Open();
    EXPECT_FALSE(Combo(Ids(2).mode)->isEnabled());
    Choose(Ids(2).kind, 1);
    EXPECT_TRUE(Combo(Ids(2).mode)->isEnabled());
    EXPECT_EQ(ComboGetSelData(Combo(Ids(2).mode)), 2);
    EXPECT_EQ(Data(Combo(Ids(2).target)), (std::vector<int>{6, 7}));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(2).target)), 6);
    EXPECT_TRUE(Combo(Ids(2).target)->isEnabled());
    Choose(Ids(2).mode, 0);
    EXPECT_EQ(Data(Combo(Ids(2).target)), (std::vector<int>{1}));
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Keys().call_type[2], 1);
    EXPECT_EQ(Keys().call_option[2], 0);
    EXPECT_EQ(Keys().call_target[2], 1);
}

// The page watches the tables its lists come from: a change rebuilds the
// lists and reselects the stored keys; a message change that leaves the
// list of messages as it is only shows the texts again.
TEST_F(Shortcuts, TableNotificationsRefreshTheListsAndThePreviews)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 1, u"Group A");
    PutName(m_Data->m_QuickTexts[0].text, u"Hello");
    SetKey(Keys(), true, 0, 1, 3, 9, 1);
    SetKey(Keys(), true, 1, 4, 0xFF, 2, 0);
    Open();
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).target)), 1); // contact 9 does not exist yet
    EXPECT_EQ(Combo(Ids(1).target)->count(), 0);
    EXPECT_EQ(m_Page->Preview(0)->toPlainText(), "Hello");
    const int messages = Combo(Ids(0).message)->count();

    // Tables the page does not show reach nothing.
    SetContact(*m_Data, 8, 0, u"Bob");
    NotifyModelChanges({ModelTable::Zones, ModelTable::CallKeys});
    EXPECT_EQ(Data(Combo(Ids(0).target)), (std::vector<int>{1}));

    // Another page changed the contacts and the 2-tone contacts.
    PutName(m_Data->m_TwoToneContacts[1].name, u"Depot");
    m_Data->m_TwoToneContacts[1].contactNumber = 2;
    NotifyModelChanges({ModelTable::DigitalContacts});
    EXPECT_EQ(Data(Combo(Ids(0).target)), (std::vector<int>{1, 9}));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).target)), 9);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(1).target)), 2);
    EXPECT_TRUE(Combo(Ids(1).target)->isEnabled());

    // A text edit: the previews follow, the lists stay.
    PutName(m_Data->m_QuickTexts[0].text, u"Goodbye");
    PutName(m_Data->m_QuickTexts[4].text, u"Five");
    NotifyModelChanges({ModelTable::SignallingCalls});
    EXPECT_EQ(Combo(Ids(0).message)->count(), messages + 1) << "a new message is listed";
    PutName(m_Data->m_QuickTexts[4].text, u"");
    m_Page->Preview(0)->setPlainText(QString());
    NotifyModelChanges({ModelTable::QuickTexts});
    EXPECT_EQ(Combo(Ids(0).message)->count(), messages) << "an emptied message leaves the list";
    EXPECT_EQ(m_Page->Preview(0)->toPlainText(), "Goodbye");
    PutName(m_Data->m_QuickTexts[0].text, u"Later");
    m_Page->Preview(0)->setPlainText(QString());
    NotifyModelChanges({ModelTable::QuickTexts});
    EXPECT_EQ(Combo(Ids(0).message)->count(), messages);
    EXPECT_EQ(m_Page->Preview(0)->toPlainText(), "Later");
    EXPECT_FALSE(g_bConfigModified) << "a refresh stores nothing";
}

TEST_F(Shortcuts, OpeningAndClosingWithoutAnEditLeavesTheFlagClear)
{
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    Open();
    Choose(Ids(8).kind, 0);
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Keys().shortcut_type[8], 0);
    EXPECT_EQ(Keys().shortcut_option[8], 0xFF);
}

// The keys show one list of kinds, modes and messages, yet each key keeps
// its own choice, and a key whose list is refilled on its own leaves the
// other keys' lists as they were.
TEST_F(CallKeys, KeysShareTheirListsYetEachKeepsItsOwnChoice)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 0, u"Alice");
    SetContact(*m_Data, 5, 1, u"Group A");
    SetKey(Keys(), false, 0, 1, 0, 1, 0);
    SetKey(Keys(), false, 1, 1, 2, 6, 0);
    SetKey(Keys(), false, 2, 0, 0xFF, 0xFFFF, 0);
    Open();
    const std::vector<int> modes = Data(Combo(Ids(1).mode));
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(Data(Combo(Ids(0).mode)), modes);
    EXPECT_EQ(Data(Combo(Ids(0).kind)), Data(Combo(Ids(2).kind)));
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).mode)), 0);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(1).mode)), 2);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).kind)), 1);
    EXPECT_EQ(Combo(Ids(2).kind)->currentIndex(), Combo(Ids(2).kind)->findData(0));

    // Key 3 takes a kind: its mode list is filled anew, the others stay.
    Choose(Ids(2).kind, 1);
    EXPECT_EQ(Data(Combo(Ids(2).mode)), modes);
    EXPECT_EQ(Data(Combo(Ids(0).mode)), modes);
    EXPECT_EQ(Data(Combo(Ids(1).mode)), modes);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).mode)), 0);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(1).mode)), 2);

    // A choice in one key's box moves no other key's box.
    Choose(Ids(0).mode, 2);
    Choose(Ids(1).mode, 0);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(0).mode)), 2);
    EXPECT_EQ(ComboGetSelData(Combo(Ids(1).mode)), 0);
    Close();
    EXPECT_EQ(Keys().call_option[0], 2);
    EXPECT_EQ(Keys().call_option[1], 0);
    EXPECT_EQ(Keys().call_type[2], 1);
}

// Keys that offer the same long list of targets share it (a thousand
// contacts are listed once, not once per key); a short list is each key's
// own. A key given another mode takes a list of its own and the others keep
// theirs and their choices. The long target and message boxes take their
// width from a length and make no drop-down.
TEST_F(Shortcuts, KeysOfferingTheSameTargetsShareOneList)
{
    ClearTables(*m_Data);
    std::vector<int> individuals;
    for (int slot = 0; slot < 100; ++slot) {
        SetContact(*m_Data, slot, 0, u"Person " + std::u16string(1, static_cast<char16_t>(u'A' + slot % 26)));
        individuals.push_back(slot + 1);
    }
    SetContact(*m_Data, 100, 1, u"Group A");
    SetKey(Keys(), true, 0, 1, 0, 1, 0);
    SetKey(Keys(), true, 1, 1, 0, 2, 0);
    SetKey(Keys(), true, 2, 1, 2, 101, 0);
    SetKey(Keys(), true, 3, 1, 2, 101, 0);
    Open();
    QComboBox* t0 = Combo(Ids(0).target);
    QComboBox* t1 = Combo(Ids(1).target);
    QComboBox* t2 = Combo(Ids(2).target);
    QComboBox* t3 = Combo(Ids(3).target);
    EXPECT_EQ(t0->model(), t1->model()) << "the long list is shared";
    EXPECT_NE(t2->model(), t3->model()) << "a short list is each key's own";
    EXPECT_EQ(Data(t0), individuals);
    EXPECT_EQ(t0->itemText(0), QStringLiteral("Person A")) << "the shared list names its entries";
    EXPECT_EQ(t1->itemText(25), QStringLiteral("Person Z"));
    EXPECT_EQ(Data(t2), (std::vector<int>{101}));
    EXPECT_EQ(Data(t3), Data(t2));
    EXPECT_EQ(ComboGetSelData(t0), 1);
    EXPECT_EQ(ComboGetSelData(t1), 2);
    EXPECT_EQ(ComboGetSelData(t2), 101);
    for (const int key : {0, 1, 2})
        for (const int id : {Ids(key).target, Ids(key).message})
            EXPECT_TRUE(Combo(id)->findChildren<QAbstractItemView*>().isEmpty()) << "key " << key << " box " << id;

    // Key 1 turns to the group mode: its own list; key 0 keeps its list and
    // choice.
    Choose(Ids(1).mode, 2);
    EXPECT_NE(t1->model(), t0->model());
    EXPECT_EQ(Data(t1), (std::vector<int>{101}));
    EXPECT_EQ(Data(t0), individuals);
    EXPECT_EQ(ComboGetSelData(t0), 1);
    Choose(Ids(1).target, 101);

    // Another page changes a contact (leaving this page stores it first):
    // every list is rebuilt from the stored keys.
    m_Page->PageDeactivated();
    SetContact(*m_Data, 101, 0, u"Carol");
    individuals.push_back(102);
    NotifyModelChanges({ModelTable::DigitalContacts});
    EXPECT_EQ(Data(t0), individuals);
    EXPECT_EQ(ComboGetSelData(t0), 1);
    for (QComboBox* group : {t1, t2, t3}) {
        EXPECT_EQ(Data(group), (std::vector<int>{101}));
        EXPECT_EQ(ComboGetSelData(group), 101);
    }
    Close();
    EXPECT_EQ(Keys().shortcut_option[1], 2);
    EXPECT_EQ(Keys().shortcut_target[1], 101);
    EXPECT_EQ(Keys().shortcut_target[0], 1);
}

// A key switched to no kind lists no target, as a key stored without a kind
// shows when the page is opened again: the page shows the same either way.
TEST_F(CallKeys, AKeySwitchedToNoKindListsNoTargetAsWhenOpenedAgain)
{
    ClearTables(*m_Data);
    SetContact(*m_Data, 0, 0, u"Alice");
    SetContact(*m_Data, 5, 1, u"Group A");
    SetKey(Keys(), false, 2, 1, 2, 6, 0);
    Open();
    EXPECT_EQ(Data(Combo(Ids(2).target)), (std::vector<int>{6}));
    Choose(Ids(2).kind, 0);
    EXPECT_EQ(Combo(Ids(2).target)->count(), 0) << "a key of no kind lists a target";
    EXPECT_FALSE(Combo(Ids(2).target)->isEnabled());
    Close();
    EXPECT_EQ(Keys().call_type[2], 0);
    Open();
    EXPECT_EQ(Combo(Ids(2).target)->count(), 0) << "opened again, the key of no kind lists a target";
    EXPECT_FALSE(Combo(Ids(2).target)->isEnabled());
}
