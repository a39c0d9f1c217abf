// The name checks of the three record pages (zones, scan lists, roam lists)
// as one table: a blank or empty name, a name another record in use holds
// (also one beyond the records the page shows), and a name that differs only
// in letter case.
#include "pages/channels/ChannelPageFixture.h"

#include "common/controls/SubEdit.h"
#include "pages/channels/ListPageRules.h"
#include "pages/channels/RoamListFrm.h"
#include "pages/channels/ScanListFrm.h"
#include "pages/channels/ZoneSettingFrm.h"

#include "common/controls/HelpTopic.h"
#include "pages/PageCatalog.h"
#include "pages/channels/LdPriCallFrm.h"
#include "support/PageRowsScope.h"
#include "support/ProgramFolder.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"

#include <functional>
#include <memory>

using namespace channel_test;

namespace {

// Checks the name rules of the record pages from one table, then the help pages of the list pages
// in both languages. Each table row hides its record type and page class behind functions, so a
// single loop can fill records, open the page, type a name, leave the box and compare the message,
// the box and the stored name. The template helpers serve any record with a char16_t name array.
template <typename R>
void PutName(R& record, std::u16string_view name)
{
    // The records are filled with FF beforehand, so the whole array is zeroed first to give the
    // name its end. The name must be shorter than the array to keep that zero.
    std::fill(std::begin(record.name), std::end(record.name), char16_t{0});
    std::copy(name.begin(), name.end(), record.name);
}

template <typename R>
QString NameText(const R& record)
{
    // Reads up to the first zero, so the stored name has to be terminated.
    return QString::fromStdU16String(std::u16string(record.name));
}

// Everything the name test needs to know about one kind of record; record numbers count from 1 in
// each function.
struct RecordPage
{
    const char* title;
    int farRecord;      // a record in use beyond the ones the page shows
    int emptyTextId;    // the message of an empty name
    int wordTextId;     // the record word of the duplicate message
    // If true, a name of spaces is refused like an empty one; if false, it is accepted and stored
    // as typed.
    bool blanksAreEmpty;
    // Puts record n in use with a name and channel 1 as its member.
    std::function<void(CMachineData&, int, std::u16string_view)> put;
    std::function<QString(const CMachineData&, int)> nameOf;
    std::function<std::unique_ptr<CPageBase>()> make;
    std::function<CSubEdit*(CPageBase*)> nameEdit;
};

// The casts in nameEdit are valid because make in the same row creates exactly that page class.
// Keep the two together when a row is added.
const RecordPage kPages[] = {
    {"zones", 251, TextId::ZoneNameEmpty, TextId::ZoneName, true,
     [](CMachineData& md, int n, std::u16string_view name) {
         ZONE_DATA& z = md.m_Zones[n - 1];
         // After the FF fill an in_use of 0 marks the record as used, and the member places beyond
         // the first stay at 0xFFFF.
         FillFF(z);
         z.in_use = 0;
         PutName(z, name);
         z.zone_number = static_cast<std::uint16_t>(n);
         z.member_count = 1;
         z.members[0] = 1;
     },
     [](const CMachineData& md, int n) { return NameText(md.m_Zones[n - 1]); },
     [] { return std::unique_ptr<CPageBase>(new CZoneSettingFrm); },
     [](CPageBase* p) { return static_cast<CZoneSettingFrm*>(p)->NameEdit(); }},
    {"scan lists", 200, TextId::NameEmpty, TextId::ListName, false,
     [](CMachineData& md, int n, std::u16string_view name) {
         CMachineData::NewScanList(md.m_ScanLists[n - 1], n, name);
         // NewScanList prepares the record, so only the one member and its count are added here.
         md.m_ScanLists[n - 1].member_count = 1;
         md.m_ScanLists[n - 1].members[0] = 1;
     },
     [](const CMachineData& md, int n) { return NameText(md.m_ScanLists[n - 1]); },
     [] { return std::unique_ptr<CPageBase>(new CScanListFrm); },
     [](CPageBase* p) { return static_cast<CScanListFrm*>(p)->NameEdit(); }},
    {"roam lists", 40, TextId::NameEmpty, TextId::ZoneName, false,
     [](CMachineData& md, int n, std::u16string_view name) {
         ROAM_LIST_DATA& r = md.m_RoamLists[n - 1];
         FillFF(r);
         r.in_use = 0;
         r.level_a = 12;
         r.level_b = 0;
         r.value_c = 60;
         PutName(r, name);
         r.list_number = static_cast<std::uint16_t>(n);
         r.member_count = 1;
         r.members[0] = 1;
     },
     [](const CMachineData& md, int n) { return NameText(md.m_RoamLists[n - 1]); },
     [] { return std::unique_ptr<CPageBase>(new CRoamListFrm); },
     [](CPageBase* p) { return static_cast<CRoamListFrm*>(p)->NameEdit(); }},
};

TEST(RecordPageNames, BlankEmptyAndTakenNamesAreRefused)
{
    LanguageScope language;
    ScriptedPrompts prompts;
    for (const RecordPage& kind : kPages) {
        SCOPED_TRACE(kind.title);
        ConfigScope config;
        config.ClearChannels();
        config.ClearLists();
        // The option makes channel 1 a channel the roam rules offer; without it the roam list
        // would have no valid member.
        config.PutDigital(1, u"One").option3556 = 1;
        // Record 1 is the one on show, and the other two hold the names it must not take. The far
        // record proves that the check searches all records in use, not only those with a tab.
        kind.put(config.md(), 1, u"Alpha");
        kind.put(config.md(), 2, u"Beta");
        kind.put(config.md(), kind.farRecord, u"Far");
        std::unique_ptr<CPageBase> page = kind.make();
        page->InitialUpdate();
        page->show();
        CSubEdit* name = kind.nameEdit(page.get());
        ASSERT_EQ(name->text(), "Alpha");

        // The duplicate message starts with the number of the record that holds the name, so
        // "Beta" gives "2 " followed by this text.
        const QString taken = Text(kind.wordTextId) + Text(TextId::NameAlreadyUsed);
        struct Case
        {
            QString typed;
            QString message;  // empty: accepted
        };
        const Case cases[] = {
            {"", Text(kind.emptyTextId)},
            {"   ", kind.blanksAreEmpty ? Text(kind.emptyTextId) : QString()},
            {"Beta", "2 " + taken},
            {"Far", QString::number(kind.farRecord) + " " + taken},
            {"beta", QString()},  // letter case counts
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            prompts.Clear();
            // Read again for each case, because an accepted name becomes the new starting point.
            // On the scan list page the three spaces are accepted, so the refused "Beta" must then
            // return to the spaces, not to "Alpha".
            const QString before = kind.nameOf(config.md(), 1);
            name->setText(c.typed);
            // The name is checked when the box is left; setting the text alone does not store it.
            Leave(name);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(prompts.MessageTexts().isEmpty());
                EXPECT_EQ(name->text(), c.typed);
                EXPECT_EQ(kind.nameOf(config.md(), 1), c.typed);
            } else {
                EXPECT_EQ(prompts.MessageTexts(), QStringList{c.message});
                // A refusal puts the old name back in the box and leaves the record untouched.
                EXPECT_EQ(name->text(), before);
                EXPECT_EQ(kind.nameOf(config.md(), 1), before);
            }
        }
        page.reset();
    }
}

TEST(ListPageHelp, EveryListPageHasItsHelpPageInBothLanguages)
{
    ProgramFolder folder(RADIO_RESOURCES_DIR);
    // The folder and language are globals shared with other tests and are put back by hand at the
    // end. The loop therefore uses EXPECT only: a failed ASSERT would return before they are
    // restored.
    const std::u16string savedDir = g_AppDir;
    const int savedOffset = g_LangOffset;
    g_AppDir = folder.Wide();
    ScriptedPrompts prompts;
    ConfigScope config;
    PageRowsScope rows(kChannelPageLibrary.rows);
    const std::function<CPageBase*()> pages[] = {[] { return new CZoneSettingFrm; }, [] { return new CScanListFrm; },
                                                 [] { return new CRoamListFrm; }, [] { return new CLdPriCallFrm; }};
    for (int offset : {kLangOffsetEnglish, kLangOffsetChinese}) {
        // Set before the page is created, so the page starts in the language being checked.
        g_LangOffset = offset;
        for (const auto& make : pages) {
            std::unique_ptr<CPageBase> page(make());
            page->InitialUpdate();
            SCOPED_TRACE(QString::fromStdU16String(page->HelpTopic()).toStdString());
            EXPECT_FALSE(page->HelpTopic().empty());
            const HelpTopicLocation where = ResolveHelpTopic(page->HelpTopic());
            EXPECT_EQ(where.status, HelpTopicStatus::Found) << where.filePath.toStdString();
            // Finding a file is not enough: its path must also belong to the current language, so
            // a page from the other language's folder fails.
            EXPECT_TRUE(where.filePath.contains(offset == kLangOffsetChinese ? "HelpCn" : "HelpEn"));
        }
    }
    g_AppDir = savedDir;
    g_LangOffset = savedOffset;
}

} // namespace
