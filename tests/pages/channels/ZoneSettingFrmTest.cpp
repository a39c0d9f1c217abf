// The zone page driven through its tabs, lists, buttons and name box, checking
// the zone table and the general settings' zone choices it keeps sound.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/PageCatalog.h"
#include "pages/channels/ZoneSettingFrm.h"
#include "common/controls/EntryList.h"
#include "common/TextIdsShared.h"

#include <QCheckBox>
#include <cstring>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <set>
#include <string>
#include <vector>

using namespace channel_test;

namespace {

// Fills a zone and channel table in memory, clicks through the zone page as a user would, and
// compares the lists shown with the zones and general settings stored. Each test calls Configure,
// writes its channels, zones and settings, and then Open, since the page loads and snapshots the
// tables when it opens. Adding and moving members change the page's own list until the zone is
// left or stored, while taking out a member and unticking a zone reach the tables at once. Zones
// and channels are numbered from 1, but the pager's current index and the list rows count from 0.
void MakeZone(ZONE_DATA& z, int number, std::u16string_view name, std::initializer_list<int> members)
{
    // An unused zone is all 0xFF, so the fill leaves the spare member slots as they are in a zone
    // that was never used. Tests that compare whole records rely on this.
    FillFF(z);
    // Zero means in use here and 0xFF means not in use.
    z.in_use = 0;
    std::fill(std::begin(z.name), std::end(z.name), char16_t{0});
    // No length check: the name must fit into z.name, and the zeros written before it end a
    // shorter one.
    std::copy(name.begin(), name.end(), z.name);
    z.zone_number = static_cast<std::uint16_t>(number);
    z.member_count = 0;
    for (int m : members)
        z.members[z.member_count++] = static_cast<std::uint16_t>(m);
}

std::vector<int> Data(const CEntryList* list)
{
    std::vector<int> v;
    for (int i = 0; i < list->Count(); ++i)
        v.push_back(list->Data(i));
    return v;
}

QStringList Texts(const CEntryList* list)
{
    QStringList v;
    for (int i = 0; i < list->Count(); ++i)
        v << list->Text(i);
    return v;
}

std::vector<int> Members(const ZONE_DATA& z)
{
    // A zone not in use yields an empty vector, because its member_count is then just 0xFF filler
    // and must not be used as a length.
    return std::vector<int>(z.members, z.members + (z.in_use == 0 ? z.member_count : 0));
}

class ZonePageTest : public ::testing::Test
{
protected:
    void Configure(RadioChoice radio = {})
    {
        // Assigning the new scope directly would build it before the old one is destroyed; the
        // reset makes sure two scopes never overlap.
        config.reset();
        config = std::make_unique<ConfigScope>(radio);
        config->ClearChannels();
        config->ClearLists();
        GENERAL_SETTINGS_DATA& gs = config->md().m_GeneralSettings;
        // All bits set means no choice. Starting from that, a test sets just the choices it wants
        // to see cleared or kept.
        gs.zone_a = gs.zone_b = gs.zone_c = 0xFF;
        gs.channel_a = gs.channel_b = gs.channel_c = 0xFFFF;
        gs.home_zone_a = gs.home_zone_b = 255;
    }
    void Open()
    {
        // Cleared before the page is built, so a flag set later comes from the page or from the
        // steps after it.
        g_bConfigModified = false;
        page = std::make_unique<CZoneSettingFrm>();
        page->resize(900, 600);
        page->InitialUpdate();
        page->show();
    }
    void TearDown() override
    {
        // The page goes before the configuration whose tables it works on.
        page.reset();
        config.reset();
    }
    ZONE_DATA& Zone(int n) { return config->md().m_Zones[n - 1]; }
    CEntryList* Available() { return page->Lists()->Available(); }
    CEntryList* Chosen() { return page->Lists()->Chosen(); }
    QCheckBox* InUse() { return page->Pager()->InUseCheck(); }
    void Select(CEntryList* list, int row) { list->SetCurrentRow(row); }
    // Writes the zone on show back to the table, as moving to another zone does.
    void Leave() { page->StoreControls(); }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config;
    std::unique_ptr<CZoneSettingFrm> page;
};

TEST_F(ZonePageTest, MemberLinesTagEachKindAndRelabelAfterTakeOut)
{
    Configure();
    config->PutDigital(1, u"Dig");
    config->PutAnalog(2, u"Ana");
    config->PutDigital(4, u"Four");
    config->PutAnalog(5, u"Five");
    config->PutDigital(7, u"Seven");
    // Index 2 is contact 3. Zone 1 names it as member 8195, which is 8192 + 3, and the list tags
    // it T.
    PDT_CONTACT_DATA& contact = config->md().m_PdtContacts[2];
    std::fill(std::begin(contact.name), std::end(contact.name), char16_t{0});
    std::u16string trunk = u"Trunk 3";
    std::copy(trunk.begin(), trunk.end(), contact.name);
    MakeZone(Zone(1), 1, u"Mixed", {1, 2, 8195});
    MakeZone(Zone(2), 2, u"Five", {5, 1, 2, 7, 4});
    Open();
    EXPECT_EQ(Texts(Chosen()), (QStringList{"CH 1 (D):Dig", "CH 2 (A):Ana", "CH 3 (T):Trunk 3"}));
    // Channels 3 and 6 do not exist and 1 and 2 are members of the zone shown, which leaves 4, 5
    // and 7.
    EXPECT_EQ(Data(Available()), (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(page->NameEdit()->text(), "Mixed");

    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
    // Row 1 of zone 2 is channel 1. The number after CH is the place in the zone, not the channel
    // number, so taking it out moves channel 2 from CH 3 up to CH 2 and relabels the lines after
    // it.
    Select(Chosen(), 1);
    page->TakeOutButton()->click();
    EXPECT_EQ(Texts(Chosen()), (QStringList{"CH 1 (A):Five", "CH 2 (A):Ana", "CH 3 (D):Seven", "CH 4 (D):Four"}));
    // A zone's members are withheld from its own list alone: channel 2 is in both zones, and here
    // just channel 1 is free.
    EXPECT_EQ(Data(Available()), (std::vector<int>{1}));
    // The trunking member of zone 1 is kept when zone 1 is written again.
    ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(0));
    Select(Chosen(), 0);
    page->TakeOutButton()->click();
    EXPECT_EQ(Texts(Chosen()), (QStringList{"CH 1 (A):Ana", "CH 2 (T):Trunk 3"}));
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{2, 8195}));
    EXPECT_EQ(Members(Zone(2)), (std::vector<int>{5, 2, 7, 4}));
    // Channel 1 went back in number order; trunking members are never offered.
    EXPECT_EQ(Data(Available()), (std::vector<int>{1, 4, 5, 7}));
}

TEST_F(ZonePageTest, MemberLimitByModelAndBand)
{
    struct Case
    {
        const char16_t* model;
        int band;
        int limit;
    };
    // The model alone does not settle the limit: QV465Id takes 128 members on band 3 but 16 on
    // band 1.
    const Case cases[] = {{u"QV435", 0, 16}, {u"QV465Id", 3, 128}, {u"QV465Id", 1, 16}, {u"QV065", 0, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.model).toStdString() + " " + std::to_string(c.band));
        // The page of the previous case must be gone before Configure replaces the configuration
        // under it.
        page.reset();
        RadioChoice radio;
        radio.model = c.model;
        Configure(radio);
        g_nRadioFreqNo = c.band;
        // 140 channels are more than the highest limit of 128, so adding stops at the limit and
        // not for want of channels.
        config->FillTable(140);
        MakeZone(Zone(1), 1, u"Z1", {1});
        Open();
        ASSERT_TRUE(page->Pager()->Tabs()->SelectTab(1));
        InUse()->click();
        // Ticking the zone gives it no name yet; the default name arrives with the first channel
        // added.
        EXPECT_TRUE(page->NameEdit()->text().isEmpty());
        page->AddButton()->click();
        EXPECT_EQ(page->NameEdit()->text(), Text(TextId::ZoneName) + " 2");
        // Starts at 1 because one channel is in already: for a limit of 16 the loop adds 15 more.
        for (int i = 1; i < c.limit; ++i)
            page->AddButton()->click();
        EXPECT_EQ(Chosen()->Count(), c.limit);
        EXPECT_FALSE(page->AddButton()->isEnabled());
        page->AddButton()->click();  // refused even when clicked
        EXPECT_EQ(Chosen()->Count(), c.limit);
        Leave();
        EXPECT_EQ(Zone(2).member_count, c.limit);
        EXPECT_EQ(Zone(2).zone_number, 2);
    }
}

TEST_F(ZonePageTest, TakingOutAndEmptyingClearTheChoicesThatPointThere)
{
    Configure();
    for (int n = 1; n <= 4; ++n)
        config->PutDigital(n, u"C" + ConfigScope::Digits(n));
    MakeZone(Zone(1), 1, u"Keep", {4});
    MakeZone(Zone(3), 3, u"Three", {1, 2, 3});
    // A reference into the live table, so the checks below see what the page wrote without
    // fetching the settings again.
    GENERAL_SETTINGS_DATA& gs = config->md().m_GeneralSettings;
    gs.zone_a = 3;
    gs.channel_a = 2;
    gs.zone_b = 3;
    gs.channel_b = 3;
    gs.zone_c = 1;
    gs.channel_c = 4;
    gs.home_zone_a = 3;
    gs.home_zone_b = 1;
    // Collects the change notices sent for these two tables, one entry of bits per notice.
    TableNotes notes({ModelTable::Zones, ModelTable::ZoneChoices});
    const std::uint32_t zoneNote = TableNotes::Bits({ModelTable::Zones, ModelTable::ZoneChoices});
    Open();
    page->Pager()->GoToEdit()->setText("3");
    QTest::keyClick(page->Pager()->GoToEdit(), Qt::Key_Return);
    // Typing 3 goes to zone 3, whose index is 2.
    ASSERT_EQ(page->Pager()->Current(), 2);

    Select(Chosen(), 1);  // channel 2: pair A goes, pair B stays
    page->TakeOutButton()->click();
    // The table is read without leaving the zone first, since taking out writes at once.
    EXPECT_EQ(Members(Zone(3)), (std::vector<int>{1, 3}));
    EXPECT_EQ((std::vector<int>{gs.zone_a, gs.channel_a, gs.zone_b, gs.channel_b}),
              (std::vector<int>{255, 0xFFFF, 3, 3}));
    // The home zone stays because zone 3 still has members; it is cleared when the zone empties.
    EXPECT_EQ(gs.home_zone_a, 3);
    // One click gives one notice that carries both tables, not a notice for each.
    EXPECT_EQ(notes.seen, (std::vector<std::uint32_t>{zoneNote}));

    // Emptying the zone: every pair naming it, its home zone, all 0xFF.
    page->TakeOutButton()->click();
    page->TakeOutButton()->click();
    EXPECT_TRUE(AllFF(Zone(3)));
    // Pair B and home zone A named zone 3 and are cleared. Pair C and home zone B name zone 1 and
    // must stay.
    EXPECT_EQ((std::vector<int>{gs.zone_b, gs.channel_b, gs.home_zone_a, gs.zone_c, gs.channel_c, gs.home_zone_b}),
              (std::vector<int>{255, 0xFFFF, 255, 1, 4, 1}));
    EXPECT_FALSE(InUse()->isChecked());
    EXPECT_FALSE(page->Pager()->Tabs()->IsTabEnabled(2));
    EXPECT_TRUE(page->NameEdit()->text().isEmpty());
    EXPECT_EQ(notes.seen.size(), 3u);

    // Unticking zone 1 while zone 3 is back in use empties it the same way.
    InUse()->click();
    // The click above ticks the emptied zone again, and adding takes the first channel offered,
    // which is 1.
    page->AddButton()->click();
    page->StoreControls();
    EXPECT_EQ(Members(Zone(3)), (std::vector<int>{1}));
    // GoToRecord takes the zone number, unlike Current, which gives the index.
    ASSERT_TRUE(page->Pager()->GoToRecord(1));
    notes.seen.clear();
    InUse()->click();
    EXPECT_TRUE(AllFF(Zone(1)));
    EXPECT_EQ((std::vector<int>{gs.zone_c, gs.channel_c, gs.home_zone_b}), (std::vector<int>{255, 0xFFFF, 255}));
    EXPECT_EQ(notes.seen, (std::vector<std::uint32_t>{zoneNote}));
    // No message came up because another zone was in use each time one was emptied.
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(ZonePageTest, TheLastZoneInUseKeepsItsLastMember)
{
    Configure();
    config->PutDigital(1, u"One");
    MakeZone(Zone(1), 1, u"Only", {1});
    Open();
    // Refused without a message; the single text checked further down comes from the untick.
    page->TakeOutButton()->click();
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{1}));
    EXPECT_EQ(Chosen()->Count(), 1);
    InUse()->click();
    // The box springs back to ticked, so it agrees with the zone that was kept.
    EXPECT_TRUE(InUse()->isChecked());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(940)});
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{1}));

    // A zone beyond 248 in use counts as another zone in use.
    MakeZone(Zone(250), 250, u"Hidden", {1});
    // Zone 250 was written straight into the table with the page open, so the page has to look at
    // the table at the moment of the click.
    InUse()->click();
    EXPECT_TRUE(AllFF(Zone(1)));
    // Still the one message from the refused untick above.
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
}

TEST_F(ZonePageTest, PagingShowsZonesUpTo248)
{
    Configure();
    config->PutDigital(1, u"One");
    MakeZone(Zone(1), 1, u"Z1", {1});
    Open();
    CRecordPager* pager = page->Pager();
    QLineEdit* go = pager->GoToEdit();
    // Numbers outside 1 to 248 and an empty box leave the current zone as it is.
    for (const char* typed : {"0", "249", ""}) {
        SCOPED_TRACE(typed);
        go->setText(typed);
        QTest::keyClick(go, Qt::Key_Return);
        EXPECT_EQ(pager->Current(), 0);
    }
    EXPECT_FALSE(pager->FirstButton()->isEnabled());
    EXPECT_TRUE(pager->NextButton()->isEnabled());
    pager->LastButton()->click();
    // 248 zones at 8 a page make 31 pages; the last starts at index 30 * 8 = 240, and its tab 7 is
    // zone 240 + 7 + 1 = 248.
    EXPECT_EQ(pager->FirstShown(), 240);
    EXPECT_EQ(pager->Tabs()->tabText(7), Text(TextId::ZoneName) + " 248");
    EXPECT_FALSE(pager->NextButton()->isEnabled());
    EXPECT_FALSE(pager->LastButton()->isEnabled());
    EXPECT_TRUE(pager->PreviousButton()->isEnabled());
    pager->PreviousButton()->click();
    EXPECT_EQ(pager->FirstShown(), 232);
    pager->FirstButton()->click();
    pager->NextButton()->click();
    EXPECT_EQ(pager->FirstShown(), 8);
    EXPECT_TRUE(pager->FirstButton()->isEnabled());
    go->setText("248");
    QTest::keyClick(go, Qt::Key_Return);
    EXPECT_EQ(pager->Current(), 247);
    // Index 247 lies on the page starting at 240, so it is tab 247 - 240 = 7.
    EXPECT_EQ(pager->Tabs()->currentIndex(), 7);
}

// A zone not in use, chosen, shows as the current zone (its tab was as grey
// as every other zone off); a page of tabs shows its eight tabs whole,
// without scroll arrows; each paging button says which zones it shows, in
// both languages, so a button that cannot move says why.
TEST_F(ZonePageTest, AnUnusedZoneShowsAsCurrentAndThePagingButtonsSayWhatTheyShow)
{
    Configure();
    config->PutDigital(1, u"One");
    MakeZone(Zone(1), 1, u"Z1", {1});
    Open();
    CRecordPager* pager = page->Pager();
    CSubTabCtrl* tabs = pager->Tabs();
    // Lets the pending show and layout events run, so the tab rectangles measured below are the
    // final ones.
    QApplication::processEvents();
    for (int t = 0; t < 8; ++t)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(t))) << "tab " << t << " is not shown whole";
    const QRect fourth = tabs->tabRect(3);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, fourth.center());
    ASSERT_EQ(pager->Current(), 3);
    EXPECT_FALSE(InUse()->isChecked());
    // Draws the tab bar into an image and counts strongly blue pixels within a tab. Keeping three
    // pixels away from the edges leaves out the border and what a neighbouring tab may draw there.
    const auto blueIn = [tabs](const QRect& r) {
        const QImage shown = tabs->grab().toImage();
        int blue = 0;
        for (int y = r.top() + 3; y < r.bottom() - 2; ++y)
            for (int x = r.left() + 3; x < r.right() - 2; ++x) {
                const QColor c = shown.pixelColor(x, y);
                blue += c.blue() > 200 && c.red() < 90 && c.green() < 90 ? 1 : 0;
            }
        return blue;
    };
    EXPECT_GT(blueIn(tabs->tabRect(3)), 0) << "the current zone does not show as current";
    // The tab beside it is not current and must show no such blue, which proves the colour belongs
    // to the current tab and not to the bar.
    EXPECT_EQ(blueIn(tabs->tabRect(2)), 0);
    struct Case
    {
        int langOffset;
        const char* first;
        const char* next;
    } cases[] = {{kLangOffsetEnglish, "Show 1 to 8", "Show 9 to 16"}, {kLangOffsetChinese, "显示 1 至 8", "显示 9 至 16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langOffset);
        g_LangOffset = c.langOffset;
        // Showing the page again renews the button hints after the language was switched directly.
        pager->ShowFirstPage();
        EXPECT_FALSE(pager->FirstButton()->isEnabled());
        EXPECT_FALSE(pager->PreviousButton()->isEnabled());
        EXPECT_EQ(pager->FirstButton()->toolTip(), QString::fromUtf8(c.first));
        // On the first page both backward buttons are disabled and name the page already shown.
        EXPECT_EQ(pager->PreviousButton()->toolTip(), QString::fromUtf8(c.first));
        EXPECT_EQ(pager->NextButton()->toolTip(), QString::fromUtf8(c.next));
        pager->NextButton()->click();
        EXPECT_TRUE(pager->FirstButton()->isEnabled());
        // From zones 9 to 16, one page back is 1 to 8 again.
        EXPECT_EQ(pager->PreviousButton()->toolTip(), QString::fromUtf8(c.first));
    }
    // The last hint is compared with English text, so the language has to go back before the page
    // is shown.
    g_LangOffset = kLangOffsetEnglish;
    pager->LastButton()->click();
    EXPECT_EQ(pager->LastButton()->toolTip(), QStringLiteral("Show 241 to 248"));
}

TEST_F(ZonePageTest, WriteBackReachesTheTableOnlyWhenTheZoneIsLeft)
{
    Configure();
    for (int n = 1; n <= 5; ++n)
        config->PutDigital(n, u"C" + ConfigScope::Digits(n));
    // Channel 9 does not exist; channel 2 is listed twice.
    MakeZone(Zone(1), 1, u"Z1", {2, 9, 3, 2});
    Open();
    // The missing channel 9 and the second 2 are dropped from the list, while the next line checks
    // that opening the page has not cleaned the stored zone.
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{2, 9, 3, 2}));
    page->AddButton()->click();  // channel 1
    // The added channel went to the end, giving 2, 3, 1; row 2 is channel 1, and moving it up
    // gives 2, 1, 3.
    Select(Chosen(), 2);
    page->MoveUpButton()->click();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Texts(Chosen()), (QStringList{"CH 1 (D):C2", "CH 2 (D):C1", "CH 3 (D):C3"}));
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{2, 9, 3, 2}));
    Leave();
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{2, 1, 3}));
    // Refresh shows the stored state, not the page's unsaved moves.
    Select(Chosen(), 0);
    // Leaves 1, 2, 3 on the page, unsaved, which Refresh must throw away.
    page->MoveDownButton()->click();
    page->Refresh();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{2, 1, 3}));
    // After the refresh the first row is the selected one, so it can move down but not up.
    EXPECT_FALSE(page->MoveUpButton()->isEnabled());
    EXPECT_TRUE(page->MoveDownButton()->isEnabled());
}

TEST_F(ZonePageTest, MembersAreMatchedByNumberNotByName)
{
    Configure();
    config->PutCaseTwins(3, 6);
    config->PutDigital(8, u"other");
    MakeZone(Zone(1), 1, u"Z1", {6});
    Open();
    EXPECT_EQ(Data(Chosen()), (std::vector<int>{6}));
    EXPECT_EQ(Data(Available()), (std::vector<int>{3, 8}));
    // The search never offers the member a second time.
    page->Lists()->SearchEdit()->setText("TW");
    // Channel 3 matches the text; channel 6 is already a member and stays out of the results.
    EXPECT_EQ(Data(Available()), (std::vector<int>{3}));
    page->Lists()->SearchEdit()->setText("");
    EXPECT_EQ(Data(Available()), (std::vector<int>{3, 8}));
    page->AddButton()->click();
    Leave();
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{6, 3}));
}

TEST_F(ZonePageTest, ModifiedFlagAndModelsWithoutLists)
{
    Configure();
    config->PutDigital(1, u"One");
    config->PutDigital(2, u"Two");
    MakeZone(Zone(1), 1, u"Z1", {1});
    Open();
    // Closing a page on which nothing was changed must not mark the configuration as modified.
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);
    page.reset();
    Open();
    page->AddButton()->click();
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
    // Leave was not called: closing the page stores the zone on show.
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{1, 2}));

    // A model outside the list: nothing is offered or shown, nothing written.
    page.reset();
    // Switched while no page is open, so the next one is built for this model.
    g_strRadioModel = u"ECX6585";
    const ZONE_DATA before = Zone(1);
    // A power-on choice names the zone (the page holds the general settings
    // in its snapshot: set before it opens).
    config->md().m_GeneralSettings.zone_a = 1;
    Open();
    EXPECT_EQ(Available()->Count(), 0);
    EXPECT_EQ(Chosen()->Count(), 0);
    Zone(1).zone_number = 1;
    InUse()->click();  // nothing to empty: refused
    EXPECT_TRUE(InUse()->isChecked());
    // A refused untick must not clear the choices that name the zone either.
    EXPECT_EQ(config->md().m_GeneralSettings.zone_a, 1);
    page->StoreControls();
    page->PageClosing();
    // The page shows an empty member list for this model. Storing that would wipe members 1 and 2,
    // so both storing and closing must leave the record byte for byte.
    EXPECT_EQ(std::memcmp(&before, &Zone(1), sizeof before), 0);
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(ZonePageTest, ASaveRetakesTheSnapshotAndEscapeClosesThePage)
{
    Configure();
    config->PutDigital(1, u"One");
    config->PutDigital(2, u"Two");
    MakeZone(Zone(1), 1, u"Z1", {1});
    Open();
    page->AddButton()->click();
    page->StoreControls();
    page->TakeSnapshot();  // what the main frame does after a save
    // The comparison is now against the state after the added channel, so nothing counts as
    // changed.
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
    QTest::keyClick(page->NameEdit(), Qt::Key_Escape);
    EXPECT_TRUE(page->HasClosed());
    // The flag stays clear on closing because the new snapshot already holds the added member;
    // with the old one it would be set.
    EXPECT_FALSE(g_bConfigModified);
    EXPECT_EQ(Members(Zone(1)), (std::vector<int>{1, 2}));
}

TEST_F(ZonePageTest, AFullTableSearchTakeAllOutAndAChannelDeletion)
{
    RadioChoice radio;
    radio.model = u"QV065";
    Configure(radio);
    config->FillTable(kChannelCapacity);
    std::vector<int> members;
    // Every eighth channel, from 8 up to 128 * 8 = 1024, fills the zone to its limit.
    for (int n = 8; n <= kChannelCapacity; n += 8)
        members.push_back(n);
    ASSERT_EQ(members.size(), 128u);
    // MakeZone takes its members as a written-out list, so the zone is made empty and the vector
    // and its count are put in afterwards.
    MakeZone(Zone(1), 1, u"Big", {});
    std::copy(members.begin(), members.end(), Zone(1).members);
    Zone(1).member_count = 128;
    MakeZone(Zone(2), 2, u"Small", {1});
    Open();
    EXPECT_EQ(Data(Chosen()), members);
    EXPECT_EQ(Available()->Count(), kChannelCapacity - 128);
    EXPECT_FALSE(page->AddButton()->isEnabled());  // 128 members

    page->Lists()->SearchEdit()->setText("ch 100");
    // The search ignores case and matches within the text. 1000 and 1008 are multiples of 8, so
    // they are members and are missing here.
    EXPECT_EQ(Data(Available()), (std::vector<int>{100, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009}));
    page->Lists()->SearchEdit()->setText("");
    EXPECT_EQ(Available()->Count(), kChannelCapacity - 128);

    // Deleting channel 16 on a channel page reloads the open zone page.
    NotifyModelChanges(ChannelRefs::DeleteChannel(config->md(), ChannelTable::Kind::Analog, 16).changed);
    EXPECT_EQ(Chosen()->Count(), 127);
    // The deleted channel 16 was the second member, so channel 24 moves up into its place and
    // takes the label CH 2.
    EXPECT_EQ(Chosen()->Text(1), "CH 2 (A):Ch 24");
    // 127 members is one below the limit, so adding is possible again.
    EXPECT_TRUE(page->AddButton()->isEnabled());

    InUse()->click();  // zone 2 is in use: every member goes back
    EXPECT_TRUE(AllFF(Zone(1)));
    std::vector<int> all;
    // The expected list is in number order: the members taken back must be sorted in among the
    // others, not put at the end. Channel 16 no longer exists.
    for (int n = 1; n <= kChannelCapacity; ++n)
        if (n != 16)
            all.push_back(n);
    EXPECT_EQ(Data(Available()), all);
}

// A zone in use whose stored name is empty keeps it: adding a channel and
// taking it out again gives it no default name and leaves the zone as stored.
TEST_F(ZonePageTest, AnEmptyNameOfAZoneInUseStaysEmptyThroughAddAndTakeOut)
{
    Configure();
    for (int n = 1; n <= 3; ++n)
        config->PutDigital(n, u"C" + ConfigScope::Digits(n));
    MakeZone(Zone(1), 1, u"", {2});
    const ZONE_DATA stored = Zone(1);
    Open();
    EXPECT_TRUE(page->NameEdit()->text().isEmpty());
    page->AddButton()->click();
    EXPECT_TRUE(page->NameEdit()->text().isEmpty());
    // Channel 2 was there first and the added channel 1 is row 1, so this takes out just what was
    // added.
    Select(Chosen(), 1);
    page->TakeOutButton()->click();
    Leave();
    // The whole record is compared, so the slot channel 1 had used must be back to its 0xFF filler
    // and not hold a leftover number.
    EXPECT_EQ(std::memcmp(&Zone(1), &stored, sizeof stored), 0);
}

} // namespace
