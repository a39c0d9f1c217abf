// A settings page declared as data and built by the generic form page:
// driven through its controls, the record it writes checked.
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "shell/PageRegistry.h"
#include "support/LanguageScope.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Edits made through a page's controls are checked against this record. The fixture publishes its
// own instance through g_pRecord, the page declarations fetch it with SampleRecord(), and
// StoreShown() writes the controls back while g_bMayStore is true. Two declarations share the rows
// of SampleRows() but lay them out differently, one fixture for each. The shown fields come first,
// so a two-byte snapshot covers just those.
struct SAMPLE_RECORD
{
    std::uint8_t on;
    std::uint8_t level;  // 1..9
    // No row is bound to these bytes. The fixture fills them with a pattern, so a store that ran
    // past the shown fields would be noticed.
    std::uint8_t notShown[2];
};

enum : int
{
    kOn = 5201,
    kLevel = 5202,
    kLevelSpin = 5203,
    kFirstFrame = 5210,
    // The columns page takes kSecondFrame + 1 (5212) for its third frame, so that value must stay
    // free here.
    kSecondFrame = 5211,
    kOk = 5220,
    kHelp = 5221,
};

// What the declaration reaches: the record, whether the page may store, and
// what its steps saw.
SAMPLE_RECORD* g_pRecord = nullptr;
// Read through the mayStore lambda when needed, not copied into the declaration, so a test can
// flip it after the page is built.
bool g_bMayStore = true;
int g_nSetUps = 0;

// The declarations are set up before any test runs, so they name this function instead of a
// pointer; each call returns what g_pRecord holds at that moment, null included.
SAMPLE_RECORD* SampleRecord() { return g_pRecord; }

// levelPlace is the zero-based index of the level row's frame in the page's frame list: 1 gives
// the second frame of kSample, 2 the third of kColumns. The switch names no place and lands in the
// first frame.
FormPageRows<SAMPLE_RECORD> SampleRows(int levelPlace)
{
    using R = SAMPLE_RECORD;
    return {
        FormRow(FormKind::Check, kOn, TextId::ToneOff, FormMember(&R::on)),
        FormRow(FormKind::Spin, kLevel, TextId::PhoneGateway, FormMember(&R::level))
            .SpinId(kLevelSpin).Range({.minimum = 1, .maximum = 9, .step = 1}).In(levelPlace),
    };
}

// snapshotBytes is 2 because on and level take one byte each; a new shown field in SAMPLE_RECORD
// needs a larger count.
const FORM_PAGE kSample = FormPageOf<SampleRecord, [] { return SampleRows(1); }>({
    .captionTextId = TextId::NavTemperatureProtection,
    .snapshotBytes = 2,
    .mayStore = [] { return g_bMayStore; },
    .needsRecord = true,
    .frames = [] {
        return std::vector<FORM_PAGE_FRAME>{{.id = kFirstFrame, .textId = TextId::NavTemperatureProtection},
                                            {.id = kSecondFrame, .text = u"Level", .row = 0, .column = 0}};
    },
    .buttons = {.okId = kOk, .helpId = kHelp},
    // The level is offered while the switch is on.
    .setUp = [](CFormPage& page) {
        // Runs after the controls are loaded, so isChecked() already reflects the record: with on
        // at 0 the level starts disabled.
        ++g_nSetUps;
        page.Form()->SetRowEnabled(kLevel, Form::Ctl<QCheckBox>(&page, kOn)->isChecked());
    },
    .onChange = [](CFormPage& page, int id) {
        // Only the switch decides whether the level is offered, so a change of the level itself is
        // passed over.
        if (id == kOn)
            page.Form()->SetRowEnabled(kLevel, Form::Ctl<QCheckBox>(&page, kOn)->isChecked());
    },
});

// The declaration's catalogue row: the page's one name.
const PAGE_DESCRIPTOR kSampleRows[] = {
    {"CSampleSettingsFrm", MakeFormPage<CFormPage, kSample>, u"temperature_protection.htm", 0, {}},
};

// The page is not made in SetUp() but by Show(), which lets a test change the globals first.
class FormPageTest : public ::testing::Test
{
protected:
    LanguageScope language;
    ScriptedPrompts prompts;
    SAMPLE_RECORD record{0, 4, {0xA5, 0x5A}};
    std::unique_ptr<CFormPage> page;

    void SetUp() override
    {
        g_pRecord = &record;
        g_bMayStore = true;
        g_nSetUps = 0;
    }
    // The page goes first, while g_pRecord still points at a live record. Column tests run this
    // too, although they never register the name.
    void TearDown() override
    {
        page.reset();
        CPageRegistry::Instance().Unregister("CSampleSettingsFrm");
        g_pRecord = nullptr;
        g_bMayStore = true;
    }
    // The page as its catalogue row makes it.
    void Show()
    {
        CPageRegistry::Instance().Register(kSampleRows);
        const PageFactory factory = CPageRegistry::Instance().FactoryFor("CSampleSettingsFrm");
        // A failed ASSERT leaves only Show(), not the test that called it.
        ASSERT_TRUE(static_cast<bool>(factory));
        page.reset(dynamic_cast<CFormPage*>(factory()));
        ASSERT_NE(page, nullptr);
        page->show();
        page->InitialUpdate();
    }
    QLineEdit* Level() { return Form::Ctl<QLineEdit>(page.get(), kLevel); }
    QCheckBox* On() { return Form::Ctl<QCheckBox>(page.get(), kOn); }
    // The level must be enabled first, since a disabled widget ignores keys; callers therefore
    // click the switch before this. Selecting all makes the typed digit replace the old one
    // instead of joining it.
    void TypeLevel(const QString& text)
    {
        Level()->setFocus();
        Level()->selectAll();
        QTest::keyClicks(Level(), text);
        QTest::keyClick(Level(), Qt::Key_Return);
    }
};

TEST_F(FormPageTest, TheDeclarationBuildsTheFramesRowsAndButtons)
{
    Show();
    EXPECT_EQ(page->objectName(), QStringLiteral("CSampleSettingsFrm"));
    EXPECT_EQ(page->PageClass(), "CSampleSettingsFrm");
    EXPECT_EQ(page->PageCaption(), CLangText::GetLangString(TextId::NavTemperatureProtection));
    auto* first = Form::Ctl<QGroupBox>(page.get(), kFirstFrame);
    auto* second = Form::Ctl<QGroupBox>(page.get(), kSecondFrame);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->title(), Form::Lang(TextId::NavTemperatureProtection));
    EXPECT_EQ(second->title(), QStringLiteral("Level"));
    // Each row sits in the frame of its place.
    EXPECT_TRUE(first->isAncestorOf(On()));
    EXPECT_TRUE(second->isAncestorOf(Level()));
    EXPECT_EQ(page->OkButton(), Form::Ctl<QPushButton>(page.get(), kOk));
    EXPECT_EQ(page->HelpButton(), Form::Ctl<QPushButton>(page.get(), kHelp));
    ASSERT_EQ(page->PageForms().size(), 1u);
    // Addresses are compared, so a form bound to a copy of the record would fail.
    EXPECT_EQ(page->PageForms()[0].record, static_cast<void*>(&record));
}

TEST_F(FormPageTest, ControlsShowTheRecordTheStepsRunAndAnEditIsStored)
{
    Show();
    EXPECT_EQ(g_nSetUps, 1);
    EXPECT_FALSE(On()->isChecked());
    EXPECT_EQ(Level()->text(), QStringLiteral("4"));
    EXPECT_FALSE(Level()->isEnabled()) << "the set-up step ran after loading";

    On()->click();
    EXPECT_TRUE(Level()->isEnabled()) << "the change step ran for the switch";
    TypeLevel(QStringLiteral("7"));
    page->StoreShown();
    EXPECT_EQ(record.on, 1);
    EXPECT_EQ(record.level, 7);
    EXPECT_EQ(record.notShown[0], 0xA5);
    EXPECT_EQ(record.notShown[1], 0x5A);
    EXPECT_EQ(g_nSetUps, 1) << "the set-up step runs once";
}

TEST_F(FormPageTest, NothingIsWrittenWhileThePageMayNotStore)
{
    Show();
    On()->click();
    TypeLevel(QStringLiteral("8"));
    // Cleared only after the edits: the first store leaves 0 and 4, yet the controls keep their
    // values, and the second store writes 1 and 8.
    g_bMayStore = false;
    page->StoreShown();
    EXPECT_EQ(record.on, 0);
    EXPECT_EQ(record.level, 4);
    g_bMayStore = true;
    page->StoreShown();
    EXPECT_EQ(record.on, 1);
    EXPECT_EQ(record.level, 8);
}

TEST_F(FormPageTest, TheSnapshotCoversTheDeclaredBytesOnly)
{
    Show();
    // Byte 2 lies outside the snapshot, while level is byte 1 and inside it. The record is changed
    // directly, without the controls.
    record.notShown[0] = 0;
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
    record.level = 5;
    EXPECT_TRUE(page->BlockChangedSinceSnapshot());
}

TEST_F(FormPageTest, WithoutARecordThePageBuildsNothing)
{
    // Must follow SetUp(), which sets the pointer, and precede Show(), which builds the page.
    g_pRecord = nullptr;
    Show();
    EXPECT_EQ(On(), nullptr);
    EXPECT_EQ(page->Form(), nullptr);
    EXPECT_TRUE(page->PageForms().empty());
    page->StoreShown();  // nothing to store, no crash
    EXPECT_EQ(g_nSetUps, 0);
}

// Frames in two columns, no stretch, Help made first beside the memory-only
// notice, and a step after each store.
int g_nAfterStores = 0;
// The field is unsigned, so -1 can't come from the record and means the step has not run.
int g_nOnSeenAfterStore = -1;

const FORM_PAGE kColumns = FormPageOf<SampleRecord, [] { return SampleRows(2); }>({
    .captionTextId = TextId::NavTemperatureProtection,
    .mayStore = [] { return g_bMayStore; },
    .frames = [] {
        // A and B share column 0 and therefore stack; C stands alone in column 1 and holds the
        // level.
        return std::vector<FORM_PAGE_FRAME>{{.id = kFirstFrame, .text = u"A", .column = 0},
                                            {.id = kSecondFrame, .text = u"B", .column = 0},
                                            {.id = kSecondFrame + 1, .text = u"C", .column = 1, .stretchAfter = true}};
    },
    .frameColumns = true,
    .buttons = {.okId = kOk, .helpId = kHelp, .helpFirst = true, .memoryOnlyNotice = true},
    .noStretch = true,
    .afterStore = [](CFormPage&) {
        ++g_nAfterStores;
        g_nOnSeenAfterStore = g_pRecord->on;
    },
});

class FormPageColumnsTest : public FormPageTest
{
protected:
    void SetUp() override
    {
        // The base publishes the record and must run before the page is made.
        FormPageTest::SetUp();
        g_nAfterStores = 0;
        g_nOnSeenAfterStore = -1;
        page = std::make_unique<CFormPage>(kColumns);
        // The fixed height is what the 400-pixel check in the layout test relies on; the events
        // processed below let the layout settle before positions are read.
        page->resize(600, 500);
        page->show();
        page->InitialUpdate();
        QApplication::processEvents();
    }
    // Widgets have different parents, so positions are mapped to the page to be comparable. A
    // missing id fails the test and gives an empty rectangle.
    QRect At(int id) const
    {
        auto* w = Form::Ctl<QWidget>(page.get(), id);
        EXPECT_NE(w, nullptr) << id;
        return w != nullptr ? QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()) : QRect();
    }
};

TEST_F(FormPageColumnsTest, FramesStackInTheirColumnsSideBySide)
{
    const QRect a = At(kFirstFrame);
    const QRect b = At(kSecondFrame);
    const QRect c = At(kSecondFrame + 1);
    EXPECT_EQ(a.left(), b.left());
    EXPECT_GT(b.top(), a.bottom()) << "B under A in the first column";
    EXPECT_GT(c.left(), a.right()) << "C in the second column";
    EXPECT_EQ(c.top(), a.top());
    // Without a page stretch the first column takes the height; the stretch
    // under C keeps it at its own height.
    EXPECT_GT(b.bottom(), 400);
    EXPECT_EQ(c.height(), Form::Ctl<QWidget>(page.get(), kSecondFrame + 1)->sizeHint().height());
    EXPECT_TRUE(Form::Ctl<QWidget>(page.get(), kSecondFrame + 1)->isAncestorOf(Level()));
}

TEST_F(FormPageColumnsTest, HelpIsMadeFirstPlacedLastAfterTheNotice)
{
    QPushButton* ok = page->OkButton();
    QPushButton* help = page->HelpButton();
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(help, nullptr);
    const QObjectList& made = page->children();
    // QObject lists children in the order they were added, so the index tells creation order,
    // independent of the placing checked below.
    EXPECT_LT(made.indexOf(help), made.indexOf(ok));
    auto* notice = page->findChild<QLabel*>(QString::fromLatin1(PageHelpers::kMemoryOnlyNoticeName));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(page.get()));
    EXPECT_LT(At(kOk).left(), At(kHelp).left());
    EXPECT_LT(notice->mapTo(page.get(), QPoint(0, 0)).x(), At(kOk).left());
    EXPECT_EQ(At(kOk).top(), At(kHelp).top());
}

TEST_F(FormPageColumnsTest, TheStepAfterStoringRunsOnlyWhenTheRecordWasWritten)
{
    On()->click();
    g_bMayStore = false;
    page->StoreShown();
    EXPECT_EQ(g_nAfterStores, 0);
    EXPECT_EQ(record.on, 0);
    g_bMayStore = true;
    page->StoreShown();
    EXPECT_EQ(g_nAfterStores, 1);
    EXPECT_EQ(g_nOnSeenAfterStore, 1) << "it runs after the form was written";
}

} // namespace
