// The value sweep: every value each form control of every offered page can
// hold goes through the control, the store, a save and a load, and a second
// look. Where the probe (EveryControlShowsWhatItWillStore) compares what the
// controls show for the values a file happens to hold, the sweep makes each
// value itself:
//  - each step sets every shown, enabled form row of the page to its next
//    value through its control: a list or tone list its next entry (a long
//    list a sample, its first and last entries always), a number box the
//    maximum and the minimum of its range, typed, a check box ticked and
//    cleared, a radio group each button, a text box its longest text of the
//    characters it takes. A row a rule keeps disabled keeps its values for a
//    later step; a row without values left goes round them again, so that
//    a master box goes on switching the rows it enables;
//  - the page stores (deactivated, closed): every row, hidden ones too,
//    shows what its record holds (the probe's row check);
//  - the configuration is saved and the file loaded: every row's field holds
//    what its control showed, and the page opened again shows it so;
//  - that second look changes no byte of the file and sets no modified
//    flag: a value the control offers that a load or a look corrects, a
//    field, shown, hidden or without a control, that a store with nothing
//    edited writes otherwise (the changed bytes are named by the rows that
//    show them), all show here.
// Each configuration of the visit matrix runs on its file of random records
// drawn field by field (every field, hidden ones too, holding a value of its
// own), its offered pages split into shards that run as tests of their own.
// PAGE_SWEEP_ENTRIES sets how many entries of a long list a page sweeps
// (kSweptEntries unless set); PAGE_SWEEP_PAGE sweeps only the pages whose
// name holds it.
#include "PageProbe.h"

#include "model/SavedFileFixtures.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/PageLooks.h"
#include "support/ScriptedPrompts.h"
#include "support/TreeNodeDiff.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <sstream>

namespace {

using namespace page_probe;

// The shards each configuration's pages are split into.
constexpr int kSweepShards = 4;

// How many entries of a list a page sweeps: every entry of a list up to
// this long, else this many spread over it, the first and the last among
// them.
constexpr int kSweptEntries = 24;

int SweptEntries()
{
    const char* text = std::getenv("PAGE_SWEEP_ENTRIES");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n >= 2 ? n : kSweptEntries;
}

// A box whose text reaches the record only when typed again into its
// confirmation box beside it (a form row of its own it is not): the sweep
// types the same text there.
struct CONFIRMED_BY_DATA
{
    const char* pageClass;
    int boxId;
    int confirmId;
};
const CONFIRMED_BY_DATA kConfirmedBy[] = {
    {"CGenPasswordFrm", 1028, 1033},
    {"CGenPasswordFrm", 1035, 1036},
    {"CGenPasswordFrm", 1038, 1039},
    {"CGenPasswordFrm", 1041, 1042},
};

// A text the file keeps only while its switch is on: with the switch off the
// writer leaves the text's bytes 0xFF, which a load reads as an empty text.
struct TEXT_WHILE_ON_DATA
{
    const char* pageClass;
    int textId;
    int switchId;
    const char* why;
};
const TEXT_WHILE_ON_DATA kTextWhileOn[] = {
    {"CGenPasswordFrm", 1028, 1114, "a password that is off is written as 0xFF bytes"},
    {"CGenPasswordFrm", 1035, 1034, "a password that is off is written as 0xFF bytes"},
    {"CGenPasswordFrm", 1038, 1037, "a password that is off is written as 0xFF bytes"},
    {"CGenPasswordFrm", 1041, 1040, "a password that is off is written as 0xFF bytes"},
};

// A value the page stores as it shows it and the writer of the file turns
// into another: after a save and a load the record holds `after`.
struct SAVE_REPAIR_DATA
{
    const char* pageClass;
    int rowId;
    std::int64_t shown;  // what a store of the control writes
    std::int64_t after;  // what the record holds after a save and a load
    const char* why;
};
const SAVE_REPAIR_DATA kSaveRepairs[] = {
    {"CGenVoxFrm", 1019, -1, 0,
     "a VOX level of 0 (no entry shown) is written as 1: the list shows level 1 after the load"},
};

struct SWEEP_PARAM
{
    VisitParam visit;
    int shard = 0;
};

void PrintTo(const SWEEP_PARAM& param, std::ostream* out)
{
    *out << saved_file_fixtures::CaseName(param.visit.configuration) << " " << DataSetName(param.visit.dataSet)
         << " shard " << param.shard;
}

std::string SweepParamName(const ::testing::TestParamInfo<SWEEP_PARAM>& info)
{
    return saved_file_fixtures::CaseName(info.param.visit.configuration) + "_"
           + DataSetName(info.param.visit.dataSet) + "_" + std::to_string(info.param.shard);
}

std::vector<SWEEP_PARAM> SweepParams()
{
    std::vector<SWEEP_PARAM> params;
    for (const VisitParam& visit : VisitParams()) {
        // The matrix's configurations, each on its file of random records
        // (under the sanitizers the matrix's sample).
        if (visit.dataSet != DataSet::Random)
            continue;
        for (int shard = 0; shard < kSweepShards; ++shard)
            params.push_back({visit, shard});
    }
    return params;
}

// Whether a page stores now: not a page whose table the selection does not
// save, nor a trunking page while the selection has no trunking tables, nor
// a declared page whose declaration says it may not store now.
bool StoresNow(CPageBase& page)
{
    const auto* memoryOnly = page.findChild<QWidget*>(QString::fromLatin1(PageHelpers::kMemoryOnlyNoticeName));
    const auto* declared = dynamic_cast<const CFormPage*>(&page);
    return !(memoryOnly != nullptr && memoryOnly->isVisibleTo(&page))
           && !(dynamic_cast<CPdtPageBase*>(&page) != nullptr && !CPdtPageBase::HasTrunkingTables())
           && !(declared != nullptr && !declared->MayStoreNow());
}

std::vector<IFormPage::Bound> FormsOf(QWidget& root)
{
    auto* forms = dynamic_cast<IFormPage*>(&root);
    return forms != nullptr ? forms->PageForms() : std::vector<IFormPage::Bound>{};
}

// Whether a row is one the sweep sets: a stored row with a control.
bool Settable(const FORM_FIELD_DATA& row, const QWidget* control)
{
    if (control == nullptr || row.readOnly || row.kind == FormKind::ReadOnly || row.kind == FormKind::Address)
        return false;
    return row.bind.IsText() ? row.bind.getText && row.bind.setText : row.bind.get && row.bind.set;
}

// The entries of a list other than its kept entry, by row.
std::vector<int> OfferedEntries(const QComboBox* combo)
{
    std::vector<int> entries;
    const int kept = KeptEntryRow(combo);
    for (int i = 0; i < combo->count(); ++i)
        if (i != kept && !IsKeptEntryText(combo->itemText(i)))
            entries.push_back(i);
    return entries;
}

// The entries of a list the sweep takes: every one, or for a long list
// SweptEntries() spread over it, the first and the last among them.
std::vector<int> SweptOf(const std::vector<int>& entries)
{
    const int most = SweptEntries();
    if (static_cast<int>(entries.size()) <= most)
        return entries;
    std::vector<int> taken;
    for (int j = 0; j < most; ++j) {
        const std::size_t at = static_cast<std::size_t>(
            (static_cast<long long>(j) * static_cast<long long>(entries.size() - 1)) / (most - 1));
        if (taken.empty() || taken.back() != entries[at])
            taken.push_back(entries[at]);
    }
    return taken;
}

// The longest text a text row takes, of the characters it allows; `salt`
// makes texts of different rows differ.
QString LongestText(const FORM_FIELD_DATA& row, int salt)
{
    const std::u16string chars = row.allowed.empty() ? std::u16string(u"SweptZ0123456789") : row.allowed;
    const int length = row.maxLength > 0 ? row.maxLength : 8;
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(chars[static_cast<std::size_t>(i + salt) % chars.size()]);
    return text;
}

// What a control shows, without the place of a list's entry (a list whose
// entries come from other records may hold the same entry elsewhere).
std::string ShownWithoutPlace(const std::string& text)
{
    const std::size_t at = text.rfind(" (index ");
    return at == std::string::npos ? text : text.substr(0, at);
}

// The values of one row the sweep sets, each an index into what the row
// offers (a list's entries by row, a radio group's buttons, a number's
// maximum (0) and minimum (1), a check box ticked (0) and cleared (1), a
// text box's longest text (0)).
int ValueCount(const FORM_FIELD_DATA& row, QWidget* control)
{
    switch (row.kind) {
    case FormKind::Check:
        return qobject_cast<QCheckBox*>(control) != nullptr ? 2 : 0;
    case FormKind::RadioGroup:
        return static_cast<int>(control->findChildren<QRadioButton*>().size());
    case FormKind::List:
    case FormKind::Tone: {
        auto* combo = qobject_cast<QComboBox*>(control);
        return combo != nullptr ? static_cast<int>(SweptOf(OfferedEntries(combo)).size()) : 0;
    }
    case FormKind::Number:
    case FormKind::Spin: {
        auto* edit = qobject_cast<QLineEdit*>(control);
        return edit != nullptr && !edit->isReadOnly() && row.number.maximum > row.number.minimum && !row.bind.IsText()
                   ? 2
                   : 0;
    }
    case FormKind::Edit: {
        auto* edit = qobject_cast<QLineEdit*>(control);
        return edit != nullptr && !edit->isReadOnly() ? 1 : 0;
    }
    case FormKind::ReadOnly:
    case FormKind::Address:
        return 0;
    }
    return 0;
}

// Types a text into a box as a user does and leaves it with Enter.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Sets a row's control to its value `index` as a user does; a description
// of what was set, empty when the row takes no such value now.
std::string SetValue(const FORM_FIELD_DATA& row, QWidget* control, int index, int salt)
{
    switch (row.kind) {
    case FormKind::Check: {
        auto* box = qobject_cast<QCheckBox*>(control);
        const bool want = index == 0;
        if (box->isChecked() != want) {
            // On the box and its text: a wide check box takes no click on
            // the blank beyond them.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, area.isValid() ? area.center() : QPoint());
        }
        if (box->isChecked() != want)
            return {};
        return want ? "ticked" : "cleared";
    }
    case FormKind::RadioGroup: {
        const auto buttons = control->findChildren<QRadioButton*>();
        if (index >= buttons.size())
            return {};
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        return "button " + std::to_string(index);
    }
    case FormKind::List:
    case FormKind::Tone: {
        auto* combo = qobject_cast<QComboBox*>(control);
        const std::vector<int> entries = SweptOf(OfferedEntries(combo));
        if (index >= static_cast<int>(entries.size()))
            return {};
        const int entry = entries[static_cast<std::size_t>(index)];
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
        return "entry " + std::to_string(entry) + " \"" + combo->itemText(entry).toStdString() + "\"";
    }
    case FormKind::Number:
    case FormKind::Spin: {
        const double limit = index == 0 ? row.number.maximum : row.number.minimum;
        const QString text = QString::number(limit, 'f', row.number.decimals);
        TypeInto(qobject_cast<QLineEdit*>(control), text);
        return (index == 0 ? "its maximum \"" : "its minimum \"") + text.toStdString() + "\"";
    }
    case FormKind::Edit: {
        const QString text = LongestText(row, salt);
        TypeInto(qobject_cast<QLineEdit*>(control), text);
        return "its longest text \"" + text.toStdString() + "\"";
    }
    case FormKind::ReadOnly:
    case FormKind::Address:
        break;
    }
    return {};
}

// The values a row has still to take: a row keeps each value until a step
// finds it shown and enabled; one that has taken them all goes round again.
struct ROW_QUEUE
{
    std::deque<int> left;  // values not yet taken
    int count = 0;         // the values it offered when first seen
    int next = 0;          // the next value once all were taken
    bool done = false;     // every value taken once
    int id = 0;            // the row's control id
};

// What a byte of a form's record is to the page: a shown or a hidden row's
// field (by row id), or no row's.
std::string ByteOwner(CPageFormBase& form, const void* record, std::size_t offset, const QWidget* root)
{
    std::vector<std::uint8_t> copy(static_cast<const std::uint8_t*>(record),
                                   static_cast<const std::uint8_t*>(record) + form.RecordSize());
    for (const FORM_FIELD_DATA& row : form.Rows()) {
        if (row.bind.IsText() ? !row.bind.getText || !row.bind.setText : !row.bind.get || !row.bind.set)
            continue;
        std::vector<std::uint8_t> trial = copy;
        if (row.bind.IsText()) {
            row.bind.setText(trial.data(), row.bind.getText(trial.data()) + QStringLiteral("#"));
        } else {
            row.bind.set(trial.data(), ~row.bind.get(trial.data()));
        }
        if (trial[offset] != copy[offset]) {
            const QWidget* control = form.Control(row.id);
            const bool shown = control != nullptr && control->isVisibleTo(root);
            return std::string(shown ? "shown" : control != nullptr ? "hidden" : "uncontrolled") + " row "
                   + std::to_string(row.id);
        }
    }
    return "no row's field";
}

class PageValueSweepTest : public ::testing::TestWithParam<SWEEP_PARAM>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"pagesweep"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;
    ListModeScope listModes;
    std::string configuration;

    void SetUp() override
    {
        configuration = saved_file_fixtures::CaseName(GetParam().visit.configuration);
        // The sweep answers whatever a page asks as a box closed without a
        // choice; a refusal is a box with OK.
        prompts.DismissUnscripted();
    }

    bool Prepare() { return PrepareCase(GetParam().visit, data, true); }

    // The pages the menu offers, of the shard (PAGE_SWEEP_PAGE: of those,
    // the pages whose name holds it).
    std::vector<PAGE_OPENING_DATA> ShardPages()
    {
        const std::vector<PAGE_OPENING_DATA> all = page_looks::MenuOpenings();
        std::vector<PAGE_OPENING_DATA> pages;
        const char* only = std::getenv("PAGE_SWEEP_PAGE");
        for (std::size_t i = 0; i < all.size(); ++i)
            if (static_cast<int>(i % kSweepShards) == GetParam().shard
                && (only == nullptr || all[i].Name().find(only) != std::string::npos))
                pages.push_back(all[i]);
        return pages;
    }

    std::unique_ptr<CPageBase> Open(const PageFactory& factory) { return OpenPage(factory); }
    static void Close(std::unique_ptr<CPageBase>& page) { ClosePage(page); }
    // Loads a saved file as the configuration; false when it does not load.
    bool LoadSaved(const std::vector<std::uint8_t>& bytes) { return LoadSavedAs(data, bytes); }

    struct SWEEP_FIGURES
    {
        int pages = 0;
        int steps = 0;
        int values = 0;  // values set through a control
        int rows = 0;    // rows compared after a save and a load
        int unlisted = 0;  // fields given a value no list offers
    };

    // Sweeps one page; answers whether it went on to the end (a failure that
    // leaves the configuration unknown ends it).
    void SweepPage(const PAGE_OPENING_DATA& opening, SWEEP_FIGURES& figures)
    {
        const PageFactory factory = FactoryOf(opening);
        const std::string name = opening.Name();
        // The queues of values by (form, row); made at the first step.
        std::map<std::pair<std::size_t, std::size_t>, ROW_QUEUE> queues;
        bool first = true;
        int step = 0;
        int limit = 0;
        int failingSteps = 0;
        int partsBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        // A first look, as the matrix makes it: what the page repairs is
        // repaired before the sweep begins.
        VisitPage(factory, false);
        for (;; ++step) {
            std::unique_ptr<CPageBase> page = Open(factory);
            if (!page) {
                ADD_FAILURE() << name << ": the factory made no page";
                return;
            }
            std::vector<IFormPage::Bound> bounds = FormsOf(*page);
            if (bounds.empty() || !StoresNow(*page)) {
                Close(page);
                return;
            }
            if (first) {
                first = false;
                int most = 0;
                for (std::size_t f = 0; f < bounds.size(); ++f) {
                    if (bounds[f].record == nullptr)
                        continue;
                    CPageFormBase& form = *bounds[f].form;
                    for (std::size_t r = 0; r < form.Rows().size(); ++r) {
                        const FORM_FIELD_DATA& row = form.Rows()[r];
                        QWidget* control = form.Control(row.id);
                        if (!Settable(row, control))
                            continue;
                        ROW_QUEUE q;
                        q.id = row.id;
                        q.count = ValueCount(row, control);
                        for (int v = 0; v < q.count; ++v)
                            q.left.push_back(v);
                        most = std::max(most, q.count);
                        if (q.count > 0)
                            queues[{f, r}] = std::move(q);
                    }
                }
                if (queues.empty()) {
                    Close(page);
                    return;
                }
                // A row a master keeps disabled every other step takes its
                // values in twice the steps; a little more for a master of
                // three choices.
                limit = 2 * most + 2;
                ++figures.pages;
            }
            // Every shown, enabled row takes its next value.
            std::vector<std::string> set;
            for (std::size_t f = 0; f < bounds.size(); ++f) {
                if (bounds[f].record == nullptr)
                    continue;
                CPageFormBase& form = *bounds[f].form;
                for (std::size_t r = 0; r < form.Rows().size(); ++r) {
                    auto q = queues.find({f, r});
                    if (q == queues.end())
                        continue;
                    const FORM_FIELD_DATA& row = form.Rows()[r];
                    QWidget* control = form.Control(row.id);
                    if (control == nullptr || !control->isVisibleTo(page.get()) || !control->isEnabled())
                        continue;
                    ROW_QUEUE& queue = q->second;
                    const int value = !queue.left.empty() ? queue.left.front() : queue.next % queue.count;
                    const std::string what = SetValue(row, control, value, static_cast<int>(r + 7 * step));
                    for (const CONFIRMED_BY_DATA& c : kConfirmedBy)
                        if (opening.pageClass == c.pageClass && row.id == c.boxId && !what.empty()) {
                            auto* box = qobject_cast<QLineEdit*>(control);
                            auto* confirm = page->findChild<QLineEdit*>(QString::number(c.confirmId));
                            if (confirm == nullptr) {
                                ADD_FAILURE() << name << ": no confirmation box " << c.confirmId;
                            } else if (box != nullptr) {
                                TypeInto(confirm, box->text());
                            }
                        }
                    if (!queue.left.empty())
                        queue.left.pop_front();
                    else
                        ++queue.next;
                    if (queue.left.empty())
                        queue.done = true;
                    if (what.empty())
                        continue;
                    ++figures.values;
                    set.push_back("row " + std::to_string(row.id) + " " + what);
                }
            }
            page->CommitPendingEdit();
            QCoreApplication::processEvents();
            ++figures.steps;
            std::string setText;
            for (const std::string& s : set)
                setText += (setText.empty() ? "" : ", ") + s;
            const std::string where = name + " (step " + std::to_string(step) + ")";
            // The page's forms again: a rule may have put another record up.
            bounds = FormsOf(*page);
            const std::vector<SHOWN_ROW> shown = ReadShownRows(bounds, page.get());
            page->PageDeactivated();
            QCoreApplication::processEvents();
            PROBE_FIGURES probe;
            CheckShownRows(shown, bounds, where, opening.pageClass, probe);
            page->PageClosing();
            page.reset();
            QCoreApplication::processEvents();

            // Saved and loaded: the file holds what the controls showed.
            std::vector<std::uint8_t> saved = SavedBytes(*data);
            if (saved.empty()) {
                ADD_FAILURE() << where << ": the configuration does not save";
                return;
            }
            if (!LoadSaved(saved)) {
                ADD_FAILURE() << where << ": the saved file does not load";
                return;
            }
            // The file read back is saved as it was read.
            if (const std::vector<std::uint8_t> again = SavedBytes(*data); again != saved) {
                ADD_FAILURE() << where << ": the saved file, loaded and saved again, differs: "
                              << DescribeChange(saved, again);
                saved = again;
            }
            g_bConfigModified = false;
            page = Open(factory);
            if (!page)
                return;
            const std::vector<IFormPage::Bound> again = FormsOf(*page);
            const std::vector<SHOWN_ROW> shownAgain = ReadShownRows(again, page.get());
            for (const SHOWN_ROW& s : shown) {
                const auto t = std::find_if(shownAgain.begin(), shownAgain.end(), [&](const SHOWN_ROW& x) {
                    return x.form == s.form && x.row == s.row;
                });
                if (t == shownAgain.end() || s.form >= again.size() || s.blank || s.boxKeeps)
                    continue;
                const FORM_FIELD_DATA& row = again[s.form].form->Rows()[s.row];
                ++figures.rows;
                const std::string at = where + " row " + std::to_string(row.id) + (s.hidden ? " (hidden)" : "");
                if (row.bind.IsText()) {
                    const bool box = row.kind == FormKind::Edit || row.kind == FormKind::Number
                                     || row.kind == FormKind::Spin;
                    const QString expected = box ? s.boxText : s.shownText;
                    // The file keeps no text for a switch off (named above).
                    const bool offInTheFile = t->storedText.isEmpty() && std::any_of(
                        std::begin(kTextWhileOn), std::end(kTextWhileOn), [&](const TEXT_WHILE_ON_DATA& w) {
                            if (opening.pageClass != w.pageClass || row.id != w.textId)
                                return false;
                            const auto sw = std::find_if(shown.begin(), shown.end(), [&](const SHOWN_ROW& x) {
                                return x.form == s.form && again[x.form].form->Rows()[x.row].id == w.switchId;
                            });
                            return sw != shown.end() && sw->shown == 0;
                        });
                    if (t->storedText != expected && !offInTheFile)
                        ADD_FAILURE() << at << " showed " << s.text << "; after a save and a load its record holds \""
                                      << t->storedText.toStdString() << "\"";
                    continue;
                }
                // A list showing no entry shows none again (a field the
                // file keeps in fewer bits reads all bits set as none).
                const auto* combo = qobject_cast<const QComboBox*>(again[s.form].form->Control(row.id));
                const bool noneAgain = (row.kind == FormKind::List || row.kind == FormKind::Tone) && combo != nullptr
                                       && combo->currentIndex() < 0 && s.text.find("(index -1)") != std::string::npos;
                const bool fewerBits = std::any_of(std::begin(kFileBits), std::end(kFileBits), [&](const FILE_BITS_DATA& f) {
                    return opening.pageClass == f.pageClass && row.id == f.listId
                           && (t->stored & f.bits) == (s.shown & f.bits);
                });
                const bool saveRepair = std::any_of(std::begin(kSaveRepairs), std::end(kSaveRepairs), [&](const SAVE_REPAIR_DATA& r) {
                    return opening.pageClass == r.pageClass && row.id == r.rowId && s.shown == r.shown
                           && t->stored == r.after;
                });
                if (saveRepair)
                    continue;
                const bool same = row.kind == FormKind::Check ? (t->stored != 0) == (s.shown != 0)
                                                               : t->stored == s.shown || noneAgain || fewerBits;
                if (fewerBits)
                    continue;
                if (!same)
                    ADD_FAILURE() << at << " showed " << s.text << ", which a store writes as " << s.shown
                                  << "; after a save and a load its record holds " << t->stored << " and the row shows "
                                  << t->text;
                else if (ShownWithoutPlace(t->text) != ShownWithoutPlace(s.text))
                    ADD_FAILURE() << at << " showed " << s.text << "; after a save and a load it shows " << t->text;
            }
            // The second look: nothing edited, nothing changes.
            Close(page);
            const std::vector<std::uint8_t> looked = SavedBytes(*data);
            if (looked != saved || g_bConfigModified) {
                std::string what = looked != saved ? DescribeChange(saved, looked) : std::string();
                if (looked != saved) {
                    // Which fields of the page's records the look changed.
                    auto before = std::make_unique<CMachineData>();
                    CMachineData* const current = g_pMachineData;
                    CTreeFile image(saved);
                    g_pMachineData = before.get();
                    const bool loaded = before->LoadImage(image);
                    g_pMachineData = current;
                    if (loaded) {
                        std::unique_ptr<CPageBase> probePage = Open(factory);
                        if (probePage) {
                            for (const IFormPage::Bound& b : FormsOf(*probePage)) {
                                if (b.record == nullptr)
                                    continue;
                                const auto* now = static_cast<const std::uint8_t*>(b.record);
                                const auto offset = now - reinterpret_cast<const std::uint8_t*>(current);
                                if (offset < 0 || static_cast<std::size_t>(offset) + b.form->RecordSize()
                                                      > sizeof(CMachineData))
                                    continue;
                                const auto* was = reinterpret_cast<const std::uint8_t*>(before.get()) + offset;
                                int named = 0;
                                for (std::size_t i = 0; i < b.form->RecordSize() && named < 6; ++i)
                                    if (now[i] != was[i]) {
                                        ++named;
                                        what += "; record byte " + std::to_string(i) + " " + std::to_string(was[i])
                                                + " -> " + std::to_string(now[i]) + " ("
                                                + ByteOwner(*b.form, b.record, i, probePage.get()) + ")";
                                    }
                            }
                            probePage->PageClosing();
                            probePage.reset();
                            QCoreApplication::processEvents();
                        }
                    }
                }
                ADD_FAILURE() << where << ": after a save and a load, a look with nothing edited "
                              << (looked != saved ? "changes the file: " + what : std::string("sets the modified flag"));
                // The next step starts from the file the look left.
                if (!LoadSaved(looked))
                    return;
            }
            g_bConfigModified = false;
            // A page failing step after step has said what it does.
            const int parts = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            if (parts > partsBefore) {
                ++failingSteps;
                std::cout << "SWEEP " << configuration << " " << where << " set " << setText << std::endl;
            }
            partsBefore = parts;
            if (failingSteps >= 3) {
                std::cout << "SWEEP " << configuration << " " << name << ": left after three failing steps" << std::endl;
                return;
            }
            const bool allDone = std::all_of(queues.begin(), queues.end(),
                                             [](const auto& q) { return q.second.done; });
            if (allDone || step + 1 >= limit) {
                std::string partly;
                for (const auto& [key, queue] : queues)
                    if (!queue.done)
                        partly += " " + std::to_string(queue.id) + " ("
                                  + std::to_string(queue.count - static_cast<int>(queue.left.size())) + "/"
                                  + std::to_string(queue.count) + ")";
                if (!partly.empty())
                    std::cout << "SWEEP " << configuration << " " << name
                              << ": rows not shown enabled for every value:" << partly << std::endl;
                return;
            }
        }
    }

    // The values no list offers: every list row's field given the value
    // one past its last entry's (a list by position: its entry count), saved
    // and loaded as a file holds them, the page opened on them and left: each
    // row shows what its store writes (a
    // repair shows its repair, a kept value its kept entry; a list showing
    // none or its first entry for a value the store keeps shows here).
    void SweepUnlisted(const PAGE_OPENING_DATA& opening, SWEEP_FIGURES& figures)
    {
        const PageFactory factory = FactoryOf(opening);
        VisitPage(factory, false);
        std::unique_ptr<CPageBase> page = Open(factory);
        if (!page)
            return;
        struct UNLISTED
        {
            void* record;
            FORM_BINDING bind;
            std::int64_t value;
        };
        std::vector<UNLISTED> values;
        if (StoresNow(*page))
            for (const IFormPage::Bound& b : FormsOf(*page)) {
                // Only a record of the configuration outlives the page.
                const auto* at = static_cast<const char*>(b.record);
                const auto* md = reinterpret_cast<const char*>(g_pMachineData);
                if (b.record == nullptr || at < md || at + b.form->RecordSize() > md + sizeof(CMachineData))
                    continue;
                for (const FORM_FIELD_DATA& row : b.form->Rows()) {
                    auto* combo = qobject_cast<QComboBox*>(b.form->Control(row.id));
                    if (combo == nullptr || row.kind != FormKind::List || !Settable(row, combo))
                        continue;
                    const std::vector<int> entries = OfferedEntries(combo);
                    if (entries.empty())
                        continue;
                    std::int64_t value = static_cast<std::int64_t>(entries.size());
                    if (!row.byIndex) {
                        value = 0;
                        for (int e : entries)
                            value = std::max<std::int64_t>(value, combo->itemData(e).toLongLong() + 1);
                    }
                    values.push_back({b.record, row.bind, value});
                }
            }
        Close(page);
        if (values.empty())
            return;
        int put = 0;
        for (const UNLISTED& u : values) {
            const std::int64_t was = u.bind.get(u.record);
            u.bind.set(u.record, u.value);
            if (u.bind.get(u.record) == u.value)
                ++put;
            else
                u.bind.set(u.record, was);  // the field cannot hold it
        }
        figures.unlisted += put;
        // As a file holds them: saved and loaded (what the load repairs
        // never reaches a page).
        if (!LoadSaved(SavedBytes(*data)))
            return;
        g_bConfigModified = false;
        page = Open(factory);
        if (!page)
            return;
        const std::vector<IFormPage::Bound> bounds = FormsOf(*page);
        const std::vector<SHOWN_ROW> shown = ReadShownRows(bounds, page.get());
        page->PageDeactivated();
        QCoreApplication::processEvents();
        PROBE_FIGURES probe;
        CheckShownRows(shown, bounds, opening.Name() + " (values no list offers)", opening.pageClass, probe);
        Close(page);
    }
};

TEST_P(PageValueSweepTest, EveryValueOfEveryControlComesBackAsShown)
{
    ASSERT_TRUE(Prepare()) << "the configuration does not load";
    ModalCloser closer;
    SWEEP_FIGURES figures;
    const auto started = std::chrono::steady_clock::now();
    for (const PAGE_OPENING_DATA& opening : ShardPages()) {
        SCOPED_TRACE(opening.Name());
        ASSERT_TRUE(Prepare());
        SweepPage(opening, figures);
        ASSERT_TRUE(Prepare());
        SweepUnlisted(opening, figures);
        g_bConfigModified = false;
    }
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "SWEEP " << configuration << " shard " << GetParam().shard << ": " << figures.pages << " pages, "
              << figures.steps << " steps, " << figures.values << " values set through their controls, "
              << figures.rows << " rows compared after a save and a load, " << figures.unlisted
              << " fields given a value no list offers, " << seconds << " s" << std::endl;
    EXPECT_GT(figures.values, 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PageValueSweepTest, ::testing::ValuesIn(SweepParams()), SweepParamName);

// ---- Every stored text shown whole ----

// The marker texts: every text field of the configuration's filled file
// holds a text of its own of its full length, "ZQ", its number in four
// base-36 digits, then digits to the field's end; fields shorter than seven
// units keep their saved text. A box, list entry, label, button, list pair
// entry or grid cell showing a marker's head shows its whole marker.
constexpr int kMarkerHead = 6;

std::u16string MarkerText(int serial, std::size_t units)
{
    if (units <= static_cast<std::size_t>(kMarkerHead))
        return {};
    static const char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::u16string text = u"ZQ";
    for (int d = 3; d >= 0; --d) {
        int n = serial;
        for (int k = 0; k < d; ++k)
            n /= 36;
        text += kDigits[n % 36];
    }
    for (std::size_t i = text.size(); i < units; ++i)
        text += static_cast<char16_t>(u'0' + i % 10);
    return text;
}

// The filled file of a case with its text fields marked, made once per case,
// and the markers by their heads.
struct MARKED_FILE
{
    std::vector<std::uint8_t> bytes;
    std::map<QString, QString> markers;  // by head
    int fields = 0;
};

const MARKED_FILE& MarkedFile(const FixtureCase& c)
{
    static std::map<std::string, MARKED_FILE> files;
    MARKED_FILE& file = files[saved_file_fixtures::CaseName(c)];
    if (file.bytes.empty()) {
        randomised_file::RANDOMISED_COUNTS counts;
        std::map<QString, QString> all;
        file.bytes = randomised_file::MarkTextFields(
            FilledFile(c),
            [&all](int serial, std::size_t units) {
                const std::u16string text = MarkerText(serial, units);
                if (!text.empty()) {
                    const QString marker = QString::fromStdU16String(text);
                    all[marker.left(kMarkerHead)] = marker;
                }
                return text;
            },
            [](const std::vector<std::uint8_t>& bytes) {
                CTreeFile image(bytes);
                auto scratch = std::make_unique<CMachineData>();
                return scratch->LoadImage(image);
            },
            &counts);
        // Only the markers the loader took are in the file.
        const QByteArray raw(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size()));
        for (const auto& [head, marker] : all) {
            const QByteArray units(reinterpret_cast<const char*>(marker.utf16()), marker.size() * 2);
            if (raw.contains(units))
                file.markers[head] = marker;
        }
        file.fields = counts.fields;
    }
    return file;
}

// Whether the saved bytes hold a text (as UTF-16 units, little-endian).
bool FileHoldsText(const std::vector<std::uint8_t>& bytes, const QString& text)
{
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return raw.contains(units);
}

// A text a page shows and where.
struct SHOWN_TEXT
{
    std::string where;
    QString text;
};

// Every text the widgets under root show: boxes, list entries, labels,
// buttons, list pair entries, grid cells and tabs.
std::vector<SHOWN_TEXT> ShownTexts(QWidget& root)
{
    std::vector<SHOWN_TEXT> texts;
    const auto name = [](const QObject* o) { return o->objectName().toStdString(); };
    for (QLineEdit* edit : root.findChildren<QLineEdit*>())
        texts.push_back({"box " + name(edit), edit->text()});
    for (QComboBox* combo : root.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back({"list " + name(combo) + " entry " + std::to_string(i), combo->itemText(i)});
    for (QLabel* label : root.findChildren<QLabel*>())
        texts.push_back({"label " + name(label), label->text()});
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        texts.push_back({"button " + name(button), button->text()});
    for (CEntryList* list : root.findChildren<CEntryList*>())
        for (int i = 0; i < list->Count(); ++i)
            texts.push_back({"list " + name(list) + " entry " + std::to_string(i), list->Text(i)});
    for (CMSHFlexGrid* grid : root.findChildren<CMSHFlexGrid*>())
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                texts.push_back({"grid " + name(grid) + " cell (" + std::to_string(r) + ", " + std::to_string(c) + ")",
                                 grid->TextMatrix(r, c)});
    for (QTabBar* tabs : root.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts.push_back({"tab " + std::to_string(i), tabs->tabText(i)});
    return texts;
}

// A text shown cut: where, what it shows and the marker it cuts.
struct CUT_TEXT
{
    std::string where;
    QString shown;
    QString marker;
};

// The shown texts that hold a marker's head without its whole marker.
std::vector<CUT_TEXT> CutTexts(QWidget& root, const std::string& where, const std::map<QString, QString>& markers,
                               int& compared)
{
    std::vector<CUT_TEXT> cut;
    for (const SHOWN_TEXT& t : ShownTexts(root)) {
        for (qsizetype at = t.text.indexOf(QStringLiteral("ZQ")); at >= 0;
             at = t.text.indexOf(QStringLiteral("ZQ"), at + 1)) {
            const auto m = markers.find(t.text.mid(at, kMarkerHead));
            if (m == markers.end())
                continue;
            ++compared;
            if (t.text.mid(at, m->second.size()) != m->second)
                cut.push_back({where + " " + t.where, t.text, m->second});
        }
    }
    return cut;
}

class PageTextsShownWholeTest : public ::testing::TestWithParam<VisitParam>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"pagetexts"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;
    ListModeScope listModes;

    bool Prepare()
    {
        g_MainFrameClosing = false;
        data = std::make_unique<CMachineData>();
        g_pMachineData = data.get();
        CTreeFile image(MarkedFile(GetParam().configuration).bytes);
        if (!data->LoadImage(image))
            return false;
        g_bConfigModified = false;
        return true;
    }
};

std::vector<VisitParam> TextParams()
{
    std::vector<VisitParam> params;
    for (const VisitParam& visit : VisitParams())
        if (visit.dataSet == DataSet::Random)
            params.push_back({visit.configuration, DataSet::Filled});
    return params;
}

TEST_P(PageTextsShownWholeTest, EveryStoredTextIsShownWholeOnEveryBoxAndCell)
{
    prompts.DismissUnscripted();
    const MARKED_FILE& marked = MarkedFile(GetParam().configuration);
    ASSERT_TRUE(Prepare()) << "the marked file does not load";
    ASSERT_GE(marked.markers.size(), 20u) << "too few text fields take a marker";
    std::function<bool(QWidget*)> answer;
    ModalCloser closer{[&answer](QWidget* modal) { return answer && answer(modal); }};
    const std::string configuration = saved_file_fixtures::CaseName(GetParam().configuration);
    int compared = 0;
    int pages = 0;
    int editors = 0;
    PROBE_FIGURES figures;
    std::vector<std::uint8_t> base = SavedBytes(*data);
    for (const PAGE_OPENING_DATA& opening : page_looks::MenuOpenings()) {
        SCOPED_TRACE(opening.Name());
        const std::string name = opening.Name();
        const PageFactory factory = FactoryOf(opening);
        ++pages;
        std::unique_ptr<CPageBase> page(factory());
        ASSERT_TRUE(page) << "the factory made no page";
        page->InitialUpdate();
        page->show();
        page->PageActivated();
        QCoreApplication::processEvents();
        std::vector<CUT_TEXT> cut = CutTexts(*page, name, marked.markers, compared);
        // The row editor of the page's grids, looked at.
        {
            CRowEditorProbe look(answer, name, opening.pageClass, figures);
            look.SetLook([&](CRowEditDialog& editor, const std::string& where) {
                ++editors;
                for (CUT_TEXT& c : CutTexts(editor, where, marked.markers, compared))
                    cut.push_back(std::move(c));
            });
            look.Run(*page, CRowEditorProbe::Mode::Look);
        }
        // The form rows against their records.
        const std::vector<SHOWN_ROW> rows = ReadShownRows(FormsOf(*page), page.get());
        page->PageDeactivated();
        QCoreApplication::processEvents();
        CheckShownRows(rows, FormsOf(*page), name + " (marked texts)", opening.pageClass, figures);
        page->PageClosing();
        page.reset();
        QCoreApplication::processEvents();
        // A text is cut on the page when the configuration still holds it
        // whole after the page's store.
        const std::vector<std::uint8_t> stored = SavedBytes(*data);
        for (const CUT_TEXT& c : cut)
            if (FileHoldsText(stored, c.marker))
                ADD_FAILURE() << c.where << " shows \"" << c.shown.toStdString() << "\" of the stored text \""
                              << c.marker.toStdString() << "\"";
        if (stored != base) {
            ASSERT_TRUE(Prepare());
            base = SavedBytes(*data);
        }
    }
    std::cout << "TEXTS " << configuration << ": " << marked.markers.size() << " text fields marked, " << pages
              << " pages, " << editors << " row editors, " << compared << " shown texts compared with their markers"
              << std::endl;
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PageTextsShownWholeTest, ::testing::ValuesIn(TextParams()), VisitParamName);

} // namespace
