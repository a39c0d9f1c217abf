// Sessions of ordinary work through the main frame: seeded random sequences
// of steps a user takes on four kinds of radio (conventional portable and
// mobile, PDT, Tier III), each from its defaults and filled. Pages are opened
// by their menu commands, brought to the front, left, closed by their OK
// button or their window's close box, closed all at once, or closed and
// opened again; a page is edited by a tick, a list entry by the keyboard or
// the wheel, a spin arrow clicked, a text typed or pasted, a grid cell, an
// arrow key in a grid, a grid row selected, a row editor dialog, an entry of
// a list pair picked, another record's tab or the pager's next and previous
// buttons, an Add or Delete button, a contact's call type or number kind
// picked from the whole list of a contact page (DMR, PDT numbering, PDT
// trunking; brought to the front by its command for it) and a number of the
// other form typed over a PDT-numbered contact's id (the type follows its
// number form);
// the lists are exported (CSV and template) by the menu, and a CSV file or a
// template is taken in mid-session by the menu (one the session exported, or
// the lists of the other start configuration of the radio, a new one or a
// filled one); the file is saved by the menu on the way.
// After each session the configuration is saved with every page still open,
// and then:
// - a second save changes no byte, and after the save nothing counts as
//   changed; closing the pages stores nothing more;
// - the saved file opened and saved again gives the same bytes (every text
//   written as the load reads it, nothing of an older text behind it);
// - every page the session left open, opened again on the saved file, shows
//   what it showed before (on the record it showed);
// - a look at every page the menu offers, in every list mode, changes no
//   byte and no modified flag: no edit of the session left a value behind
//   that a page repairs when it is looked at.
// A failing session prints its seed and its steps; the same case runs the
// same seeds, so it replays (PAGE_SESSION_SEED=<seed> runs one seed alone;
// PAGE_SESSION_FIRST_SEED=<n> starts every case's seeds at the case's own
// first seed times 1000 plus n, for a wide run at seeds not run before).
// The wide run, 1,600 sessions over the eight cases, is opt-in:
// PAGE_SESSION_COUNT=200 PAGE_SESSION_FIRST_SEED=<n>; it shards by case
// (--gtest_filter=Radios/PageSessionTest.*/<case>) and by seed range
// (PAGE_SESSION_COUNT=100 with FIRST_SEED n and n + 100).
// PAGE_SESSION_LOG=1 prints every session's seed and steps, failed or not.
#include "common/Globals.h"
#include "common/TextIdsShell.h"
#include "common/controls/EntryList.h"
#include "common/controls/GridFind.h"
#include "common/controls/LangQString.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/base/RowEditDialog.h"
#include "pages/contacts/DigitalPdtContactFrm.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "pages/pdt/PdtMoniGroupListFrm.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModalCloser.h"
#include "support/ModelSupport.h"
#include "support/PageCommandModes.h"
#include "support/PageLooks.h"
#include "support/PageTexts.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TreeNodeDiff.h"
#include "support/WheelTurn.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using saved_file_fixtures::FixtureCase;
using Bytes = std::vector<std::uint8_t>;

struct SESSION_CASE_DATA
{
    const char* name;
    FixtureCase radio;
    bool filled;
    unsigned firstSeed;
};

void PrintTo(const SESSION_CASE_DATA& c, std::ostream* os)
{
    *os << c.name;
}

// Each case runs its own seeds; the sanitizer build runs fewer sessions.
// PAGE_SESSION_COUNT=<n> runs n sessions a case (a longer run by hand);
// PAGE_SESSION_FIRST_SEED=<n> makes a case's seeds start at its first seed
// times 1000, plus n; PAGE_SESSION_STEPS=<n> makes each session n steps.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSessions = 2;
constexpr int kSteps = 30;
#else
constexpr int kSessions = 12;
constexpr int kSteps = 60;
#endif

int StepsPerSession()
{
    if (const char* steps = std::getenv("PAGE_SESSION_STEPS"))
        return std::max(1, std::atoi(steps));
    return kSteps;
}

int SessionsPerCase()
{
    if (const char* count = std::getenv("PAGE_SESSION_COUNT"))
        return std::max(1, std::atoi(count));
    return kSessions;
}

const SESSION_CASE_DATA kCases[] = {
    {"PortableDefaults", {u"QV005", 4}, false, 1000},
    {"PortableFilled", {u"QV005", 4}, true, 2000},
    {"MobileDefaults", {u"QL625", 4}, false, 3000},
    {"MobileFilled", {u"QL625", 4}, true, 4000},
    {"PdtDefaults", {u"QV005", 20}, false, 5000},
    {"PdtFilled", {u"QV005", 20}, true, 6000},
    {"TierThreeDefaults", {u"QV065", 50}, false, 7000},
    {"TierThreeFilled", {u"QV065", 50}, true, 8000},
};

using main_frame_test::Settle;

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The controls a session leaves alone, and why: the inputs of a command
// button (kept nowhere in the configuration), and a choice that by the
// page's own rule empties the record when nothing else is chosen with it.
struct LEFT_ALONE_DATA
{
    const char* pageClass;
    int controlId;
    const char* reason;
};

const LEFT_ALONE_DATA kLeftAlone[] = {
    {"CPdtContactFrm", CPdtContactFrm::kIdStart, "the batch add's first number"},
    {"CPdtContactFrm", CPdtContactFrm::kIdCount, "the batch add's count"},
    {"CPdtContactFrm", CPdtContactFrm::kIdType, "the batch add's kind"},
    {"CPdtMoniGroupListFrm", CPdtMoniGroupListFrm::kIdSelect,
     "the member list switched on with no member stores the group empty"},
};

// The grid cells a session leaves alone, and why.
struct LEFT_ALONE_CELL_DATA
{
    const char* pageClass;
    int col;
    const char* reason;
};

const LEFT_ALONE_CELL_DATA kLeftAloneCells[] = {
    {"CEncryptFrm", CEncryptFrm::kColValue,
     "a key value typed while the others show masked makes Save refuse the file until every key is typed again "
     "(the encryption page's own tests)"},
};

bool CellLeftAlone(const QWidget& page, int col)
{
    for (const LEFT_ALONE_CELL_DATA& row : kLeftAloneCells)
        if (qstrcmp(page.metaObject()->className(), row.pageClass) == 0 && col == row.col)
            return true;
    return false;
}

// The contact pages whose call types (and, in PDT numbering, number forms)
// a session edits by a step of its own.
bool IsContactPage(const QWidget& page);

// A seeded source of the session's choices.
class CChoices
{
public:
    explicit CChoices(unsigned seed) : m_gen(seed) {}
    int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_gen); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 m_gen;
};

// The search and filter boxes: they choose what is shown, not what is stored.
std::set<const QWidget*> FilterBoxes(QWidget& page)
{
    std::set<const QWidget*> filters;
    for (CGridFind* find : page.findChildren<CGridFind*>())
        for (int i = 0; i < CGridFind::kMaxFilters; ++i)
            if (QLineEdit* edit = find->FilterEdit(i))
                filters.insert(edit);
    for (CListPair* pair : page.findChildren<CListPair*>())
        if (QLineEdit* search = pair->SearchEdit())
            filters.insert(search);
    return filters;
}

// A control a user can edit as the page shows it: visible, enabled, not a
// paging control, not the inner box of a list or spin box, not a cell
// editor, not left alone.
bool Editable(QWidget* w, QWidget& page)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    for (const LEFT_ALONE_DATA& row : kLeftAlone)
        if (qstrcmp(page.metaObject()->className(), row.pageClass) == 0 && w->objectName() == QString::number(row.controlId))
            return false;
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &page; p = p->parentWidget())
        if (qobject_cast<CRecordPager*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        for (auto kind : {CGridCellEditors::Editor::Text, CGridCellEditors::Editor::List, CGridCellEditors::Editor::Tone})
            if (editors->EditorWidget(kind) == w)
                return false;
    return true;
}

template <typename T>
std::vector<T*> EditableOf(QWidget& page)
{
    const std::set<const QWidget*> filters = FilterBoxes(page);
    std::vector<T*> found;
    for (T* w : page.findChildren<T*>())
        if (Editable(w, page) && filters.count(w) == 0)
            found.push_back(w);
    return found;
}

// A text a user types over another: longer (a letter added, or a number one
// step on) or shorter (the first character only, or one character less).
QString TypedText(const QString& text, int maxLength, CChoices& choices)
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    if (isNumber && !text.isEmpty())
        return QString::number(choices.Chance(50) ? value + 1 : std::max<qlonglong>(0, value - 1));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+[.,][0-9]+$"));
    if (decimal.match(text).hasMatch()) {
        // A decimal: its last digit changed, or one digit fewer.
        if (choices.Chance(30))
            return text.left(text.size() - 1);
        QString changed = text;
        changed.back() = changed.back() == QLatin1Char('9') ? QLatin1Char('8') : QChar(changed.back().unicode() + 1);
        return changed;
    }
    if (text.size() >= 2 && choices.Chance(50))
        return choices.Chance(50) ? text.left(1) : text.left(text.size() - 1);
    if (maxLength > 0 && text.size() >= maxLength)
        return text.left(maxLength - 1) + QLatin1Char('Q');
    return text.isEmpty() ? QStringLiteral("7") : text + QChar(QLatin1Char('A' + choices.Below(26)));
}

QString Name(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
}

// While armed, the next row editor dialog that comes up is edited (a tick, a
// list entry or a typed box) and accepted with its OK button; every other
// dialog is closed.
class CDialogEditor
{
public:
    explicit CDialogEditor(CChoices& choices) : m_choices(choices) {}
    void Arm() { m_armed = true; }
    void Disarm() { m_armed = false; }
    const QString& Done() const { return m_done; }

private:
    bool Answer(QWidget* modal)
    {
        auto* editor = qobject_cast<CRowEditDialog*>(modal);
        if (editor == nullptr || !m_armed)
            return false;
        m_armed = false;
        m_done.clear();
        std::vector<QWidget*> controls;
        for (QCheckBox* box : EditableOf<QCheckBox>(*editor))
            controls.push_back(box);
        for (QComboBox* combo : EditableOf<QComboBox>(*editor))
            if (combo->count() >= 2)
                controls.push_back(combo);
        for (QLineEdit* edit : EditableOf<QLineEdit>(*editor))
            if (!edit->isReadOnly())
                controls.push_back(edit);
        for (int edits = 1 + m_choices.Below(3); edits > 0 && !controls.empty(); --edits) {
            QWidget* w = controls[static_cast<std::size_t>(m_choices.Below(static_cast<int>(controls.size())))];
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (auto* box = qobject_cast<QCheckBox*>(w)) {
                box->click();
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                combo->setFocus(Qt::TabFocusReason);
                QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                edit->setFocus(Qt::TabFocusReason);
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, TypedText(edit->text(), edit->maxLength(), m_choices));
            }
            m_done += (m_done.isEmpty() ? QString() : QStringLiteral(", ")) + Name(w);
        }
        QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
        if (QApplication::activeModalWidget() == editor)
            editor->reject();  // refused: closed without a store
        return true;
    }

    CChoices& m_choices;
    bool m_armed = false;
    QString m_done;
    ModalCloser m_closer{[this](QWidget* modal) { return Answer(modal); }};
};

// The buttons a session leaves alone, and why.
const LEFT_ALONE_DATA kLeftAloneButtons[] = {
    {"CEncryptFrm", EncryptKeyIds::kAdd,
     "a key added shows its value while the others show masked: Save refuses the file until every key is typed again "
     "(the encryption page's own tests)"},
};

// The buttons that add or take out a record or a member.
bool IsAddOrDelete(const QPushButton* button, const QWidget& page)
{
    for (const LEFT_ALONE_DATA& row : kLeftAloneButtons)
        if (qstrcmp(page.metaObject()->className(), row.pageClass) == 0 && button->objectName() == QString::number(row.controlId))
            return false;
    static const QRegularExpression words(QStringLiteral("^(add|delete|insert|remove|clear|new|<<|>>)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(button->text().trimmed()).hasMatch();
}

// Controls that choose how a page shows what it shows, kept nowhere.
const LEFT_ALONE_DATA kViewOnly[] = {
    {"CPdtBaseSafeFrm", CPdtBaseSafeFrm::kIdShowKey, "shows the key in clear text"},
};

// What a page shows (PageTexts) but for its view-only controls and its
// grid cell editors (an editor left open shows what it holds until it is
// left; the cell shows what was stored).
QStringList ShownTexts(const QWidget& page)
{
    QStringList texts = PageTexts(page);
    for (const CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        for (auto kind : {CGridCellEditors::Editor::Text, CGridCellEditors::Editor::List, CGridCellEditors::Editor::Tone})
            if (const QWidget* editor = editors->EditorWidget(kind))
                texts.removeIf([editor](const QString& t) { return t.startsWith(editor->objectName() + QStringLiteral(": ")); });
    for (const LEFT_ALONE_DATA& row : kViewOnly)
        if (qstrcmp(page.metaObject()->className(), row.pageClass) == 0)
            texts.removeIf([&row](const QString& t) { return t.startsWith(QString::number(row.controlId) + QStringLiteral(": ")); });
    return texts;
}

// The same texts, a number written otherwise ("1000." and "1000.0") counting
// as the same (a page may write a typed number in its own form).
bool SameTexts(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    static const QRegularExpression cut(QStringLiteral(" \\| |: | of |, "));
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const QStringList x = a[i].split(cut);
        const QStringList y = b[i].split(cut);
        if (x.size() != y.size())
            return false;
        for (int k = 0; k < x.size(); ++k) {
            bool okX = false;
            bool okY = false;
            const double vx = x[k].trimmed().toDouble(&okX);
            const double vy = y[k].trimmed().toDouble(&okY);
            if (x[k] != y[k] && !(okX && okY && vx == vy))
                return false;
        }
    }
    return true;
}

// A page the session left open: how it was opened, the record its pager
// showed and what it showed after the last save.
struct SEEN_PAGE_DATA
{
    PAGE_OPENING_DATA opening;
    int record = -1;
    QStringList texts;
};

class PageSessionTest : public ::testing::TestWithParam<SESSION_CASE_DATA>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"sessions"};
    TempDir dir{"sessions"};
    ScriptedPrompts prompts;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;
    Bytes start;  // the configuration every session starts from, as a file
    Bytes other;  // the other start configuration of the radio (filled or new)

    void SetUp() override
    {
        prompts.DismissUnscripted();
        const SESSION_CASE_DATA& c = GetParam();
        const Bytes filled = saved_file_fixtures::SaveFilled(c.radio);
        SelectRadio({std::u16string(c.radio.model), c.radio.subType, (c.radio.subType & 0x0F) == 2 ? 2 : 4, 0,
                     136.0, 174.0, RadioKindForModel(c.radio.model)});
        auto defaults = std::make_unique<CMachineData>();
        defaults->SetDefaults();
        const GENERAL_DATE_TIME_DATA fixed{2026, 3, 14, 9, 26};
        defaults->SetValidityPeriodFrom(&fixed);
        CTreeFile image;
        ASSERT_TRUE(defaults->SaveImage(image));
        start = c.filled ? filled : image.Bytes();
        other = c.filled ? image.Bytes() : filled;
        ASSERT_FALSE(start.empty());
        ASSERT_FALSE(other.empty());
        frame.Make();
    }

    void TearDown() override
    {
        frame.Close();
    }

    fs::path Saved() const { return dir / "session.dat"; }
    // The lists files a session takes in: those of the other start
    // configuration, and those the session exported by the menu.
    fs::path OtherLists(bool csv) const { return dir / (csv ? "other.csv" : "other.tat"); }
    fs::path ExportedLists(bool csv) const { return dir / (csv ? "exported.csv" : "exported.tat"); }

    // The start configuration loaded and saved on the session's file; the
    // other start configuration's lists written first.
    bool Begin()
    {
        frame->CloseAllPages();
        Settle();
        {
            auto lists = std::make_unique<CMachineData>();
            CTreeFile image(other);
            if (!lists->LoadImage(image) || !ExportCsvFile(*lists, OtherLists(true).u16string())
                || !lists->SaveTemplate(OtherLists(false).u16string()))
                return false;
        }
        std::error_code gone;
        fs::remove(ExportedLists(true), gone);
        fs::remove(ExportedLists(false), gone);
        auto fresh = std::make_unique<CMachineData>();
        CTreeFile image(start);
        if (!fresh->LoadImage(image))
            return false;
        data = std::move(fresh);
        return main_frame_test::OpenAsSaved(*data, Saved());
    }

    // The pages the main menu offers now, each once per list mode.
    std::vector<PAGE_OPENING_DATA> Offered() const { return page_looks::MenuOpenings(); }

    CPageBase* Front() const { return frame->PageHost()->ActivePage(); }

    // File > Save, by its entry of the main frame's menu.
    void SaveByMenu()
    {
        for (QAction* action : frame->findChildren<QAction*>(QString::number(FileCommandId::kSave)))
            if (action->isEnabled()) {
                action->trigger();
                return;
            }
        frame->OnCommand(FileCommandId::kSave);
    }

    // Every page the menu offers, in every list mode, opened on the
    // configuration as it is and closed again: none may change a byte of the
    // file saved or set the modified flag.
    void LookAtEveryPage(const Bytes& saved, const std::string& when);

    // One step; its words go into log. False when it found nothing to do.
    bool Step(CChoices& choices, CDialogEditor& dialogs, std::vector<PAGE_OPENING_DATA>& opened, std::string& log);
    bool Edit(CPageBase& page, CChoices& choices, CDialogEditor& dialogs, std::string& log);
    // A PDT contact page's call type or number kind picked from the whole
    // list, or a number of the other form typed over a digital contact's id.
    bool ContactEdit(CPageBase& page, CChoices& choices, std::string& log);
    // The lists exported, or a CSV file or a template taken in, by the menu.
    bool ListsCommand(CChoices& choices, std::string& log);

    // One session; its steps in log.
    void RunSession(unsigned seed, int& stepsRun, std::string& log);

    // The command that last opened or brought each page class to the front
    // in this session (the list kind a page of several kinds shows).
    std::map<std::string, PAGE_OPENING_DATA> lastOpening;
};

bool PageSessionTest::Edit(CPageBase& page, CChoices& choices, CDialogEditor& dialogs, std::string& log)
{
    QApplication::setActiveWindow(frame.get());
    // The kinds of edit the page offers now; one of them, at random.
    auto boxes = EditableOf<QCheckBox>(page);
    // A record pager's in-use box switches its record on or off.
    for (CRecordPager* pager : page.findChildren<CRecordPager*>())
        if (QCheckBox* inUse = pager->InUseCheck(); inUse != nullptr && inUse->isVisible() && inUse->isEnabled())
            boxes.push_back(inUse);
    std::vector<QComboBox*> combos;
    for (QComboBox* combo : EditableOf<QComboBox>(page))
        if (combo->count() >= 2)
            combos.push_back(combo);
    std::vector<QLineEdit*> edits;
    for (QLineEdit* edit : EditableOf<QLineEdit>(page))
        if (!edit->isReadOnly())
            edits.push_back(edit);
    std::vector<CMSHFlexGrid*> grids;
    for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>())
        if (grid->isVisible() && grid->Rows() > grid->FixedRows() && grid->Cols() > grid->FixedCols())
            grids.push_back(grid);
    std::vector<CRecordPager*> pagers;
    for (CRecordPager* pager : page.findChildren<CRecordPager*>())
        if (pager->isVisible() && pager->Tabs() != nullptr && pager->Tabs()->count() > 1)
            pagers.push_back(pager);
    std::vector<int> kinds;
    if (!boxes.empty())
        kinds.push_back(0);
    if (!combos.empty())
        kinds.push_back(1);
    if (!edits.empty())
        kinds.insert(kinds.end(), {2, 2});  // texts, longer and shorter, the most
    if (!grids.empty())
        kinds.insert(kinds.end(), {3, 3, 4});
    if (!pagers.empty())
        kinds.push_back(5);
    std::vector<CSubSpin*> spins;
    for (CSubSpin* spin : page.findChildren<CSubSpin*>())
        if (spin->isVisible() && spin->isEnabled() && spin->UpButton() != nullptr && spin->DownButton() != nullptr)
            spins.push_back(spin);
    if (!spins.empty())
        kinds.insert(kinds.end(), {6, 9});
    if (!combos.empty() || !spins.empty())
        kinds.push_back(7);
    if (!edits.empty())
        kinds.push_back(8);
    std::vector<CEntryList*> entryLists;
    for (CListPair* pair : page.findChildren<CListPair*>())
        for (CEntryList* list : {pair->Available(), pair->Chosen()})
            if (list->isVisible() && list->isEnabled() && list->Count() > 0)
                entryLists.push_back(list);
    if (!entryLists.empty())
        kinds.insert(kinds.end(), {10, 10});
    if (!grids.empty())
        kinds.insert(kinds.end(), {11, 12});
    std::vector<QPushButton*> pagerButtons;
    for (CRecordPager* pager : page.findChildren<CRecordPager*>())
        if (pager->isVisible() && pager->HasPagingControls())
            for (QPushButton* button : {pager->NextButton(), pager->PreviousButton()})
                if (button->isVisible() && button->isEnabled())
                    pagerButtons.push_back(button);
    if (!pagerButtons.empty())
        kinds.push_back(13);
    if (!grids.empty() && IsContactPage(page))
        kinds.insert(kinds.end(), {14, 14, 14, 14});
    if (kinds.empty())
        return false;
    auto any = [&choices](const auto& list) { return list[static_cast<std::size_t>(choices.Below(static_cast<int>(list.size())))]; };
    switch (kinds[static_cast<std::size_t>(choices.Below(static_cast<int>(kinds.size())))]) {
    case 0: {  // a tick, by mouse
        QCheckBox* box = any(boxes);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
        log += "tick " + Name(box).toStdString();
        return true;
    }
    case 1: {  // a list entry, by keyboard
        QComboBox* combo = any(combos);
        combo->setFocus(Qt::TabFocusReason);
        const bool down = combo->currentIndex() + 1 < combo->count() && (combo->currentIndex() <= 0 || choices.Chance(50));
        QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        log += "list " + Name(combo).toStdString() + (down ? " down" : " up");
        return true;
    }
    case 2: {  // a typed box, left pending or left by Tab
        QLineEdit* edit = any(edits);
        const QString typed = TypedText(edit->text(), edit->maxLength(), choices);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        const bool leave = choices.Chance(50);
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
        log += "type \"" + typed.toStdString() + "\" into " + Name(edit).toStdString() + (leave ? ", Tab" : "");
        return true;
    }
    case 3: {  // a grid cell: the first of a few cells tried that takes an edit
        CMSHFlexGrid* grid = any(grids);
        for (int attempt = 0; attempt < 6; ++attempt) {
            const int row = grid->FixedRows() + choices.Below(std::min(grid->Rows() - grid->FixedRows(), 6));
            const int col = grid->FixedCols() + choices.Below(grid->Cols() - grid->FixedCols());
            if (grid->isRowHidden(row) || grid->isColumnHidden(col) || grid->columnWidth(col) <= 0 ||
                CellLeftAlone(page, col))
                continue;
            grid->SetRow(row);
            grid->SetCol(col);
            if (!grid->EditCell())
                continue;
            Settle();
            CGridCellEditors* open = nullptr;
            for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
                open = editors->IsOpen() ? editors : open;
            if (open == nullptr)
                continue;
            QWidget* widget = open->EditorWidget(open->OpenEditor());
            std::string what;
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                const QString typed = TypedText(edit->text(), edit->maxLength(), choices);
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, typed);
                what = "type \"" + typed.toStdString() + "\"";
            } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->count() >= 2) {
                QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
                what = "choose \"" + combo->currentText().toStdString() + "\"";
            } else {
                open->HideAll();
                continue;
            }
            const bool leave = choices.Chance(50);
            if (leave)
                QTest::keyClick(widget, Qt::Key_Return);
            log += "cell " + std::to_string(row) + "," + std::to_string(col) + " of " + Name(grid).toStdString() +
                   ": " + what + (leave ? ", Return" : "");
            return true;
        }
        return false;
    }
    case 4: {  // a row editor dialog, by a double click on a row
        CMSHFlexGrid* grid = any(grids);
        const int row = grid->FixedRows() + choices.Below(std::min(grid->Rows() - grid->FixedRows(), 4));
        const QRect rect = grid->visualRect(grid->model()->index(row, grid->FixedCols()));
        if (!rect.isValid())
            return false;
        dialogs.Arm();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        Settle();
        dialogs.Disarm();
        log += "row " + std::to_string(row) + " of " + Name(grid).toStdString() + " double-clicked" +
               (dialogs.Done().isEmpty() ? std::string() : ", dialog: " + dialogs.Done().toStdString());
        return true;
    }
    case 6: {  // a spin arrow, by mouse
        CSubSpin* spin = any(spins);
        const bool up = choices.Chance(50);
        if (QLineEdit* buddy = spin->FetchBuddy())
            buddy->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        log += "spin arrow " + std::string(up ? "up" : "down") + " of " + Name(spin).toStdString();
        return true;
    }
    case 7: {  // the wheel over a box that has the focus
        const bool onCombo = !combos.empty() && (spins.empty() || choices.Chance(50));
        QWidget* target = onCombo ? static_cast<QWidget*>(any(combos)) : static_cast<QWidget*>(any(spins));
        QWidget* focus = target;
        if (auto* spin = qobject_cast<CSubSpin*>(target); spin != nullptr && spin->FetchBuddy() != nullptr)
            focus = spin->FetchBuddy();
        focus->setFocus(Qt::MouseFocusReason);
        const int delta = choices.Chance(50) ? 120 : -120;
        TurnWheel(focus, delta);
        log += "wheel " + std::string(delta > 0 ? "up" : "down") + " over " + Name(focus).toStdString();
        return true;
    }
    case 8: {  // a text pasted over a box's text
        QLineEdit* edit = any(edits);
        const QString typed = TypedText(edit->text(), edit->maxLength(), choices);
        QApplication::clipboard()->setText(typed);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        const bool leave = choices.Chance(50);
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
        log += "paste \"" + typed.toStdString() + "\" into " + Name(edit).toStdString() + (leave ? ", Tab" : "");
        return true;
    }
    case 9: {  // an arrow key in a spin's box
        CSubSpin* spin = any(spins);
        QLineEdit* buddy = spin->FetchBuddy();
        if (buddy == nullptr || !buddy->isVisible() || !buddy->isEnabled())
            return false;
        const bool up = choices.Chance(50);
        buddy->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buddy, up ? Qt::Key_Up : Qt::Key_Down);
        log += "key " + std::string(up ? "Up" : "Down") + " in " + Name(buddy).toStdString();
        return true;
    }
    case 10: {  // an entry of a list pair picked, by mouse
        CEntryList* list = any(entryLists);
        const int row = choices.Below(std::min(list->Count(), 8));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        if (!rect.isValid())
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        log += "pick entry " + std::to_string(row) + " of " + Name(list).toStdString();
        return true;
    }
    case 11: {  // a grid row selected by its fixed cell
        CMSHFlexGrid* grid = any(grids);
        const int row = grid->FixedRows() + choices.Below(std::min(grid->Rows() - grid->FixedRows(), 6));
        const QRect rect = grid->visualRect(grid->model()->index(row, 0));
        if (!rect.isValid() || grid->isRowHidden(row))
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        log += "row " + std::to_string(row) + " of " + Name(grid).toStdString() + " selected";
        return true;
    }
    case 12: {  // arrow keys in a grid
        CMSHFlexGrid* grid = any(grids);
        grid->setFocus(Qt::TabFocusReason);
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left};
        const Qt::Key key = keys[choices.Below(4)];
        QTest::keyClick(grid, key);
        log += "arrow key " + std::to_string(static_cast<int>(key)) + " in " + Name(grid).toStdString();
        return true;
    }
    case 13: {  // the pager's next or previous button
        QPushButton* button = any(pagerButtons);
        QTest::mouseClick(button, Qt::LeftButton);
        log += "pager button \"" + button->text().toStdString() + "\" of " + Name(button->parentWidget()).toStdString();
        return true;
    }
    case 14:  // a contact's call type, number kind or number form
        return ContactEdit(page, choices, log);
    default: {  // another record's tab
        CRecordPager* pager = any(pagers);
        CSubTabCtrl* tabs = pager->Tabs();
        const int tab = choices.Below(tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        log += "tab " + std::to_string(tab) + " of " + Name(pager).toStdString();
        return true;
    }
    }
}

bool PageSessionTest::Step(CChoices& choices, CDialogEditor& dialogs, std::vector<PAGE_OPENING_DATA>& opened,
                           std::string& log)
{
    CPageHost& host = *frame->PageHost();
    CPageBase* front = Front();
    const int roll = choices.Below(100);
    if (front == nullptr || roll < 16) {  // a page opened by its menu command
        const std::vector<PAGE_OPENING_DATA> offered = Offered();
        if (offered.empty())
            return false;
        const PAGE_OPENING_DATA& opening = offered[static_cast<std::size_t>(choices.Below(static_cast<int>(offered.size())))];
        frame->OnCommand(static_cast<int>(opening.commandId));
        opened.push_back(opening);
        lastOpening.insert_or_assign(opening.pageClass, opening);
        log += "open " + opening.Name();
        return true;
    }
    if (roll < 26) {  // another open page to the front, by its command
        std::vector<const PAGE_OPENING_DATA*> open;
        for (const PAGE_OPENING_DATA& o : opened)
            if (host.IsPageOpen(o.pageClass) && host.FindPage(o.pageClass) != front)
                open.push_back(&o);
        if (open.empty())
            return false;
        const PAGE_OPENING_DATA o = *open[static_cast<std::size_t>(choices.Below(static_cast<int>(open.size())))];
        frame->OnCommand(static_cast<int>(o.commandId));
        // A page of several list kinds in one slot shows the kind of the
        // command that brought it to the front.
        lastOpening.insert_or_assign(o.pageClass, o);
        log += "front " + o.Name();
        return true;
    }
    if (roll < 32) {  // the page in front left: no page is active
        const std::string name = std::string(front->PageClass());
        if (QMdiSubWindow* f = host.PageFrame(name); f != nullptr && f->mdiArea() != nullptr)
            f->mdiArea()->setActiveSubWindow(nullptr);
        log += "leave " + name;
        return true;
    }
    if (roll < 37) {  // the page in front closed by its window's close box
        const std::string name = std::string(front->PageClass());
        if (QMdiSubWindow* f = host.PageFrame(name))
            f->close();
        log += "close " + name;
        return true;
    }
    if (roll < 40) {  // the page in front closed by its OK button
        const std::string name = std::string(front->PageClass());
        QPushButton* ok = nullptr;
        for (QPushButton* button : front->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0)
                ok = button;
        if (ok == nullptr)
            return false;
        QApplication::setActiveWindow(frame.get());
        QTest::mouseClick(ok, Qt::LeftButton);
        log += "OK of " + name;
        return true;
    }
    if (roll < 43) {  // every page closed by the menu, and the file saved: a look at every page changes nothing
        frame->OnCommand(NavCommand::kCloseAllWindows);
        Settle();
        const auto messages = prompts.MessageTexts().size();
        SaveByMenu();
        Settle();
        log += "close all, save";
        if (prompts.MessageTexts().size() == messages) {
            EXPECT_FALSE(g_bConfigModified) << "a save left a change behind";
            LookAtEveryPage(ReadBytes(Saved()), "after step \"close all, save\" (the steps below)");
        }
        return true;
    }
    if (roll < 45) {  // the page in front closed and opened again by its command
        const std::string name = std::string(front->PageClass());
        const auto last = lastOpening.find(name);
        if (last == lastOpening.end())
            return false;
        const PAGE_OPENING_DATA o = last->second;
        if (QMdiSubWindow* f = host.PageFrame(name))
            f->close();
        Settle();
        frame->OnCommand(static_cast<int>(o.commandId));
        opened.push_back(o);
        log += "close and open again " + o.Name();
        return true;
    }
    if (roll < 50) {  // Add or Delete
        std::vector<QPushButton*> buttons;
        for (QPushButton* button : front->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() && IsAddOrDelete(button, *front))
                buttons.push_back(button);
        if (buttons.empty())
            return false;
        // A grid row chosen first, as a user does before Delete.
        for (CMSHFlexGrid* grid : front->findChildren<CMSHFlexGrid*>())
            if (grid->isVisible() && grid->Rows() > grid->FixedRows() + 1)
                grid->SetRow(grid->FixedRows() + choices.Below(std::min(grid->Rows() - grid->FixedRows(), 5)));
        for (CListPair* pair : front->findChildren<CListPair*>()) {
            for (CEntryList* list : {pair->Available(), pair->Chosen()})
                if (list->Count() > 0)
                    list->SetCurrentRow(choices.Below(std::min(list->Count(), 5)));
        }
        QPushButton* button = buttons[static_cast<std::size_t>(choices.Below(static_cast<int>(buttons.size())))];
        QApplication::setActiveWindow(frame.get());
        QTest::mouseClick(button, Qt::LeftButton);
        log += "button \"" + button->text().toStdString() + "\" of " + std::string(front->PageClass());
        return true;
    }
    if (roll >= 55 && roll < 58)  // the lists exported, or a CSV file or a template taken in
        return ListsCommand(choices, log);
    if (roll >= 58 && roll < 61) {  // a contact page to the front by its command, and a type or number edited
        std::vector<PAGE_OPENING_DATA> contactPages;
        for (const PAGE_OPENING_DATA& o : Offered())
            if (o.pageClass == "CDigitalContactFrm" || o.pageClass == "CDigitalPdtContactFrm" || o.pageClass == "CPdtContactFrm")
                contactPages.push_back(o);
        if (contactPages.empty())
            return false;
        const PAGE_OPENING_DATA o = contactPages[static_cast<std::size_t>(choices.Below(static_cast<int>(contactPages.size())))];
        frame->OnCommand(static_cast<int>(o.commandId));
        Settle();
        opened.push_back(o);
        lastOpening.insert_or_assign(o.pageClass, o);
        log += "open " + o.Name() + "; ";
        CPageBase* page = Front();
        if (page == nullptr || !IsContactPage(*page))
            return false;
        return ContactEdit(*page, choices, log);
    }
    if (roll < 55) {  // File > Save (a save refused with a message stores what it can and writes nothing)
        const auto messages = prompts.MessageTexts().size();
        SaveByMenu();
        Settle();
        if (prompts.MessageTexts().size() == messages)
            EXPECT_FALSE(g_bConfigModified) << "a save left a change behind";
        log += "save";
        return true;
    }
    log += "edit " + std::string(front->PageClass()) + ": ";
    return Edit(*front, choices, dialogs, log);
}

bool IsContactPage(const QWidget& page)
{
    return qobject_cast<const CPdtContactFrm*>(&page) != nullptr || qobject_cast<const CDigitalContactFrm*>(&page) != nullptr;
}

bool PageSessionTest::ContactEdit(CPageBase& page, CChoices& choices, std::string& log)
{
    CMSHFlexGrid* grid = nullptr;
    for (CMSHFlexGrid* g : page.findChildren<CMSHFlexGrid*>())
        if (g->isVisible() && g->Rows() > g->FixedRows())
            grid = g;
    if (grid == nullptr)
        return false;
    const bool digital = qobject_cast<CDigitalContactFrm*>(&page) != nullptr;
    const bool pdtNumbers = qobject_cast<CDigitalPdtContactFrm*>(&page) != nullptr;
    const int row = grid->FixedRows() + choices.Below(std::min(grid->Rows() - grid->FixedRows(), 8));
    // The digital contacts: the type list, or in PDT numbering a typed id;
    // the trunking contacts: the type list or the kind list (individual,
    // PSTN, PABX, or the group kinds).
    const bool typed = pdtNumbers && choices.Chance(50);
    const int col = digital ? CDigitalContactFrm::kColType
                            : (choices.Chance(50) ? CPdtContactFrm::kColType : CPdtContactFrm::kColKind);
    if (grid->isRowHidden(row))
        return false;
    grid->SetRow(row);
    grid->SetCol(typed ? CDigitalContactFrm::kColId : col);
    if (!grid->EditCell())
        return false;
    Settle();
    CGridCellEditors* open = nullptr;
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        open = editors->IsOpen() ? editors : open;
    if (open == nullptr)
        return false;
    QWidget* widget = open->EditorWidget(open->OpenEditor());
    if (auto* edit = qobject_cast<QLineEdit*>(widget); typed && edit != nullptr) {
        // An individual number (fleet 20..65, ident 200..899) or a group
        // number (fleet 20..99, ident 900..999): the type follows the form.
        const bool individual = choices.Chance(50);
        const QString number = individual ? QStringLiteral("328%1%2").arg(20 + choices.Below(46)).arg(200 + choices.Below(700))
                                          : QStringLiteral("800%1%2").arg(20 + choices.Below(80)).arg(900 + choices.Below(100));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, number);
        QTest::keyClick(edit, Qt::Key_Return);
        log += "contact row " + std::to_string(row) + ": type number \"" + number.toStdString() + "\", Return";
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (combo == nullptr || combo->count() < 2) {
        open->HideAll();
        return false;
    }
    // Any other entry of the whole list, reached by the arrow keys.
    int to = choices.Below(combo->count() - 1);
    if (to >= combo->currentIndex() && combo->currentIndex() >= 0)
        ++to;
    while (combo->currentIndex() > to)
        QTest::keyClick(combo, Qt::Key_Up);
    while (combo->currentIndex() < to)
        QTest::keyClick(combo, Qt::Key_Down);
    const std::string chosen = combo->currentText().toStdString();
    QTest::keyClick(combo, Qt::Key_Return);
    log += "contact row " + std::to_string(row) + ", column " + std::to_string(col) + ": pick \"" + chosen + "\", Return";
    return true;
}

bool PageSessionTest::ListsCommand(CChoices& choices, std::string& log)
{
    const bool csv = choices.Chance(50);
    const int what = choices.Below(3);  // 0: export; 1: take in the exported lists; 2: the other start's
    if (what == 0) {
        prompts.AnswerFile(QString::fromStdU16String(ExportedLists(csv).u16string()));
        frame->OnCommand(csv ? FileCommandId::kExportCsv : FileCommandId::kTemplateCopy);
        log += csv ? "export the lists as CSV" : "copy the lists as a template";
        return true;
    }
    const fs::path file = what == 1 && fs::exists(ExportedLists(csv)) ? ExportedLists(csv) : OtherLists(csv);
    prompts.AnswerFile(QString::fromStdU16String(file.u16string()));
    frame->OnCommand(csv ? FileCommandId::kImportCsv : FileCommandId::kTemplatePaste);
    log += std::string(csv ? "import the CSV file " : "paste the template ") + file.filename().string();
    return true;
}

void PageSessionTest::RunSession(unsigned seed, int& stepsRun, std::string& log)
{
    ASSERT_TRUE(Begin());
    lastOpening.clear();
    CChoices choices(seed);
    CDialogEditor dialogs(choices);
    std::vector<PAGE_OPENING_DATA> opened;
    // The pages that refused a typed value with a message: a refused value
    // stays shown for the user to put right, and is not stored.
    std::set<std::string> refusing;
    for (int s = 0, steps = StepsPerSession(); s < steps; ++s) {
        std::string step;
        const CPageBase* front = Front();
        const std::string frontClass = front != nullptr ? std::string(front->PageClass()) : std::string();
        const auto messages = prompts.MessageTexts().size();
        if (!Step(choices, dialogs, opened, step))
            step += " (nothing to do)";
        Settle();
        if (prompts.MessageTexts().size() != messages) {
            step += " (message: " + prompts.MessageTexts().back().left(60).toStdString() + ")";
            if (!frontClass.empty())
                refusing.insert(frontClass);
        }
        log += "  " + std::to_string(s + 1) + ". " + step + "\n";
        ++stepsRun;
        if (::testing::Test::HasFatalFailure())
            return;
    }

    // Everything stored and saved with the pages still open, by the menu.
    CPageHost& host = *frame->PageHost();
    const auto messages = prompts.MessageTexts().size();
    const CPageBase* front = Front();
    SaveByMenu();
    Settle();
    if (prompts.MessageTexts().size() != messages && front != nullptr)
        refusing.insert(std::string(front->PageClass()));
    // A page that did not take an entry it shows stops the save, which then
    // writes nothing and says so: the user gives the entry up, the pages
    // close (each keeps what it took, as leaving it does) and the save runs
    // again.
    const QString nothingDone = LangQString(TextId::StoreRefusedNothingDone).section(QLatin1Char('%'), 0, 0);
    if (prompts.MessageTexts().size() != messages && prompts.MessageTexts().back().startsWith(nothingDone)) {
        frame->CloseAllPages();
        Settle();
        const auto before = prompts.MessageTexts().size();
        frame->OnCommand(FileCommandId::kSave);
        Settle();
        ASSERT_EQ(prompts.MessageTexts().size(), before) << "the save with no page open said something";
    }
    EXPECT_FALSE(g_bConfigModified) << "the save left a change behind";
    const Bytes saved = ReadBytes(Saved());
    ASSERT_FALSE(saved.empty());

    // A second save changes nothing.
    SaveByMenu();
    Settle();
    EXPECT_FALSE(g_bConfigModified) << "a second save left a change behind";
    const Bytes savedAgain = ReadBytes(Saved());
    EXPECT_TRUE(savedAgain == saved) << "a second save changed the file: " << DescribeChange(saved, savedAgain);

    // What each open page shows now, on the record it shows.
    std::vector<SEEN_PAGE_DATA> seen;
    for (const std::string& pageClass : host.OpenPageClasses()) {
        const auto last = lastOpening.find(pageClass);
        const PAGE_OPENING_DATA* opening = last != lastOpening.end() ? &last->second : nullptr;
        CPageBase* page = host.FindPage(pageClass);
        if (opening == nullptr || page == nullptr)
            continue;
        SEEN_PAGE_DATA s{*opening, -1, ShownTexts(*page)};
        if (auto* pager = page->findChild<CRecordPager*>())
            s.record = pager->Current();
        seen.push_back(std::move(s));
    }

    // Closing the pages, one by one as the user closes them, stores nothing
    // more.
    for (const std::string& pageClass : host.OpenPageClasses()) {
        if (QMdiSubWindow* pageFrame = host.PageFrame(pageClass))
            pageFrame->close();
        Settle();
        EXPECT_FALSE(g_bConfigModified) << "closing " << pageClass << " after the save changed the configuration";
        g_bConfigModified = false;
    }
    frame->CloseAllPages();
    Settle();
    CTreeFile afterClose;
    ASSERT_TRUE(data->SaveImage(afterClose));
    EXPECT_TRUE(afterClose.Bytes() == saved) << "closing the pages after the save changed the configuration: "
                                             << DescribeChange(saved, afterClose.Bytes());

    // A look at every page, on the configuration the session left.
    LookAtEveryPage(saved, "after the session");

    // The file opened and saved again.
    ASSERT_TRUE(data->LoadFile(Saved().u16string())) << "the saved file does not open";
    g_bConfigModified = false;
    CTreeFile again;
    ASSERT_TRUE(data->SaveImage(again));
    EXPECT_TRUE(again.Bytes() == saved) << "the file opened and saved again differs: "
                                        << DescribeChange(saved, again.Bytes());

    // Each page the session left open, on the file: what it showed comes
    // back, and the look changes nothing.
    for (const SEEN_PAGE_DATA& s : seen) {
        const bool refused = refusing.count(s.opening.pageClass) != 0;
        CPageBase* page = s.opening.OpenIn(host);
        Settle();
        if (page == nullptr) {
            ADD_FAILURE() << s.opening.Name() << " does not open again";
            continue;
        }
        if (auto* pager = page->findChild<CRecordPager*>(); pager != nullptr && s.record >= 0)
            pager->GoToRecord(s.record + 1);
        Settle();
        const QStringList texts = ShownTexts(*page);
        if (!refused && !SameTexts(texts, s.texts)) {
            QStringList lost;
            for (int i = 0; i < std::max(texts.size(), s.texts.size()); ++i)
                if (i >= texts.size() || i >= s.texts.size() || texts[i] != s.texts[i])
                    lost << (i < s.texts.size() ? s.texts[i] : QString()) + QStringLiteral("  /  now: ") +
                                (i < texts.size() ? texts[i] : QString());
            ADD_FAILURE() << s.opening.Name() << " shows otherwise when opened again on the saved file:\n    "
                          << lost.mid(0, 6).join(QStringLiteral("\n    ")).toStdString();
        }
        frame->CloseAllPages();
        Settle();
        EXPECT_FALSE(g_bConfigModified) << "a look at " << s.opening.Name() << " (record " << s.record + 1
                                        << ") on the saved file set the modified flag";
        g_bConfigModified = false;
    }
    CTreeFile looked;
    ASSERT_TRUE(data->SaveImage(looked));
    EXPECT_TRUE(looked.Bytes() == saved) << "a look at the pages on the saved file changed it: "
                                         << DescribeChange(saved, looked.Bytes());

    // A look at every page on the file opened again.
    LookAtEveryPage(saved, "on the saved file opened again");
}

void PageSessionTest::LookAtEveryPage(const Bytes& saved, const std::string& when)
{
    for (const std::string& change : page_looks::LooksThatChange(*frame, data, saved))
        ADD_FAILURE() << change << " " << when;
}

TEST_P(PageSessionTest, ASessionLeavesAFileThatReadsBackTheSame)
{
    const SESSION_CASE_DATA& c = GetParam();
    std::vector<unsigned> seeds;
    const char* first = std::getenv("PAGE_SESSION_FIRST_SEED");
    const unsigned from = first != nullptr ? c.firstSeed * 1000 + static_cast<unsigned>(std::strtoul(first, nullptr, 10))
                                           : c.firstSeed;
    if (const char* one = std::getenv("PAGE_SESSION_SEED"))
        seeds.push_back(static_cast<unsigned>(std::strtoul(one, nullptr, 10)));
    else
        for (int k = 0, n = SessionsPerCase(); k < n; ++k)
            seeds.push_back(from + static_cast<unsigned>(k));
    int stepsRun = 0;
    int failed = 0;
    for (unsigned seed : seeds) {
        std::string log;
        const int failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        RunSession(seed, stepsRun, log);
        frame->CloseAllPages();
        Settle();
        const bool sessionFailed =
            ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != failuresBefore;
        failed += sessionFailed ? 1 : 0;
        if (sessionFailed || std::getenv("PAGE_SESSION_LOG") != nullptr)
            std::cout << c.name << " seed " << seed << (sessionFailed ? " failed" : "") << "; its steps (PAGE_SESSION_SEED="
                      << seed << " replays it):\n"
                      << log << std::flush;
        if (HasFatalFailure())
            break;
    }
    std::cout << c.name << ": " << seeds.size() << " sessions, " << stepsRun << " steps, " << failed << " failed"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Radios, PageSessionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SESSION_CASE_DATA>& info) { return info.param.name; });

} // namespace
