// The programmable keys pages, portable and mobile, driven through their
// controls; the checks read the 128-byte key record.
#include "KeyPagesFixture.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SortedCombo.h"
#include "pages/general/KeySetButtonFrm.h"
#include "pages/general/KeySetButtonMobileFrm.h"

#include <array>
#include <cstring>

namespace {

using Portable = KeyPagesTest<CKeySetButtonFrm>;
using Mobile = KeyPagesTest<CKeySetButtonMobileFrm>;
using P = CKeySetButtonFrm;
using M = CKeySetButtonMobileFrm;

// Whether the entries the list offers are in alphabetical order (a kept
// entry, last, is not one of them).
bool Sorted(const QComboBox* combo)
{
    const int offered = combo->count() - (ShowsKeptEntry(combo) ? 1 : 0);
    for (int i = 1; i < offered; ++i)
        if (CSortedCombo::Before(combo->itemText(i), combo->itemText(i - 1)))
            return false;
    return true;
}

// Bytes the key pages never write.
struct Untouched
{
    std::array<std::uint8_t, 10> extra;
    std::uint8_t spare[4];
    std::uint8_t option;
    std::uint8_t reserved;
    explicit Untouched(const KEY_SETTINGS_DATA& k)
    {
        std::memcpy(extra.data(), k.key_functions + 16, 10);
        std::memcpy(spare, k.key_spare, 4);
        option = k.key_option;
        reserved = k.key_reserved;
    }
    bool operator==(const Untouched& o) const
    {
        return extra == o.extra && std::memcmp(spare, o.spare, 4) == 0 && option == o.option && reserved == o.reserved;
    }
};

void MarkUntouched(KEY_SETTINGS_DATA& k)
{
    for (int i = 16; i < 26; ++i)
        k.key_functions[i] = static_cast<std::uint8_t>(0xA0 + i);
    std::memset(k.key_spare, 0x5A, 4);
    k.key_option = 0x77;
    k.key_reserved = 0x66;
}

} // namespace

// A code the key's list leaves out: one of the radio's key functions (58,
// which the side keys' second functions offer) shows as a kept entry and is
// kept until another is chosen; a code no key of the radio offers (250) shows
// the list's first entry and the store writes it.
TEST_F(Portable, UnofferedCodesAreKeptWhenTheRadioHasThemElseRepaired)
{
    Keys().key_functions[0] = 58; // TK first function: never offered there
    Keys().key_functions[2] = 250;
    Keys().key_functions[3] = 13;
    MarkUntouched(Keys());
    const Untouched before(Keys());
    Open();
    for (int id : {P::kIdTk1, P::kIdTk2, P::kIdSk1Function1, P::kIdSk1Function2, P::kIdSk2Function1, P::kIdSk2Function2}) {
        ASSERT_NE(Combo(id), nullptr) << id;
        EXPECT_TRUE(Sorted(Combo(id))) << id;
        EXPECT_GT(Combo(id)->count(), 10) << id;
    }
    EXPECT_GE(Combo(P::kIdSk1Function2)->findData(58), 0) << "another key offers 58";
    // A kept code shows as an entry of its own, after the sorted ones.
    EXPECT_TRUE(ShowsKeptEntry(Combo(P::kIdTk1)));
    EXPECT_EQ(Combo(P::kIdTk1)->currentIndex(), Combo(P::kIdTk1)->count() - 1);
    EXPECT_EQ(ComboGetSelData(Combo(P::kIdTk1)), 58);
    EXPECT_TRUE(Combo(P::kIdTk1)->currentText().startsWith(QStringLiteral("58")));
    // A code no key offers shows the first entry.
    EXPECT_FALSE(ShowsKeptEntry(Combo(P::kIdSk1Function1)));
    EXPECT_EQ(Combo(P::kIdSk1Function1)->currentIndex(), 0);
    EXPECT_FALSE(ShowsKeptEntry(Combo(P::kIdSk1Function2)));
    EXPECT_EQ(ComboGetSelData(Combo(P::kIdSk1Function2)), 13);
    const int firstTk = ComboItemData(Combo(P::kIdTk1), 0);
    const int firstSk = ComboItemData(Combo(P::kIdSk1Function1), 0);
    EXPECT_NE(firstTk, 58);
    m_Page->StoreControls();
    EXPECT_EQ(Keys().key_functions[0], 58);
    EXPECT_EQ(Keys().key_functions[2], firstSk);
    EXPECT_EQ(Keys().key_functions[3], 13);
    EXPECT_TRUE(before == Untouched(Keys()));
    // An entry the user picks (which takes the kept entry away), then the
    // first one again, is stored.
    QComboBox* tk1 = Combo(P::kIdTk1);
    const int offered = tk1->count() - 1;
    tk1->setCurrentIndex(1);
    EXPECT_EQ(tk1->count(), offered);
    tk1->setCurrentIndex(0);
    m_Page->StoreControls();
    EXPECT_EQ(Keys().key_functions[0], firstTk);
    EXPECT_TRUE(before == Untouched(Keys()));
}

TEST_F(Portable, Sk3IsOnTheRailwayModelOnlyAndKeepsItsFieldsElsewhere)
{
    Keys().key_functions[6] = 201;
    Keys().key_functions[7] = 202;
    Open();
    EXPECT_EQ(Combo(P::kIdSk3Function1), nullptr);
    EXPECT_EQ(Combo(P::kIdSk3Function2), nullptr);
    Choose(P::kIdSk1Function1, 2);
    Close();
    EXPECT_EQ(Keys().key_functions[6], 201);
    EXPECT_EQ(Keys().key_functions[7], 202);
    EXPECT_EQ(Keys().key_functions[2], 2);

    NewConfiguration(u"QV435", 2);
    Open();
    ASSERT_NE(Combo(P::kIdSk3Function1), nullptr);
    EXPECT_TRUE(Combo(P::kIdSk3Function1)->isVisibleTo(m_Page.get()));
    EXPECT_EQ(ComboGetSelData(Combo(P::kIdSk3Function1)), 64); // the railway default
    Choose(P::kIdSk3Function2, 84);
    Close();
    EXPECT_EQ(Keys().key_functions[6], 64);
    EXPECT_EQ(Keys().key_functions[7], 84);
}

TEST_F(Portable, KeyTimesShowHalfSecondsAndStoreTwiceTheTimeLessOne)
{
    Keys().long_press_a = 3;
    Open();
    EXPECT_EQ(Edit(P::kIdTime1)->text(), "2.0");
    EXPECT_EQ(Edit(P::kIdTime1)->maxLength(), 3);
    struct Case
    {
        QString typed;
        QString shown;
        int stored;
    };
    for (const Case& c : {Case{"1.0", "1.0", 1}, Case{"5.0", "5.0", 9}, Case{"0.7", "0.5", 0}, Case{"9.9", "5.0", 9},
                          Case{"2.7", "2.5", 4}}) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(P::kIdTime1, c.typed);
        EXPECT_EQ(Edit(P::kIdTime1)->text(), c.shown);
        m_Page->StoreControls();
        EXPECT_EQ(Keys().long_press_a, c.stored);
    }
    Type(P::kIdTime2, "9.9");
    EXPECT_EQ(Edit(P::kIdTime2)->text(), "5.0");

    NewConfiguration(u"QV435", 2);
    Open();
    for (const Case& c : {Case{"8.0", "8.0", 15}, Case{"9.9", "8.0", 15}, Case{"6.5", "6.5", 12}}) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(P::kIdTime2, c.typed);
        EXPECT_EQ(Edit(P::kIdTime2)->text(), c.shown);
        m_Page->StoreControls();
        EXPECT_EQ(Keys().long_press_b, c.stored);
    }
    Type(P::kIdTime1, "9.9"); // the first time stays at 5.0
    EXPECT_EQ(Edit(P::kIdTime1)->text(), "5.0");
}

TEST_F(Portable, FunctionSeventyThreeShowsTheChannelChoice)
{
    NewConfiguration(u"QV465Id", 2);
    g_nRadioFreqNo = 1;
    SetChannels({{7, u"Zulu"}, {2, u"Bravo"}, {300, u"Alpha"}});
    Keys().key_choice_a = 300;
    Keys().key_choice_b = 999; // no such channel: the first entry
    Open();
    QComboBox* channels = Combo(P::kIdSk1Channel);
    ASSERT_NE(channels, nullptr);
    // Slot order, unsorted.
    ASSERT_EQ(channels->count(), 3);
    EXPECT_EQ(channels->itemText(0), "Bravo");
    EXPECT_EQ(ComboItemData(channels, 1), 7);
    EXPECT_EQ(channels->itemText(2), "Alpha");
    EXPECT_EQ(ComboGetSelData(channels), 300);
    // The second box offers the same channels and keeps its own choice.
    QComboBox* second = Combo(P::kIdSk2Channel);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->count(), 3);
    EXPECT_EQ(second->itemText(2), "Alpha");
    EXPECT_EQ(ComboItemData(second, 0), 2);
    EXPECT_EQ(ComboGetSelData(second), 2);
    auto visible = [this](int id) {
        QWidget* w = m_Page->findChild<QWidget*>(QString::number(id));
        return w != nullptr && w->isVisibleTo(m_Page.get());
    };
    EXPECT_FALSE(visible(P::kIdSk1Channel));
    EXPECT_FALSE(visible(P::kIdSk1ChannelLabel));

    Choose(P::kIdSk1Function2, 73);
    EXPECT_TRUE(visible(P::kIdSk1Channel));
    EXPECT_TRUE(visible(P::kIdSk1ChannelLabel));
    EXPECT_FALSE(visible(P::kIdSk2Channel));
    Choose(P::kIdSk1Channel, 7);
    EXPECT_EQ(ComboGetSelData(second), 2);
    Choose(P::kIdSk1Function2, 0);
    EXPECT_FALSE(visible(P::kIdSk1Channel));
    EXPECT_FALSE(visible(P::kIdSk1ChannelLabel));
    m_Page->StoreControls();
    EXPECT_EQ(Keys().key_choice_a, 7); // written though hidden
    EXPECT_EQ(Keys().key_choice_b, 2); // no such channel: stored as the first entry it shows
}

TEST_F(Portable, NoChannelsLeaveBothBoxesEmptyAndStoreNone)
{
    SetChannels({});
    Keys().key_choice_a = 5;
    Keys().key_choice_b = 6;
    Open();
    EXPECT_EQ(Combo(P::kIdSk1Channel)->count(), 0);
    EXPECT_EQ(Combo(P::kIdSk2Channel)->count(), 0);
    m_Page->StoreControls();
    EXPECT_EQ(Keys().key_choice_a, 0xFFFF);
    EXPECT_EQ(Keys().key_choice_b, 0xFFFF);
}

// A channel number naming no channel in use is stored as the first channel
// the box shows by a visit, with the modified flag; a second visit writes
// nothing.
TEST_F(Portable, AChannelNotInUseIsStoredAsTheFirstChannelByAVisit)
{
    SetChannels({{7, u"Zulu"}, {2, u"Bravo"}});
    Keys().key_choice_a = 3;
    Keys().key_choice_b = 7;
    Open();
    EXPECT_EQ(ComboGetSelData(Combo(P::kIdSk1Channel)), 2);
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Keys().key_choice_a, 2);
    EXPECT_EQ(Keys().key_choice_b, 7);
    g_bConfigModified = false;
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(Keys().key_choice_a, 2);
}

TEST_F(Portable, PictureFollowsTheModelAndTheOemMarkerHidesIt)
{
    struct Case
    {
        const char16_t* model;
        const char16_t* picture; // empty: none
    };
    const Case cases[] = {
        {u"QV005", u"Velko005.jpg"}, {u"QV065", u"Velko005.jpg"}, {u"QV465", u"QV465.jpg"}, {u"QV467", u"QV465.jpg"},
        {u"QV435", u"QV435.jpg"},    {u"QV442", u""},             {u"QV405", u""},          {u"QV402", u""},
        {u"ZN395Q", u""},            {u"QV462Id", u""},           {u"QV465Id", u""},        {u"QV445", u""},
        {u"QV365", u"Velko005.jpg"}, {u"XY999", u"Velko005.jpg"},
    };
    for (bool oem : {false, true}) {
        if (oem)
            Touch("OEM.txt");
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + (oem ? " OEM" : ""));
            NewConfiguration(c.model, 2);
            Open();
            QWidget* frame = m_Page->findChild<QWidget*>(QString::number(P::kIdPicture));
            ASSERT_NE(frame, nullptr);
            const std::u16string expected = oem || c.picture[0] == 0 ? std::u16string()
                                                                     : AppFilePath(std::u16string(u"pic/") + c.picture);
            EXPECT_EQ(m_Page->DrawnPicture(), expected);
            EXPECT_EQ(frame->isVisibleTo(m_Page.get()), !expected.empty());
            if (!expected.empty())
                EXPECT_TRUE(frame->autoFillBackground() || !frame->palette().window().texture().isNull());
        }
    }
}

TEST_F(Portable, AnyChangeMarksTheConfigurationModifiedAndNoneLeavesItClear)
{
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
    Open();
    Type(P::kIdTime2, "4.5");
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_EQ(Keys().long_press_b, 8);
}

TEST_F(Mobile, TkBoxesAreDisabledButStoreAndPKeysWriteTheirFields)
{
    NewConfiguration(u"QL665", 18);
    Keys().key_functions[0] = 58; // not offered on the TK first function
    Keys().key_functions[1] = 12;
    for (int i = 2; i < 8; ++i)
        Keys().key_functions[i] = static_cast<std::uint8_t>(200 + i);
    Keys().key_choice_a = 0x1234;
    Keys().key_choice_b = 0x5678;
    MarkUntouched(Keys());
    const Untouched before(Keys());
    Open();
    EXPECT_FALSE(Combo(M::kIdTk1)->isEnabled());
    EXPECT_FALSE(Combo(M::kIdTk2)->isEnabled());
    // A function the list does not offer shows as a kept entry of its own.
    EXPECT_TRUE(ShowsKeptEntry(Combo(M::kIdTk1)));
    EXPECT_EQ(ComboGetSelData(Combo(M::kIdTk1)), 58);
    EXPECT_FALSE(ShowsKeptEntry(Combo(M::kIdTk2)));
    const int firstTk = ComboItemData(Combo(M::kIdTk1), 0);
    EXPECT_EQ(ComboGetSelData(Combo(M::kIdTk2)), 12);
    // P first functions lack 81, 82 on QL665 sub-type 18; the second ones offer them.
    EXPECT_LT(Combo(M::kIdP1Function1)->findData(81), 0);
    Choose(M::kIdP1Function1 + 1, 81);
    Choose(M::kIdP1Function1 + 7, 82);
    EXPECT_TRUE(Sorted(Combo(M::kIdP1Function1 + 3)));
    EXPECT_EQ(m_Page->findChild<QWidget*>(QString::number(M::kIdPicture))->isVisibleTo(m_Page.get()), false);
    Close();
    EXPECT_TRUE(g_bConfigModified);
    EXPECT_NE(firstTk, 58);
    EXPECT_EQ(Keys().key_functions[0], 58); // shown as a kept entry, kept as stored
    EXPECT_EQ(Keys().key_functions[1], 12);
    EXPECT_EQ(Keys().key_functions[9], 81);
    EXPECT_EQ(Keys().key_functions[15], 82);
    for (int i = 2; i < 8; ++i)
        EXPECT_EQ(Keys().key_functions[i], 200 + i) << i;
    EXPECT_EQ(Keys().key_choice_a, 0x1234);
    EXPECT_EQ(Keys().key_choice_b, 0x5678);
    EXPECT_TRUE(before == Untouched(Keys()));
}

TEST_F(Mobile, KeyTimesClampToFiveSecondsAndUnchangedPageLeavesTheFlagClear)
{
    NewConfiguration(u"QL625", 2);
    Open();
    EXPECT_EQ(Edit(M::kIdTime1)->text(), "2.0");
    Type(M::kIdTime2, "9.9");
    EXPECT_EQ(Edit(M::kIdTime2)->text(), "5.0");
    EXPECT_GE(Combo(M::kIdP1Function1)->findData(62), 0);
    EXPECT_GE(Combo(M::kIdP1Function1)->findData(83), 0);
    EXPECT_LT(Combo(M::kIdP1Function1)->findData(63), 0);
    EXPECT_GE(Combo(M::kIdP1Function1 + 1)->findData(63), 0);
    Close();
    EXPECT_EQ(Keys().long_press_b, 9);
    g_bConfigModified = false;
    Open();
    Close();
    EXPECT_FALSE(g_bConfigModified);
}
