// The edit walk: every page the menu of a configuration offers is opened in
// the main frame, edited through its controls as a user does (a typed row,
// a list entry chosen by keyboard, a tick, a grid cell), and then, without
// leaving the page, one command that reads the configuration runs: Save on
// the file's own path, the first save of a new file, template copy, CSV
// export or the write to a radio. What the command wrote must already hold
// everything the page shows: the same command run again after the page was
// closed writes the same bytes, and after a save nothing counts as changed
// (quitting asks nothing). Grid pages are also closed with a cell editor
// open: the typed cell is stored and flagged as when the cell is left.
#include "common/Globals.h"
#include "common/controls/GridFind.h"
#include "common/controls/MSHFlexGrid.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/base/RowEditDialog.h"
#include "radiolink/RWDlg.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/LinkDialogs.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"
#include "shell/Navigation.h"
#include "shell/PageBase.h"
#include "shell/PageCommands.h"
#include "shell/PageHost.h"
#include "shell/PageRegistry.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using saved_file_fixtures::FixtureCase;
using Bytes = std::vector<std::uint8_t>;

enum class Command
{
    Save,          // File > Save on the configuration's own file
    FirstSave,     // File > Save of a configuration without a file
    TemplateCopy,  // template copy
    CsvExport,     // CSV export
    WriteRadio,    // write to the radio simulator
};

const char* CommandName(Command command)
{
    switch (command) {
    case Command::Save: return "Save";
    case Command::FirstSave: return "first save";
    case Command::TemplateCopy: return "template copy";
    case Command::CsvExport: return "CSV export";
    case Command::WriteRadio: return "write to radio";
    }
    return "";
}

constexpr Command kCommands[] = {Command::Save, Command::FirstSave, Command::TemplateCopy, Command::CsvExport,
                                 Command::WriteRadio};

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct EditMade;
bool EditControlsOf(QWidget& root, std::vector<EditMade>& made);

// Closes any dialog a page opens modally while the walk drives it; while
// armed, the first row editor dialog that comes up is edited as the page is
// (a tick, a list entry, a typed box) and closed with its OK button.
class ModalCloser
{
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (auto* editor = qobject_cast<CRowEditDialog*>(modal); editor != nullptr && m_armed) {
                m_armed = false;
                std::vector<EditMade> made;
                m_edited = EditControlsOf(*editor, made);
                QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
                if (QApplication::activeModalWidget() == editor)
                    editor->reject();  // refused: closed without a store
                return;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start(20);
    }
    // The next row editor dialog is edited and accepted.
    void Arm()
    {
        m_armed = true;
        m_edited = false;
    }
    bool Edited() const { return m_edited; }
    void Disarm() { m_armed = false; }

private:
    QTimer m_timer;
    bool m_armed = false;
    bool m_edited = false;
};

// ---- The controls the walk edits ----

// Line edits that filter a grid or a list: they choose what is shown, not
// what is stored.
std::set<const QWidget*> FilterEdits(QWidget& page)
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

// A control a user can edit on the page as it is shown: visible, enabled,
// not one of the paging controls, not the inner edit of a list or spin box
// and not a grid's hidden cell editor.
bool Editable(QWidget* w, QWidget& page)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    for (QWidget* p = w->parentWidget(); p != nullptr && p != &page; p = p->parentWidget()) {
        if (qobject_cast<CRecordPager*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return false;
    }
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        for (auto kind : {CGridCellEditors::Editor::Text, CGridCellEditors::Editor::List, CGridCellEditors::Editor::Tone})
            if (editors->EditorWidget(kind) == w)
                return false;
    return true;
}

// The text a user types to change a box: a number one step on, a decimal
// with its last digit changed, a text with a letter added (or its last
// character changed when it is full): a name stays unlike the names of the
// other records.
QString ChangedText(const QString& text, int maxLength)
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    if (isNumber) {
        QString up = QString::number(value + 1);
        if (maxLength <= 0 || up.size() <= maxLength)
            return up;
        return QString::number(value - 1);
    }
    if (text.isEmpty())
        return QStringLiteral("7");
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+[.,][0-9]+$"));
    QString changed = text;
    if (!decimal.match(text).hasMatch() && (maxLength <= 0 || text.size() < maxLength))
        return changed + QLatin1Char('W');
    const QChar last = changed.back();
    QChar next = QLatin1Char('1');
    if (last.isDigit())
        next = last == QLatin1Char('9') ? QLatin1Char('8') : QChar(last.unicode() + 1);
    else if (last >= QLatin1Char('a') && last < QLatin1Char('z'))
        next = QChar(last.unicode() + 1);
    else if (last >= QLatin1Char('A') && last < QLatin1Char('Z'))
        next = QChar(last.unicode() + 1);
    else if (last.isLetter())
        next = QLatin1Char('W');
    changed.back() = next;
    return changed;
}

struct EditMade
{
    std::string kind;
    std::string control;  // objectName (the control id)
    // Where the control is on the page built again: its class, name and
    // place among the page's children of that class and name; for a cell,
    // the grid's place and the cell.
    std::string className;
    int index = 0;
    int row = -1;
    int col = -1;
};

// The place of w among the page's children of its class and name.
template <typename T>
int PlaceOf(QWidget& page, T* w)
{
    int index = 0;
    for (T* other : page.findChildren<T*>()) {
        if (other == w)
            return index;
        if (other->objectName() == w->objectName() && other->metaObject() == w->metaObject())
            ++index;
    }
    return -1;
}

template <typename T>
T* Find(QWidget& page, const EditMade& edit)
{
    int index = 0;
    for (T* w : page.findChildren<T*>()) {
        if (w->objectName().toStdString() != edit.control || edit.className != w->metaObject()->className())
            continue;
        if (index++ == edit.index)
            return w;
    }
    return nullptr;
}

// What an edited control shows: the tick, the list entry, the text, the
// cell's text.
QString Shown(QWidget& page, const EditMade& edit)
{
    if (edit.kind == "tick") {
        auto* box = Find<QCheckBox>(page, edit);
        return box == nullptr ? QStringLiteral("<none>") : QString::number(box->checkState());
    }
    if (edit.kind == "list") {
        auto* combo = Find<QComboBox>(page, edit);
        return combo == nullptr ? QStringLiteral("<none>") : combo->currentText();
    }
    if (edit.kind == "typed") {
        auto* line = Find<QLineEdit>(page, edit);
        return line == nullptr ? QStringLiteral("<none>") : line->text();
    }
    if (edit.row < 0)
        return QStringLiteral("<dialog>");  // checked through what the commands wrote
    auto* grid = Find<CMSHFlexGrid>(page, edit);
    if (grid == nullptr || edit.row >= grid->Rows() || edit.col >= grid->Cols())
        return QStringLiteral("<none>");
    return grid->TextMatrix(edit.row, edit.col);
}

template <typename T>
EditMade Made(const char* kind, QWidget& page, T* w)
{
    EditMade edit;
    edit.kind = kind;
    edit.control = w->objectName().toStdString();
    edit.className = w->metaObject()->className();
    edit.index = PlaceOf(page, w);
    return edit;
}

// A tick of the first editable check box, by mouse.
bool TickOne(QWidget& page, std::vector<EditMade>& made)
{
    for (QCheckBox* box : page.findChildren<QCheckBox*>()) {
        if (!Editable(box, page))
            continue;
        // A click on the box itself (a wide check box's middle may lie
        // beyond its text).
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
        made.push_back(Made("tick", page, box));
        return true;
    }
    return false;
}

// The next entry of the first editable list with more than one entry, by
// keyboard.
bool ChooseOne(QWidget& page, std::vector<EditMade>& made)
{
    for (QComboBox* combo : page.findChildren<QComboBox*>()) {
        if (!Editable(combo, page) || combo->count() < 2)
            continue;
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        made.push_back(Made("list", page, combo));
        return true;
    }
    return false;
}

// A changed text typed into the first editable box; the box keeps the focus.
bool TypeOne(QWidget& page, std::vector<EditMade>& made)
{
    const std::set<const QWidget*> filters = FilterEdits(page);
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        if (!Editable(edit, page) || edit->isReadOnly() || filters.count(edit))
            continue;
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, ChangedText(edit->text(), edit->maxLength()));
        if (getenv("WALK_DEBUG"))
            std::cerr << "DEBUG typed " << edit->objectName().toStdString() << " '" << edit->text().toStdString()
                      << "' focus " << edit->hasFocus() << std::endl;
        made.push_back(Made("typed", page, edit));
        return true;
    }
    return false;
}

// The open cell editor of the page, if any.
CGridCellEditors* OpenEditors(QWidget& page)
{
    for (CGridCellEditors* editors : page.findChildren<CGridCellEditors*>())
        if (editors->IsOpen())
            return editors;
    return nullptr;
}

// Opens the editor of the first editable cell of a shown grid and changes
// what it holds; the editor stays open.
bool EditOneCell(QWidget& page, std::vector<EditMade>& made)
{
    for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
        if (!grid->isVisible())
            continue;
        const int lastRow = std::min(grid->Rows(), grid->FixedRows() + 3);
        for (int row = grid->FixedRows(); row < lastRow; ++row) {
            if (grid->isRowHidden(row))
                continue;
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0)
                    continue;
                grid->SetRow(row);
                grid->SetCol(col);
                if (!grid->EditCell())
                    continue;
                QCoreApplication::processEvents();
                CGridCellEditors* editors = OpenEditors(page);
                if (editors == nullptr)
                    continue;
                QWidget* widget = editors->EditorWidget(editors->OpenEditor());
                if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(edit, ChangedText(edit->text(), edit->maxLength()));
                } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                    if (combo->count() < 2) {
                        editors->HideAll();
                        continue;
                    }
                    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
                } else {
                    continue;
                }
                EditMade cell = Made("cell", page, grid);
                cell.row = row;
                cell.col = col;
                made.push_back(cell);
                return true;
            }
        }
    }
    return false;
}

// A tick, a list entry and a typed box of a dialog.
bool EditControlsOf(QWidget& root, std::vector<EditMade>& made)
{
    const std::size_t before = made.size();
    TickOne(root, made);
    ChooseOne(root, made);
    TypeOne(root, made);
    return made.size() > before;
}

// Opens the row editor dialog of the first data row of a shown grid by a
// double click, as a user does; the modal closer edits it and presses OK.
bool EditInDialog(QWidget& page, ModalCloser& closer, std::vector<EditMade>& made)
{
    for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
        if (!grid->isVisible() || grid->Rows() <= grid->FixedRows())
            continue;
        const int row = grid->FixedRows();
        const QModelIndex cell = grid->model()->index(row, grid->FixedCols());
        const QRect rect = grid->visualRect(cell);
        if (!rect.isValid())
            continue;
        closer.Arm();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        Settle();
        const bool edited = closer.Edited();
        closer.Arm();
        closer.Disarm();
        if (!edited)
            continue;
        EditMade dialog;
        dialog.kind = "dialog";
        dialog.control = grid->objectName().toStdString();
        made.push_back(dialog);
        return true;
    }
    return false;
}

// The pages on which the walk finds nothing to edit, and why. Every other
// offered page has at least one control the walk edits. Controls the walk
// never edits anywhere: the paging controls of a record pager and the filter
// and search boxes of grids and list pairs (they choose what is shown and
// store nothing), buttons (Add, Delete, the moves of a list pair: their
// pages' own tests drive them), and a list with a single entry.
struct NOT_WALKED_DATA
{
    const char* pageClass;
    const char* reason;
};

const NOT_WALKED_DATA kNotWalked[] = {
    {"CRadioInfoFrm", "the radio's own information: every field is read-only"},
    {"CPdtContactClusterListFrm",
     "a list pair only: its edits are moves between the two lists by its buttons (PdtListSelectPage tests)"},
};

const NOT_WALKED_DATA* NotWalked(const std::string& pageClass)
{
    for (const NOT_WALKED_DATA& row : kNotWalked)
        if (pageClass == row.pageClass)
            return &row;
    return nullptr;
}

// ---- Configurations ----

// One model of each model group, the second signalling region and the
// trunking sub-types (the visit matrix's configurations).
std::vector<FixtureCase> WalkConfigurations()
{
    std::vector<FixtureCase> cases;
#if defined(__SANITIZE_ADDRESS__)
    cases.push_back({u"QV005", 4});
    cases.push_back({u"QV065", 50});
#else
    for (std::u16string_view model :
         {u"QV005", u"QV465", u"QL625", u"QL665", u"QV435", u"ZN395Q", u"QV445", u"QV065"})
        cases.push_back({model, 4});
    cases.push_back({u"QV465", 2});
    cases.push_back({u"QV005", 20});
    cases.push_back({u"QL665", 18});
    cases.push_back({u"QV065", 50});
    cases.push_back({u"ZN395Q", 52});
#endif
    return cases;
}

// The filled file of a case, made once per case.
const Bytes& FilledFile(const FixtureCase& c)
{
    static std::map<std::string, Bytes> files;
    Bytes& bytes = files[saved_file_fixtures::CaseName(c)];
    if (bytes.empty())
        bytes = saved_file_fixtures::SaveFilled(c);
    return bytes;
}

// The page classes the main menu of the current selection opens (its page
// commands through their variant rules), and the radio information page.
std::vector<std::string> OfferedPageClasses()
{
    QMenuBar bar;
    BuildMainMenu(bar, CurrentNavContext(), [](int) {}, true);
    std::vector<int> ids = MenuCommandIds(bar);
    ids.push_back(static_cast<int>(NavCommand::kRadioInfo));
    std::vector<std::string> pages;
    std::set<std::string> seen;
    for (int id : ids) {
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(static_cast<unsigned>(id));
        if (open.factory && seen.insert(open.slotKey).second)
            pages.push_back(open.slotKey);
    }
    return pages;
}

class PageEditWalkTest : public ::testing::TestWithParam<FixtureCase>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"editwalk"};
    TempDir dir{"editwalk"};
    ScriptedPrompts prompts;
    CScopedRadioSimulator simulator;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    CMachineData* savedData = g_pMachineData;
    std::u16string savedPath = g_CurrentFilePath;
    FILE_COMMAND_HOOKS_DATA savedFileHooks = FileCommandHooks();
    MainFrameHooks savedFrameHooks = CMainFrame::Hooks();
    DeviceDialogRunner savedReadWrite;
    std::unique_ptr<CMainFrame> frame;
    std::string configuration;

    void SetUp() override
    {
        configuration = saved_file_fixtures::CaseName(GetParam());
        prompts.DismissUnscripted();
        CPageRegistry::Instance().Clear();
        RegisterAllPages();
        ASSERT_TRUE(Prepare());
        frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*frame);
        InstallLinkDialogs(*frame);
        savedReadWrite = SetDeviceDialog(DeviceDialog::ReadWrite, [this](CMainFrame& f, int direction) {
            RunWrite(f, direction);
        });
        frame->show();
        QApplication::setActiveWindow(frame.get());
    }

    void TearDown() override
    {
        if (frame)
            frame->CloseAllPages();
        SetDeviceDialog(DeviceDialog::ReadWrite, savedReadWrite);
        frame.reset();
        Settle();
        CPageRegistry::Instance().Clear();
        FileCommandHooks() = savedFileHooks;
        CMainFrame::Hooks() = savedFrameHooks;
        g_pMachineData = savedData;
        g_CurrentFilePath = savedPath;
        g_bConfigModified = false;
        g_ReadNotSaved = false;
    }

    fs::path Target(const char* name) const { return dir / name; }

    // The filled configuration of the case, saved on its own path: no
    // change pending.
    bool Prepare()
    {
        const FixtureCase& c = GetParam();
        auto fresh = std::make_unique<CMachineData>();
        CTreeFile image(FilledFile(c));
        if (!fresh->LoadImage(image))
            return false;
        data = std::move(fresh);
        g_pMachineData = data.get();
        if (!data->SaveFile(Target("walk.dat").u16string()))
            return false;
        g_CurrentFilePath = Target("walk.dat").u16string();
        g_bConfigModified = false;
        g_ReadNotSaved = false;
        // The radio takes this configuration: same model, sub-type and band.
        simulator.Radio().SetIdentity(g_strRadioModel, g_byRadioSubType, u"V1.00.110.00", u"SN001500ABCDEFGH",
                                      static_cast<std::uint16_t>(g_dRadioMinRxFreq),
                                      static_cast<std::uint16_t>(g_dRadioMaxRxFreq));
        return true;
    }

    // The write to a radio: the read/write dialog, started as the user
    // starts it, against the simulator.
    void RunWrite(CMainFrame& f, int direction)
    {
        CRWDlg dialog(&f);
        dialog.SetDirection(direction == 0 ? CRWDlg::kRead : CRWDlg::kWrite);
        dialog.show();
        QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
        QElapsedTimer timer;
        timer.start();
        while (dialog.SessionRunning() && timer.elapsed() < 30000)
            QTest::qWait(2);
        m_WriteOutcome = dialog.LastResult() ? static_cast<int>(dialog.LastResult()->outcome) : -1;
        dialog.close();
    }

    // Runs a command through the main frame; the output it wrote (empty
    // when it wrote nothing).
    Bytes RunCommand(Command command, int round)
    {
        const fs::path out = Target(("out" + std::to_string(round)).c_str());
        std::error_code ec;
        fs::remove(out, ec);
        switch (command) {
        case Command::Save:
            frame->OnCommand(FileCommandId::kSave);
            return ReadBytes(g_CurrentFilePath);
        case Command::FirstSave:
            prompts.AnswerFile(QString::fromStdString(out.string()));
            frame->OnCommand(FileCommandId::kSave);
            return ReadBytes(out);
        case Command::TemplateCopy:
            prompts.AnswerFile(QString::fromStdString(out.string()));
            frame->OnCommand(FileCommandId::kTemplateCopy);
            return ReadBytes(out);
        case Command::CsvExport:
            prompts.AnswerFile(QString::fromStdString(out.string()));
            frame->OnCommand(FileCommandId::kExportCsv);
            return ReadBytes(out);
        case Command::WriteRadio: {
            simulator.Radio().ClearRecord();
            m_WriteOutcome = -1;
            frame->OnCommand(DeviceCommandId::kWriteRadio);
            Settle();
            const Bytes written = simulator.Radio().LastWrittenImage();
            // The radio's identity goes into the header; what follows is the
            // configuration as saved.
            return written.size() > 308 ? Bytes(written.begin() + 308, written.end()) : Bytes{};
        }
        }
        return {};
    }

    int m_WriteOutcome = -1;
};

TEST_P(PageEditWalkTest, EveryCommandWritesWhatTheOpenPageShows)
{
    ModalCloser closer;
    const std::vector<std::string> pages = OfferedPageClasses();
    ASSERT_GE(pages.size(), 20u);
    int pagesEdited = 0;
    int editsThatReachedTheOutput = 0;
    std::vector<std::string> notEdited;
    std::vector<std::string> noChange;
    for (const std::string& name : pages) {
        SCOPED_TRACE(name);
        bool anyEdit = false;
        bool reached = false;
        std::string lastEdits;
        for (std::size_t c = 0; c < std::size(kCommands); ++c) {
            const Command command = kCommands[c];
            SCOPED_TRACE(CommandName(command));
            ASSERT_TRUE(Prepare());
            if (command == Command::FirstSave)
                g_CurrentFilePath.clear();
            // The output of the command before any edit.
            Bytes untouched;
            if (command != Command::Save && command != Command::FirstSave && command != Command::WriteRadio) {
                untouched = RunCommand(command, 0);
            } else if (command == Command::Save || command == Command::FirstSave) {
                untouched = ReadBytes(Target("walk.dat"));
            }
            frame->PageHost()->OpenPage(name);
            Settle();
            CPageBase* page = frame->PageHost()->FindPage(name);
            if (page == nullptr) {
                ADD_FAILURE() << configuration << " " << name << ": the page did not open";
                break;
            }
            // Every kind of control once (a row editor dialog first, where a
            // double click on a row opens one); the last one keeps what it holds
            // pending: on every other command the typed box, else the cell
            // editor.
            // The program's window has the keyboard, as for a user.
            QApplication::setActiveWindow(frame.get());
            if (!frame->isActiveWindow())
                ADD_FAILURE() << "the main window cannot be made the active one";
            std::vector<EditMade> made;
            EditInDialog(*page, closer, made);
            TickOne(*page, made);
            ChooseOne(*page, made);
            if (c % 2 == 0) {
                EditOneCell(*page, made);
                TypeOne(*page, made);
            } else {
                TypeOne(*page, made);
                EditOneCell(*page, made);
            }
            Settle();
            anyEdit = anyEdit || !made.empty();
            if (made.empty())
                break;  // nothing the walk can edit on this page

            const Bytes withPageOpen = RunCommand(command, 1);
            Settle();
            if (command == Command::WriteRadio && m_WriteOutcome != static_cast<int>(RadioSessionOutcome::Completed)) {
                ADD_FAILURE() << configuration << " " << name << ": the write did not complete ("
                              << m_WriteOutcome << ")";
                continue;
            }
            // What the edited controls show once the command has run (the
            // page may have put a typed value into its own form).
            std::vector<QString> shownAfterCommand;
            if (CPageBase* open = frame->PageHost()->FindPage(name))
                for (const EditMade& e : made)
                    shownAfterCommand.push_back(Shown(*open, e));
            const bool savedNow = command == Command::Save || command == Command::FirstSave;
            if (savedNow)
                EXPECT_FALSE(g_bConfigModified)
                    << configuration << " " << name << ": a save with the page open leaves a change behind";
            // Close the page; what it still had to store now reaches the
            // configuration.
            frame->CloseAllPages();
            Settle();
            if (savedNow)
                EXPECT_FALSE(g_bConfigModified)
                    << configuration << " " << name << ": closing the page after the save changed the configuration"
                    << " (quitting would ask to save)";
            // The same command again, with the page closed.
            if (command == Command::FirstSave)
                g_CurrentFilePath.clear();
            const Bytes afterClose = RunCommand(command, 2);
            std::ostringstream edits;
            for (const EditMade& e : made)
                edits << e.kind << " " << e.className << " " << e.control << "; ";
            lastEdits = edits.str();
            if (getenv("WALK_DEBUG"))
                std::cerr << "DEBUG " << name << " " << CommandName(command) << ": " << lastEdits << std::endl;
            EXPECT_FALSE(withPageOpen.empty()) << configuration << " " << name << ": the command wrote nothing";
            EXPECT_TRUE(withPageOpen == afterClose)
                << configuration << " " << name << ": " << CommandName(command)
                << " with the page open missed what the page held (edits: " << edits.str() << ")";
            if (!untouched.empty() && withPageOpen != untouched)
                reached = true;
            // With the saved file loaded again, the page shows what the user
            // left on it.
            if (!shownAfterCommand.empty() && command == Command::Save) {
                EXPECT_TRUE(data->LoadFile(g_CurrentFilePath))
                    << configuration << " " << name << ": the saved file does not load";
                frame->PageHost()->OpenPage(name);
                Settle();
                if (CPageBase* again = frame->PageHost()->FindPage(name)) {
                    for (std::size_t e = 0; e < made.size(); ++e) {
                        const QString shown = Shown(*again, made[e]);
                        EXPECT_EQ(shown.toStdString(), shownAfterCommand[e].toStdString())
                            << configuration << " " << name << ": the " << made[e].kind << " edit of "
                            << made[e].className << " " << made[e].control << " shows otherwise when the page "
                            << "is opened again on the saved file (lost)";
                    }
                }
                frame->CloseAllPages();
                Settle();
            }
        }
        if (anyEdit) {
            ++pagesEdited;
            editsThatReachedTheOutput += reached ? 1 : 0;
            if (!reached)
                noChange.push_back(name + " (" + lastEdits + ")");
        } else {
            notEdited.push_back(name);
        }
    }
    for (const std::string& name : notEdited)
        EXPECT_NE(NotWalked(name), nullptr)
            << configuration << " " << name << ": the walk finds nothing to edit, and the table does not say why";
    std::ostringstream summary;
    summary << configuration << ": " << pagesEdited << " pages edited, " << editsThatReachedTheOutput
            << " with an edit that reached a file; nothing to edit on:";
    for (const std::string& name : notEdited)
        summary << " " << name;
    summary << "; edits that changed no file on:";
    for (const std::string& name : noChange)
        summary << " " << name;
    std::cout << summary.str() << std::endl;
    EXPECT_GE(pagesEdited, 20) << summary.str();
}

// A page closed while a cell editor is open keeps the typed cell, stored and
// flagged as when the cell is left with Enter before the page is closed.
TEST_P(PageEditWalkTest, ClosingWithACellEditorOpenStoresTheCell)
{
    ModalCloser closer;
    int cellsEdited = 0;
    int cellsThatChangedTheFile = 0;
    for (const std::string& name : OfferedPageClasses()) {
        SCOPED_TRACE(name);
        struct Result
        {
            Bytes saved;
            bool modified = false;
            bool edited = false;
        };
        auto run = [&](bool leaveWithEnter) {
            Result result;
            EXPECT_TRUE(Prepare());
            frame->PageHost()->OpenPage(name);
            Settle();
            CPageBase* page = frame->PageHost()->FindPage(name);
            if (page == nullptr)
                return result;
            std::vector<EditMade> made;
            result.edited = EditOneCell(*page, made);
            if (!result.edited) {
                frame->CloseAllPages();
                Settle();
                return result;
            }
            if (leaveWithEnter) {
                if (CGridCellEditors* editors = OpenEditors(*page)) {
                    QWidget* widget = editors->EditorWidget(editors->OpenEditor());
                    QTest::keyClick(widget, Qt::Key_Return);
                    editors->CommitOpen();
                }
            }
            Settle();
            frame->CloseAllPages();
            Settle();
            result.modified = g_bConfigModified;
            CTreeFile image;
            EXPECT_TRUE(data->SaveImage(image));
            result.saved = image.Bytes();
            return result;
        };
        const Result left = run(true);
        if (!left.edited)
            continue;
        const Result closed = run(false);
        ++cellsEdited;
        EXPECT_TRUE(closed.saved == left.saved)
            << configuration << " " << name << ": closing with the cell editor open lost what it held";
        EXPECT_EQ(closed.modified, left.modified)
            << configuration << " " << name << ": closing with the cell editor open set the modified flag otherwise";
        if (left.modified)
            ++cellsThatChangedTheFile;
    }
    std::cout << configuration << ": " << cellsEdited << " grid pages, " << cellsThatChangedTheFile
              << " with a cell edit that changed the configuration" << std::endl;
    EXPECT_GE(cellsEdited, 3);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PageEditWalkTest, ::testing::ValuesIn(WalkConfigurations()),
                         [](const ::testing::TestParamInfo<FixtureCase>& info) {
                             return saved_file_fixtures::CaseName(info.param);
                         });

} // namespace
