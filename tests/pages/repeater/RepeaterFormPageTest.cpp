// The repeater form pages (accessory, dial plan, fan) store only what the
// user changed: a visit without an edit leaves the document and its modified
// flag alone, and an edit writes its own key and no other, even when the
// document changed behind the page.
#include "pages/base/FormHelpers.h"
#include "pages/repeater/AccySetting.h"
#include "pages/repeater/DialPlan.h"
#include "pages/repeater/FanCtrl.h"
#include "pages/repeater/RepeaterFormPageBase.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <functional>

namespace {

// Checks that the repeater form pages write a key when the user changed it and otherwise leave the
// document alone. The document is turned into lines of text before and after a step, and the two
// lists are compared. A table holds the edits, each with a change of other keys made behind the
// page, and every edit runs with and without that change. The last test tries CopyChangedRows on a
// small record, without a page or a document.
constexpr int kFanNode = 4;
constexpr int kDialPlanNode = 6;
constexpr int kAccyNode = 7;

// The repeater document as lines of text.
QStringList DocumentLines()
{
    const int length = GetIniTextLength(g_pRepeaterIni);
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    WriteIniToBuffer(g_pRepeaterIni, text.data(), static_cast<int>(text.size()));
    return QString::fromStdU16String(text).split(QLatin1Char('\n'));
}

// The lines of after that differ from the same line of before (a line added
// or removed counts as a difference).
QStringList ChangedLines(const QStringList& before, const QStringList& after)
{
    // Lines are compared by position, so an inserted line shifts the ones after it and they count
    // as well.
    QStringList changed;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString a = i < before.size() ? before[i] : QString();
        const QString b = i < after.size() ? after[i] : QString();
        if (a != b)
            changed << b.trimmed();
    }
    return changed;
}

// setText does not raise editingFinished, so the signal that ends a user's edit is sent by hand.
void Enter(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->editingFinished();
}

// Selects the list's next entry (wrapping).
void NextEntry(QComboBox* combo)
{
    // The list must not be empty, as the remainder is taken by its count; with a single entry the
    // choice would not change.
    combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
}

// written may be null: then the test checks that exactly one line changed, not what it says.
// behind must leave alone the key that edit writes, or the comparison would prove nothing.
struct PAGE_EDIT_CASE
{
    const char* name;
    int node;
    // What the user does on the page.
    std::function<void(QWidget*)> edit;
    // The key line the edit writes, as it reads afterwards.
    const char* written;
    // A change of another key of the same section made behind the page.
    std::function<void()> behind;
};

// The written text is the stored form, which can differ from the typed one: a gain typed as 0 is
// stored as 42 and an swr typed as 4.5 as 45.
const PAGE_EDIT_CASE kCases[] = {
    {"accessory gain", kAccyNode,
     [](QWidget* page) { Enter(Form::Ctl<QLineEdit>(page, CAccySetting::kIdMicGain), "0"); }, "accy_micgain=42",
     [] {
         REPEATER_ACCY_DATA a{};
         // The current settings are read first, so that writing the record back changes the two
         // fields set here and keeps the rest.
         g_RepeaterData.GetAccessorySettings(a);
         a.accy_dst_dmrid = 4660;
         a.accy_speakergain = 10;
         g_RepeaterData.SetAccessorySettings(a);
     }},
    {"accessory mode", kAccyNode, [](QWidget* page) { NextEntry(Form::Ctl<QComboBox>(page, CAccySetting::kIdMode)); },
     "accy_mode=1",
     [] {
         REPEATER_ACCY_DATA a{};
         g_RepeaterData.GetAccessorySettings(a);
         a.ts0_audio_src = 1;
         g_RepeaterData.SetAccessorySettings(a);
     }},
    {"dial plan port", kDialPlanNode,
     [](QWidget* page) { Enter(Form::Ctl<QLineEdit>(page, CDialPlan::kIdTs1Port), "5070"); }, "ts1_gateway_port=5070",
     [] {
         REPEATER_DIALPLAN_DATA p{};
         g_RepeaterData.GetDialPlan(p);
         p.ts0_gateway_port = 6000;
         p.sip_num_max = 777;
         g_RepeaterData.SetDialPlan(p);
     }},
    {"dial plan slot switch", kDialPlanNode,
     [](QWidget* page) { Form::Ctl<QCheckBox>(page, CDialPlan::kIdTs0Sip)->click(); }, nullptr,
     [] {
         REPEATER_DIALPLAN_DATA p{};
         g_RepeaterData.GetDialPlan(p);
         p.dial_prefix = 12;
         g_RepeaterData.SetDialPlan(p);
     }},
    {"fan mode", kFanNode, [](QWidget* page) { NextEntry(Form::Ctl<QComboBox>(page, CFanCtrl::kIdFanMode)); }, nullptr,
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         f.swr = 55;
         g_RepeaterData.SetFanSettings(f);
     }},
    {"fan swr", kFanNode,
     [](QWidget* page) {
         auto* swr = Form::Ctl<QLineEdit>(page, CFanCtrl::kIdSwr);
         swr->setText("4.5");
         emit swr->editingFinished();
     },
     "swr=45",
     [] {
         REPEATER_FAN_DATA f{};
         g_RepeaterData.GetFanSettings(&f.fantemp, &f.fantempstop, &f.powamp, &f.swr, &f.fanmode);
         f.fanmode = 0;
         g_RepeaterData.SetFanSettings(f);
     }},
};

class RepeaterFormPageTest : public RepeaterPageTest
{
protected:
    // Opens the page of node on a new default document.
    CRepeaterFormPageBase* Open(int node)
    {
        // The pages are closed before the document is freed, because leaving a page can still
        // store into it.
        RepeaterPages()->CloseAllRepeaterPages();
        FreeRepeaterDocument();
        g_pRepeaterIni = ParseIniText(u"", u"");
        MakeChannels({REPEATER_CHANNEL_DIGITAL});
        // Cleared after the channel is made and before the page opens, so a write done by opening
        // the page would be seen.
        g_pRepeaterIni->modified = 0;
        m_Frame->show();
        auto* page = OpenNode<CRepeaterFormPageBase>(node);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
};

} // namespace

TEST_F(RepeaterFormPageTest, VisitWithoutAnEditWritesNothing)
{
    for (int node : {kFanNode, kDialPlanNode, kAccyNode}) {
        SCOPED_TRACE(node);
        CRepeaterFormPageBase* page = Open(node);
        ASSERT_NE(page, nullptr);
        const QStringList opened = DocumentLines();
        // The routes to a store are tried in turn, then one again after a reload: reloaded values
        // must not count as edits.
        EXPECT_TRUE(page->StoreRepeaterPage());
        page->StoreControls();
        EXPECT_TRUE(RepeaterPages()->CommitActiveRepeaterPage());
        page->ReloadRepeaterPage();
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(ChangedLines(opened, DocumentLines()), QStringList());
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
    }
}

TEST_F(RepeaterFormPageTest, AnEditWritesItsOwnKeyAndNoOther)
{
    for (bool changedBehind : {false, true}) {
        for (const PAGE_EDIT_CASE& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (changedBehind ? ", document changed behind the page" : ""));
            CRepeaterFormPageBase* page = Open(c.node);
            ASSERT_NE(page, nullptr);
            if (changedBehind)
                c.behind();
            // Taken after the change behind the page, so that change is not counted. If the page
            // wrote its older copy of the whole section, it would undo the change and a second
            // line would differ.
            const QStringList before = DocumentLines();
            c.edit(page);
            EXPECT_TRUE(page->StoreRepeaterPage());
            const QStringList changed = ChangedLines(before, DocumentLines());
            ASSERT_EQ(changed.size(), 1) << changed.join(QLatin1Char('|')).toStdString();
            if (c.written != nullptr)
                EXPECT_EQ(changed[0], QString::fromLatin1(c.written));
            // A second store without another edit writes nothing more.
            const QStringList stored = DocumentLines();
            g_pRepeaterIni->modified = 0;
            EXPECT_TRUE(page->StoreRepeaterPage());
            EXPECT_EQ(ChangedLines(stored, DocumentLines()), QStringList());
            EXPECT_EQ(g_pRepeaterIni->modified, 0);
        }
    }
}

namespace {

// The fields differ in how the form treats them: number is stored, shownOnly has a read-only row,
// untouched has no row, and text has both a storable and a read-only row.
struct SMALL_DATA
{
    std::uint32_t number = 0;
    std::uint32_t shownOnly = 0;
    std::uint32_t untouched = 0;
    QString text;
};

} // namespace

TEST(RepeaterFormRowsTest, OnlyTheStorableRowsThatDifferAreCopied)
{
    using S = SMALL_DATA;
    CPageForm<S> form({
        FormRow(FormKind::Number, 1, 0, FormMember(&S::number)),
        FormRow(FormKind::Number, 2, 0, FormMember(&S::shownOnly)).ReadOnly(),
        FormRow(FormKind::Edit, 3, 0,
                FormTextGetSet<S>([](const S& s) { return s.text; }, [](S& s, const QString& t) { s.text = t; })),
        FormRow(FormKind::ReadOnly, 4, 0, FormTextGetSet<S>([](const S& s) { return s.text; })),
    });
    const S base{1, 2, 3, QStringLiteral("a")};
    struct Case
    {
        S record;
        int changed;
        S target;  // the target {9, 9, 9, "z"} afterwards
    };
    // {5, 2, 3, "a"} differs from base in number alone, so one row counts and the target gets 5
    // while its other fields keep 9, 9 and "z". Text "b" counts once, although two rows read it,
    // since the second is read-only.
    const Case cases[] = {
        {base, 0, {9, 9, 9, "z"}},
        {{5, 2, 3, "a"}, 1, {5, 9, 9, "z"}},
        {{1, 7, 8, "a"}, 0, {9, 9, 9, "z"}},  // read-only and unbound fields never count
        {{1, 2, 3, "b"}, 1, {9, 9, 9, "b"}},
        {{6, 7, 3, "c"}, 2, {6, 9, 9, "c"}},
    };
    for (const Case& c : cases) {
        // Without a target the call just counts; the second call must give the same count and copy
        // as well.
        EXPECT_EQ(CRepeaterFormPageBase::CopyChangedRows(form, &c.record, &base, nullptr), c.changed);
        S target{9, 9, 9, QStringLiteral("z")};
        EXPECT_EQ(CRepeaterFormPageBase::CopyChangedRows(form, &c.record, &base, &target), c.changed);
        EXPECT_EQ(target.number, c.target.number);
        EXPECT_EQ(target.shownOnly, c.target.shownOnly);
        EXPECT_EQ(target.untouched, c.target.untouched);
        EXPECT_EQ(target.text, c.target.text);
    }
}
