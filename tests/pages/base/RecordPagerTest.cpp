// The record pager over a host that logs what it is asked to do.
#include "pages/base/RecordPager.h"

#include "common/controls/SubTabCtrl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Host : IRecordPagerHost
{
    int count = 20;
    std::vector<bool> inUse = std::vector<bool>(20, false);
    std::vector<std::string> log;
    bool refuse = false;

    int PagerRecordCount() const override { return count; }
    // The index is unchecked, so inUse needs at least count entries.
    bool PagerRecordInUse(int i) const override { return inUse[static_cast<std::size_t>(i)]; }
    QString PagerTabCaption(int i) const override { return QStringLiteral("R%1").arg(i + 1); }
    void PagerStoreRecord(int i) override { log.push_back("store " + std::to_string(i)); }
    void PagerLoadRecord(int i) override { log.push_back("load " + std::to_string(i)); }
    bool PagerInUseClicked(int i, bool checked) override
    {
        log.push_back("click " + std::to_string(i));
        // A refused click is still logged, but the flag keeps its old value.
        if (refuse)
            return false;
        inUse[static_cast<std::size_t>(i)] = checked;
        return true;
    }
};

TEST(RecordPagerTest, PagingStoresTheRecordLeftAndLoadsTheNew)
{
    Host host;
    // Both flagged records are looked at through tab 1 or tab 0: on the first page tab 1 is record
    // 1, not in use; on the page starting at 8 it is record 9, in use.
    host.inUse[0] = host.inUse[9] = true;
    CRecordPager pager(&host);
    pager.Reset();
    EXPECT_EQ(host.log, (std::vector<std::string>{"load 0"}));
    EXPECT_TRUE(pager.Tabs()->IsTabEnabled(0));
    EXPECT_FALSE(pager.Tabs()->IsTabEnabled(1));

    host.log.clear();
    pager.NextButton()->click();
    EXPECT_EQ(host.log, (std::vector<std::string>{"store 0", "load 8"}));
    EXPECT_EQ(pager.FirstShown(), 8);
    EXPECT_EQ(pager.Tabs()->tabText(0), "R9");
    EXPECT_TRUE(pager.Tabs()->IsTabEnabled(1));

    host.log.clear();
    pager.LastButton()->click();  // 20 records: the last page starts at 12
    EXPECT_EQ(pager.FirstShown(), 12);
    EXPECT_EQ(pager.Current(), 12);
    EXPECT_EQ(pager.Tabs()->tabText(7), "R20");
    EXPECT_FALSE(pager.NextButton()->isEnabled());
    EXPECT_FALSE(pager.LastButton()->isEnabled());

    host.log.clear();
    // Tab 3 on the page starting at 12 is record 12 + 3 = 15.
    ASSERT_TRUE(pager.Tabs()->SelectTab(3));
    EXPECT_EQ(host.log, (std::vector<std::string>{"store 12", "load 15"}));
    EXPECT_EQ(pager.Current(), 15);

    pager.FirstButton()->click();
    EXPECT_EQ(pager.FirstShown(), 0);
    EXPECT_FALSE(pager.PreviousButton()->isEnabled());
}

TEST(RecordPagerTest, GoToRange)
{
    Host host;
    CRecordPager pager(&host);
    pager.Reset();
    struct Case { int n; bool ok; int first; int current; };
    // Numbers run from 1 to 20, so 0 and 21 are refused. 20 is index 19, shown on the last page,
    // which starts at 20 - 8 = 12; 9 is index 8, the first of the second page. One pager serves
    // the whole table, so 1 also has to page back from 12.
    const Case cases[] = {{0, false, 0, 0}, {21, false, 0, 0}, {20, true, 12, 19}, {1, true, 0, 0}, {9, true, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(pager.GoToRecord(c.n), c.ok);
        EXPECT_EQ(pager.FirstShown(), c.ok ? c.first : pager.FirstShown());
        if (c.ok)
            EXPECT_EQ(pager.Current(), c.current);
    }
}

TEST(RecordPagerTest, RefusedInUseClickPutsTheCheckBack)
{
    Host host;
    host.inUse[0] = true;
    CRecordPager pager(&host);
    pager.Reset();
    // The host's load only logs, so the test ticks the box itself; the click below then unticks
    // it.
    pager.SetInUseChecked(true);
    host.refuse = true;
    pager.InUseCheck()->click();
    EXPECT_TRUE(pager.InUseCheck()->isChecked());
    host.refuse = false;
    // Accepted this time: the host clears flag 0, and the tab has to follow.
    pager.InUseCheck()->click();
    EXPECT_FALSE(pager.InUseCheck()->isChecked());
    EXPECT_FALSE(pager.Tabs()->IsTabEnabled(0));
}

TEST(RecordPagerTest, TabIdGoToLengthAndEscapeAreThePagesChoice)
{
    Host host;
    // Declared after the host, so the page and its child pager are destroyed while the host still
    // exists.
    QWidget page;
    auto* pager = new CRecordPager(&host, &page);
    auto* other = new QLineEdit(&page);
    QSignalSpy escapes(pager, &CRecordPager::EscapeCommand);
    pager->Reset();
    EXPECT_EQ(pager->Tabs()->objectName(), "1006");
    EXPECT_EQ(pager->GoToEdit()->maxLength(), 4);
    // Off by default: Escape does nothing.
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(escapes.count(), 0);

    pager->SetTabControlId(1002);
    pager->SetGoToMaxLength(3);
    pager->SetCloseOnEscape(true);
    EXPECT_EQ(page.findChild<CSubTabCtrl*>("1002"), pager->Tabs());
    pager->GoToEdit()->setFocus();
    QTest::keyClicks(pager->GoToEdit(), "12345");
    EXPECT_EQ(pager->GoToEdit()->text(), "123");
    QTest::keyClick(other, Qt::Key_Escape);
    QTest::keyClick(pager->GoToEdit(), Qt::Key_Escape);
    // One from the sibling box and one from the pager's own go-to box; the spy's count runs on
    // through the test.
    EXPECT_EQ(escapes.count(), 2);
    // Escape in a widget of another window is not the page's.
    QLineEdit elsewhere;
    QTest::keyClick(&elsewhere, Qt::Key_Escape);
    EXPECT_EQ(escapes.count(), 2);
    pager->SetCloseOnEscape(false);
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(escapes.count(), 2);
}

} // namespace

namespace {

TEST(RecordPagerTest, WithoutPagingControlsTheirIdsAreFreeAndTabsStillSwitch)
{
    Host host;
    host.count = 8;
    // Resized along with count, eight records being exactly one page of tabs.
    host.inUse = std::vector<bool>(8, true);
    QWidget page;
    auto* pager = new CRecordPager(&host, &page);
    pager->RemovePagingControls();
    pager->SetTexts(QStringLiteral("Go to"), QStringLiteral("In use"));   // no go-to label left to set
    pager->SetGoToMaxLength(3);
    EXPECT_FALSE(pager->HasPagingControls());
    EXPECT_EQ(pager->NextButton(), nullptr);
    EXPECT_EQ(pager->GoToEdit(), nullptr);
    // Controls are found by their id as decimal object name, so a null result means the page may
    // reuse that id.
    for (int id : {CRecordPager::kIdFirst, CRecordPager::kIdPrevious, CRecordPager::kIdNext,
                   CRecordPager::kIdLast, CRecordPager::kIdGoTo, CRecordPager::kIdGoToLabel})
        EXPECT_EQ(page.findChild<QWidget*>(QString::number(id)), nullptr) << id;

    pager->Reset();
    host.log.clear();
    pager->Tabs()->SelectTab(5);
    EXPECT_EQ(host.log, (std::vector<std::string>{"store 0", "load 5"}));
    EXPECT_EQ(pager->Current(), 5);
    // Works without the go-to box: record number 2 is index 1.
    EXPECT_TRUE(pager->GoToRecord(2));
    EXPECT_EQ(pager->Current(), 1);
    EXPECT_EQ(pager->InUseCheck()->text(), QStringLiteral("In use"));
}

} // namespace
