// The other-emergency page over the head of the man-down record: the hidden
// switch and the third time kept through show and store, the range checks,
// the snapshot of the whole block, and the lone-worker page on the same
// bytes: each page shows what the other stored when it is activated again.
#include "pages/channels/EditorFixture.h"

#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/signalling/EmerOtherFrm.h"
#include "shell/MainFrame.h"
#include "support/ModelSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include <memory>

using namespace channel_test;
using namespace editor_test;

namespace {

using F = CEmerOtherFrm;
using M = MAN_DOWN_DATA;

class EmerOtherTest : public ::testing::Test
{
protected:
    ConfigGlobalsGuard globals;
    AppDirScope app;
    ConfigScope config;
    std::unique_ptr<F> page;
    std::unique_ptr<CGenLoneWorkFrm> lone;

    void SetUp() override
    {
        g_bConfigModified = false;
        g_MainFrameClosing = false;
        g_nSignalRegion = 4;
    }
    void TearDown() override
    {
        lone.reset();
        page.reset();
    }

    M& Block() { return g_pMachineData->m_ManDown; }
    F& Open()
    {
        page = std::make_unique<F>();
        page->InitialUpdate();
        page->show();
        return *page;
    }
    CGenLoneWorkFrm& OpenLoneWorker()
    {
        lone = std::make_unique<CGenLoneWorkFrm>();
        lone->InitialUpdate();
        lone->show();
        return *lone;
    }
    static QLineEdit* Box(QWidget* on, int id) { return Form::Ctl<QLineEdit>(on, id); }
    static void Enter(QWidget* on, int id, const QString& text)
    {
        Box(on, id)->setText(text);
        emit Box(on, id)->editingFinished();
    }
};

TEST_F(EmerOtherTest, HiddenFieldsAreShownAndStoredBackUnchanged)
{
    Block().loneWorkerEnabled = 1;
    Block().loneWorkerTime3Seconds = 77;
    Open();
    auto* on = Form::Ctl<QCheckBox>(page.get(), F::kIdOn);
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->isVisibleTo(page.get()));
    EXPECT_TRUE(on->isChecked());
    EXPECT_FALSE(Box(page.get(), F::kIdSecondsB)->isVisibleTo(page.get()));
    EXPECT_EQ(Box(page.get(), F::kIdSecondsB)->text(), "77");
    EXPECT_TRUE(Box(page.get(), F::kIdMinutes)->isVisibleTo(page.get()));
    page->PageDeactivated();
    EXPECT_EQ(Block().loneWorkerEnabled, 1);
    EXPECT_EQ(Block().loneWorkerTime3Seconds, 77);

    // In the 5-tone set the third time is shown.
    g_nSignalRegion = 2;
    Open();
    EXPECT_TRUE(Box(page.get(), F::kIdSecondsB)->isVisibleTo(page.get()));
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::EmerOtherCaption));
}

TEST_F(EmerOtherTest, RangesOfTheMinutesAndTheSeconds)
{
    g_nSignalRegion = 2;
    Open();
    struct Case
    {
        int id;
        QString typed;
        QString shown;
        std::uint8_t M::*field;
        int stored;
    };
    const Case cases[] = {
        {F::kIdMinutes, "0", "1", &M::loneWorkerResponseMinutes, 1},
        {F::kIdMinutes, "255", "255", &M::loneWorkerResponseMinutes, 255},
        {F::kIdSecondsA, "0", "0", &M::loneWorkerReminderSeconds, 0},
        {F::kIdSecondsB, "0", "0", &M::loneWorkerTime3Seconds, 0},
        {F::kIdSecondsA, "300", "255", &M::loneWorkerReminderSeconds, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.typed.toStdString());
        Enter(page.get(), c.id, c.typed);
        EXPECT_EQ(Box(page.get(), c.id)->text(), c.shown);
        page->PageDeactivated();
        EXPECT_EQ(Block().*c.field, c.stored);
    }
    auto* flag1 = Form::Ctl<QCheckBox>(page.get(), F::kIdFlag1);
    const bool before = flag1->isChecked();
    flag1->click();
    page->PageDeactivated();
    EXPECT_EQ(Block().loneWorkerFlag1, before ? 0 : 1);
}

TEST_F(EmerOtherTest, TheSnapshotCoversTheWholeBlock)
{
    Open();
    page->PageDeactivated();
    page->PageClosing();
    EXPECT_FALSE(g_bConfigModified);

    // A man-down field changed elsewhere while the page is open counts too.
    Open();
    Block().manDownTime1Seconds = 200;
    page->PageClosing();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(EmerOtherTest, EachPageShowsTheOthersValuesWhenActivated)
{
    Block().loneWorkerFlag2 = 1;
    Open();
    OpenLoneWorker();

    // Edited here, left, then the lone-worker page is activated.
    page->PageActivated();
    Enter(page.get(), F::kIdMinutes, "20");
    Enter(page.get(), F::kIdSecondsA, "33");
    page->PageDeactivated();
    lone->PageActivated();
    EXPECT_EQ(Box(lone.get(), CGenLoneWorkFrm::kIdResponse)->text(), "20");
    EXPECT_EQ(Box(lone.get(), CGenLoneWorkFrm::kIdReminder)->text(), "33");

    // Edited on the lone-worker page, left, then this page is activated and
    // left again: the latest values stay.
    Enter(lone.get(), CGenLoneWorkFrm::kIdResponse, "45");
    Form::Ctl<QCheckBox>(lone.get(), CGenLoneWorkFrm::kIdFlag1)->setChecked(false);
    lone->PageDeactivated();
    EXPECT_EQ(Block().loneWorkerResponseMinutes, 45);
    page->PageActivated();
    EXPECT_EQ(Box(page.get(), F::kIdMinutes)->text(), "45");
    EXPECT_FALSE(Form::Ctl<QCheckBox>(page.get(), F::kIdFlag1)->isChecked());
    page->PageDeactivated();
    EXPECT_EQ(Block().loneWorkerResponseMinutes, 45);
    EXPECT_EQ(Block().loneWorkerReminderSeconds, 33);
    EXPECT_EQ(Block().loneWorkerFlag1, 0);
}

} // namespace
