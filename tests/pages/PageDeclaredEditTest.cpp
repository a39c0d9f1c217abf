// The declared edit: every page the menus offer on every configuration of
// the visit matrix (each on its file of random records) is edited through
// the keyboard to the ends of its fields' declared ranges (model/FieldFacts.h),
// not the ends of its controls' own:
//  - every shown, enabled form row over a declared field takes, one pass to
//    each end, its field's maximum and minimum typed into its box, its list's
//    last and first entry (End, Home), a text of its field's full length of
//    the characters it takes, a radio group's last and first button; every
//    check box is ticked first (it enables the rows it governs). A box must
//    show what was typed; a row a page rule keeps from an end (a bound set by
//    another row) takes it in a later round, after the other rows moved;
//  - every cell of every row of every grid column over a declared field
//    (IGridNamedFields, DeclaredGridField) is opened by F2 and takes its
//    field's maximum and minimum, its list's last and first entry, or a
//    text of its field's full length, and left by Return; the cell must
//    show what was typed;
//  - the page stores (deactivated, closed), the configuration is saved and
//    the file loaded: every row's field and every cell's field holds what
//    its control showed;
//  - every list over a declared field offers the entries of its table in
//    tests/pages/fixtures/list_texts.txt, written from the words the
//    system's descriptions give (a list of a selection may offer a part of
//    its table: fewer powers in another band);
//  - on a page not in kNotYetConverted every row, grid column and other
//    control that edits a value is over a declared field (check boxes, the
//    0/1 of their own, aside).
#include "PageProbe.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/GridFind.h"
#include "common/controls/SubEdit.h"
#include "model/SavedFileFixtures.h"
#include "pages/PageCatalog.h"
#include "pages/base/KeptEntry.h"
#include "support/AllPagesScope.h"
#include "support/LanguageScope.h"
#include "support/ModalCloser.h"
#include "support/PageLooks.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace page_probe;

// The pages whose controls are not yet over declared fields, by class; each
// leaves the list as its family converts it (a page of the list is opened
// and left, nothing more).
const char* const kNotYetConverted[] = {
    "C2TContactFrm", "C2TDecodeTemFrm", "C2TSystemFrm", "C5TAutoAckFrm", "C5TDecodeDefineFrm", "C5TEncodeSeqFrm",
    "C5TEncodeTelFrm", "C5TStatusFrm", "C5TSystemFrm", "CAnaChanInfoFrm", "CCallListFrm", "CDdaTemplateFrm",
    "CDigiChanInfoFrm", "CDigitalPdtContactFrm", "CDigitalRxGroupListFrm", "CDtmfCallListFrm", "CDtmfDecodeFrm",
    "CDtmfSystem5TFrm", "CDtmfSystemFrm", "CEmer5TFrm", "CEmerAnaFrm", "CEmerDigitalFrm", "CEmerMDCFrm",
    "CEmerOtherFrm", "CEncryptFrm", "CIPConfigFrm", "CKeySetButtonFrm", "CKeySetButtonMobileFrm",
    "CKeySetCallKeyFrm", "CKeySetShortCutFrm", "CMdcContactFrm", "CMdcShortFrm", "CMdcStatusFrm", "CMdcSystemFrm",
    "CMpt1343SchemeFrm", "CMptBaseKeyFrm", "CMptContactFrm", "CMptHuntFlexChFrm", "CMptHuntFrm",
    "CMptMulBaseStation", "CMptOtherFrm", "CMptSetCounterFrm", "CMptSetTimerFrm", "CMptStatusMsgFrm",
    "CMptZepSchemeFrm", "CPdt1343SchemeFrm", "CPdtBaseAttachmentsFrm", "CPdtBaseGpsFrm", "CPdtBaseKeyFrm",
    "CPdtBaseMenuFrm", "CPdtBaseMobileKeyFrm", "CPdtBaseOneKeyCallFrm", "CPdtBaseSafeFrm", "CPdtBaseShortCutFrm",
    "CPdtBaseShortTxtFrm", "CPdtBaseStatusMsgFrm", "CPdtBaseUiFrm", "CPdtCommonContactFrm",
    "CPdtContactClusterListFrm", "CPdtContactFrm", "CPdtDial1343eCodeMapFrm", "CPdtDial1343eRuleFrm",
    "CPdtDial1343eStrMapFrm", "CPdtDialDialModeFrm", "CPdtMoniGroupListFrm", "CPdtNetFrm", "CPdtNetPellavorFrm",
    "CPdtScanExFixChFrm", "CPdtScanFixChFrm", "CPdtScanFlexChFrm", "CPdtScanQuickExchCtrlCh", "CPdtScanScanFrm",
    "CPdtSysSysFrm", "CPersonalFrm", "CRoamListFrm", "CScanListFrm", "CSignal2TFrm", "CSignal5TFrm",
    "CSignalDigitalFrm", "CT3TimerView", "CTestFrequencyFrm", "CUserDefSys5TFrm", "CUserDefinedAlertFrm",
};

bool Converted(const std::string& pageClass)
{
    return std::none_of(std::begin(kNotYetConverted), std::end(kNotYetConverted),
                        [&](const char* c) { return pageClass == c; });
}

// Controls of a converted page that edit no field of their own, by page and
// control id.
struct OWN_CONTROL_DATA
{
    const char* pageClass;
    int id;
    const char* why;
};
const OWN_CONTROL_DATA kOwnControls[] = {
    {"CGenPasswordFrm", 1033, "password 1 typed again beside its box"},
    {"CGenPasswordFrm", 1036, "password 2 typed again beside its box"},
    {"CGenPasswordFrm", 1039, "password 3 typed again beside its box"},
    {"CGenPasswordFrm", 1042, "password 4 typed again beside its box"},
    {"CLdPriCallFrm", 1386, "the search text that narrows the available channels"},
    {"CPhoneSystemFrm", CRecordPager::kIdGoTo, "the number of the system to show"},
    {"CZoneSettingFrm", 1386, "the search text that narrows the available channels"},
    {"CZoneSettingFrm", CRecordPager::kIdGoTo, "the number of the zone to show"},
};

bool OwnControl(const std::string& pageClass, const QWidget* w)
{
    // The search filters above a list page's grid edit no value.
    bool isNumber = false;
    const int id = w->objectName().toInt(&isNumber);
    if (isNumber && id >= CGridFind::kFilterEditId && id < CGridFind::kFilterEditId + CGridFind::kMaxFilters)
        return true;
    return std::any_of(std::begin(kOwnControls), std::end(kOwnControls), [&](const OWN_CONTROL_DATA& c) {
        return pageClass == c.pageClass && w->objectName() == QString::number(c.id);
    });
}

// A row a rule of its page may keep from an end for good, whatever the other
// rows show: the rule, said once in the page's rules.
struct KEPT_FROM_END_DATA
{
    const char* pageClass;
    int rowId;
    const char* why;
};
const KEPT_FROM_END_DATA kKeptFromEnd[] = {
    {"CGenChanFrm", 1026, "pair A takes no channel of the same name as pair B's (ZoneChoiceRules, text 80021)"},
    {"CGenChanFrm", 1077, "pair B takes no channel of the same name as pair A's (ZoneChoiceRules, text 80021)"},
    {"CAccessoriesFrm", 1386, "the count 0 shows as the unlimited entry of its list spin (text 2250)"},
    {"CAccessoriesFrm", 1793, "the duration's whole fits the file's 16-bit count of seconds (Accessory::DurationFits)"},
    {"CAccessoriesFrm", 1795, "60 minutes show as the next hour, as the file's count of seconds gives them back"},
    {"CAccessoriesFrm", 1801, "60 seconds show as the next minute, as the file's count of seconds gives them back"},
};

// A grid column whose cells a rule of its page may keep from an end, row by
// row, whatever the test typed before: the rule, said once in the page's
// rules. A cell kept is not compared after the save.
struct GRID_KEPT_FROM_END_DATA
{
    const char* pageClass;
    int col;
    const char* why;
};
const GRID_KEPT_FROM_END_DATA kGridKeptFromEnd[] = {
    {"CDigitalContactFrm", 3,
     "the last group-call contact and the last member of the RX group lists keep their type (80051, 3607); a "
     "special call takes one of 16 free special ids (ContactRules)"},
};

bool GridKeptFromEnd(const std::string& pageClass, int col)
{
    return std::any_of(std::begin(kGridKeptFromEnd), std::end(kGridKeptFromEnd),
                       [&](const GRID_KEPT_FROM_END_DATA& k) { return pageClass == k.pageClass && col == k.col; });
}

bool KeptFromEnd(const std::string& pageClass, int rowId)
{
    return std::any_of(std::begin(kKeptFromEnd), std::end(kKeptFromEnd), [&](const KEPT_FROM_END_DATA& k) {
        return pageClass == k.pageClass && rowId == k.rowId;
    });
}

// A box whose text reaches the record only when typed again into its
// confirmation box beside it: the test types the same text there.
int ConfirmationOf(const std::string& pageClass, int boxId)
{
    static const struct
    {
        const char* pageClass;
        int box;
        int confirm;
    } kConfirmed[] = {{"CGenPasswordFrm", 1028, 1033},
                      {"CGenPasswordFrm", 1035, 1036},
                      {"CGenPasswordFrm", 1038, 1039},
                      {"CGenPasswordFrm", 1041, 1042}};
    for (const auto& c : kConfirmed)
        if (pageClass == c.pageClass && boxId == c.box)
            return c.confirm;
    return 0;
}

// ---- The table of list texts ----

struct TABLE_ENTRY
{
    std::int64_t value;
    QString text;
};

// A language text's entries separated by "|", entry k taking k.
std::vector<TABLE_ENTRY> LangListEntries(int textId)
{
    QComboBox combo;
    ComboFillFromLangList(&combo, textId);
    std::vector<TABLE_ENTRY> entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.push_back({i, combo.itemText(i)});
    return entries;
}

// The tables of tests/pages/fixtures/list_texts.txt by field; a field of
// several tables (one per selection) holds each. A table is its field's name
// ("RECORD::member", then any word naming the selection) on a line of its
// own, then one line per entry: the value and its text, the text a literal
// or "#id", the language text id the description names; "* #id" stands for
// the entries of a language text separated by "|", entry k taking k. Lines
// starting "//" are comments; an empty line ends a table.
const std::map<std::string, std::vector<std::vector<TABLE_ENTRY>>>& ListTexts()
{
    static std::map<std::string, std::vector<std::vector<TABLE_ENTRY>>> tables;
    if (!tables.empty())
        return tables;
    const std::filesystem::path path =
        std::filesystem::path(RADIO_RESOURCES_DIR) / ".." / "tests" / "pages" / "fixtures" / "list_texts.txt";
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::string line;
    std::vector<TABLE_ENTRY>* table = nullptr;
    const auto textOf = [](const std::string& t) {
        return t.size() > 1 && t[0] == '#' ? Form::Lang(std::stoi(t.substr(1))) : QString::fromStdString(t);
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("//", 0) == 0)
            continue;
        if (line.empty()) {
            table = nullptr;
            continue;
        }
        if (table == nullptr) {
            const std::string field = line.substr(0, line.find(' '));
            tables[field].emplace_back();
            table = &tables[field].back();
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string value = line.substr(0, space);
        const std::string text = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (value == "*") {
            for (const TABLE_ENTRY& e : LangListEntries(std::stoi(text.substr(1))))
                table->push_back(e);
        } else {
            table->push_back({std::stoll(value), textOf(text)});
        }
    }
    return tables;
}

// A list's entries (value, text) other than its kept entry.
std::vector<TABLE_ENTRY> ListEntries(const QComboBox* combo)
{
    std::vector<TABLE_ENTRY> entries;
    const int kept = KeptEntryRow(combo);
    for (int i = 0; i < combo->count(); ++i)
        if (i != kept && !IsKeptEntryText(combo->itemText(i)))
            entries.push_back({combo->itemData(i).toLongLong(), combo->itemText(i)});
    return entries;
}

// Whether a list's entries are its table's, or a part of it in its order.
bool MatchesTable(const std::vector<TABLE_ENTRY>& shown, const std::vector<TABLE_ENTRY>& table)
{
    std::size_t at = 0;
    for (const TABLE_ENTRY& e : shown) {
        while (at < table.size() && table[at].value != e.value)
            ++at;
        if (at == table.size() || table[at].text != e.text)
            return false;
        ++at;
    }
    return !shown.empty() || table.empty();
}

std::string Describe(const std::vector<TABLE_ENTRY>& entries)
{
    std::string text;
    for (const TABLE_ENTRY& e : entries)
        text += (text.empty() ? "" : ", ") + std::to_string(e.value) + " \"" + e.text.toStdString() + "\"";
    return text;
}

// Compares a declared list's entries with its field's tables.
void CheckListTexts(const FIELD_FACTS& declared, const std::vector<TABLE_ENTRY>& shown, const std::string& where,
                    int& compared)
{
    const FIELD_FACTS f = field_facts::Now(declared);
    if (f.entries.empty() && f.listTextId == 0)
        return;  // a list of records the page fills
    ++compared;
    const auto tables = ListTexts().find(f.name);
    if (tables == ListTexts().end()) {
        ADD_FAILURE() << where << ": the list of " << f.name << " has no table in list_texts.txt; it offers "
                      << Describe(shown);
        return;
    }
    if (std::none_of(tables->second.begin(), tables->second.end(),
                     [&](const std::vector<TABLE_ENTRY>& table) { return MatchesTable(shown, table); }))
        ADD_FAILURE() << where << ": the list of " << f.name << " offers " << Describe(shown)
                      << ", which its table does not give (" << Describe(tables->second.front()) << ")";
}

// ---- Typing ----

enum class End
{
    Maximum,
    Minimum,
};

const char* EndName(End end)
{
    return end == End::Maximum ? "maximum" : "minimum";
}

// The text of a field's end in its shown unit.
QString EndText(const FIELD_FACTS& f, End end)
{
    const FORM_NUMBER n = DeclaredNumber(f);
    return QString::number(end == End::Maximum ? n.maximum : n.minimum, 'f', n.decimals);
}

// A text of the field's full length, of the characters it takes; salt makes
// the texts of different rows and passes differ.
QString FullText(const FIELD_FACTS& f, int salt)
{
    const std::u16string chars = f.characters != nullptr ? std::u16string(f.characters) : std::u16string(u"QwErTy0123456789Z");
    QString text;
    for (int i = 0; i < f.length; ++i)
        text += QChar(chars[static_cast<std::size_t>(i + salt) % chars.size()]);
    return text;
}

// A text of the field's full length that no other row's shares: FullText
// ending with the row's number in the characters the field takes.
QString DistinctFullText(const FIELD_FACTS& f, int salt, int row)
{
    const std::u16string chars = f.characters != nullptr ? std::u16string(f.characters) : std::u16string(u"QwErTy0123456789Z");
    QString text = FullText(f, salt);
    QString tail;
    for (int n = row; n > 0 || tail.isEmpty(); n /= static_cast<int>(chars.size()))
        tail.prepend(QChar(chars[static_cast<std::size_t>(n) % chars.size()]));
    tail.prepend(QChar(u'_'));
    if (f.characters != nullptr)
        tail.remove(0, 1);
    return tail.size() <= text.size() ? text.left(text.size() - tail.size()) + tail : text;
}

void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Chooses a list's last or first entry by End or Home (its kept entry
// passed over).
void ChooseEnd(QComboBox* combo, End end)
{
    combo->setFocus();
    QTest::keyClick(combo, end == End::Maximum ? Qt::Key_End : Qt::Key_Home);
    if (combo->currentIndex() >= 0 && combo->currentIndex() == KeptEntryRow(combo))
        QTest::keyClick(combo, end == End::Maximum ? Qt::Key_Up : Qt::Key_Down);
    QCoreApplication::processEvents();
}

// The entry a list's End or Home reaches (its kept entry passed over).
int EndEntry(const QComboBox* combo, End end)
{
    const int kept = KeptEntryRow(combo);
    if (end == End::Maximum) {
        for (int i = combo->count() - 1; i >= 0; --i)
            if (i != kept)
                return i;
    } else {
        for (int i = 0; i < combo->count(); ++i)
            if (i != kept)
                return i;
    }
    return -1;
}

// Whether a widget is a control of a form row (a spin row's box too) or of
// the grids' cell editors.
bool IsFormOrEditorControl(QWidget& root, const QWidget* w, const std::set<const QWidget*>& formControls)
{
    if (InsideAny(w, formControls) || InsideGrid(w))
        return true;
    for (CGridCellEditors* editors : root.findChildren<CGridCellEditors*>())
        for (CGridCellEditors::Editor e :
             {CGridCellEditors::Editor::Text, CGridCellEditors::Editor::List, CGridCellEditors::Editor::Tone})
            if (editors->EditorWidget(e) == w)
                return true;
    return false;
}

// A row the test edits and compares: settable, of a kind that takes a value.
bool EditsAValue(const FORM_FIELD_DATA& row)
{
    if (row.readOnly || row.kind == FormKind::ReadOnly || row.kind == FormKind::Check || row.kind == FormKind::Address)
        return false;
    return row.bind.IsText() ? row.bind.getText && row.bind.setText : row.bind.get && row.bind.set;
}

struct EDIT_FIGURES
{
    int pages = 0;          // converted pages edited
    int skipped = 0;        // pages not yet converted
    int typed = 0;          // values typed or chosen through the keyboard
    int cells = 0;          // grid cells edited
    int rows = 0;           // rows compared after a save and a load
    int lists = 0;          // lists compared with their tables
    int notReached = 0;     // declared rows hidden or disabled in a pass
};

// A grid cell as edited: what was typed and the value it stands for.
struct TYPED_CELL
{
    QString grid;  // the grid's name
    std::size_t field;
    int row;
    std::int64_t value;
    QString text;
    bool isText = false;  // a text of the field's full length, compared as typed
};

class PageDeclaredEditTest : public ::testing::TestWithParam<VisitParam>
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"pagedeclared"};
    ScriptedPrompts prompts;
    std::unique_ptr<CMachineData> data = std::make_unique<CMachineData>();
    AllPagesScope registry;
    ListModeScope listModes;
    std::string configuration;

    void SetUp() override
    {
        configuration = saved_file_fixtures::CaseName(GetParam().configuration);
        prompts.DismissUnscripted();
        // The telemetry marker: the telemetry page and the pins' telemetry
        // functions are offered.
        std::ofstream(language.Dir() / "Telemtry.txt") << "1";
    }

    bool Prepare() { return PrepareCase(GetParam(), data, true); }

    std::unique_ptr<CPageBase> Open(const PageFactory& factory) { return OpenPage(factory); }
    static void Close(std::unique_ptr<CPageBase>& page) { ClosePage(page); }
    // Loads a saved file as the configuration; false when it does not load.
    bool LoadSaved(const std::vector<std::uint8_t>& bytes) { return LoadSavedAs(data, bytes); }

    static std::vector<IFormPage::Bound> FormsOf(QWidget& root)
    {
        auto* forms = dynamic_cast<IFormPage*>(&root);
        return forms != nullptr ? forms->PageForms() : std::vector<IFormPage::Bound>{};
    }

    static std::vector<GRID_NAMED_FIELD> GridFields(QWidget& root, const CMSHFlexGrid* grid)
    {
        const auto* named = dynamic_cast<const IGridNamedFields*>(&root);
        return named != nullptr ? named->NamedFields(grid) : std::vector<GRID_NAMED_FIELD>{};
    }

    static CGridCellEditors* EditorsOf(QWidget& root, const CMSHFlexGrid* grid)
    {
        for (CGridCellEditors* editors : root.findChildren<CGridCellEditors*>())
            if (editors->Grid() == grid)
                return editors;
        return nullptr;
    }

    // Opens a cell's editor by F2; the editors, when one opened on the cell.
    static CGridCellEditors* OpenCell(QWidget& root, CMSHFlexGrid* grid, int row, int col)
    {
        grid->SetRow(row);
        grid->SetCol(col);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        QCoreApplication::processEvents();
        CGridCellEditors* editors = EditorsOf(root, grid);
        if (editors == nullptr || !editors->IsOpen())
            return nullptr;
        if (editors->Row() != row || editors->Col() != col) {
            editors->HideAll();
            return nullptr;
        }
        return editors;
    }

    // Every control of the page that edits a value is over a declared field;
    // every declared list offers its table's entries.
    void CheckDeclarations(CPageBase& page, const std::string& name, const std::string& pageClass,
                           EDIT_FIGURES& figures)
    {
        for (const IFormPage::Bound& b : FormsOf(page)) {
            for (const FORM_FIELD_DATA& row : b.form->Rows()) {
                if (!EditsAValue(row))
                    continue;
                if (row.declared == nullptr) {
                    ADD_FAILURE() << name << " row " << row.id << " edits a field without a declaration";
                    continue;
                }
                if (auto* combo = qobject_cast<QComboBox*>(b.form->Control(row.id)))
                    CheckListTexts(*row.declared, ListEntries(combo), name + " row " + std::to_string(row.id),
                                   figures.lists);
            }
        }
        const std::set<const QWidget*> formControls = FormControlsOf(page);
        const auto outside = [&](QWidget* w) {
            return w->isVisibleTo(&page) && w->isEnabled() && !IsFormOrEditorControl(page, w, formControls)
                   && !OwnControl(pageClass, w);
        };
        for (QLineEdit* edit : page.findChildren<QLineEdit*>())
            if (!edit->isReadOnly() && outside(edit))
                ADD_FAILURE() << name << ": the box " << edit->objectName().toStdString()
                              << " edits a value outside the page's declared rows";
        for (QComboBox* combo : page.findChildren<QComboBox*>())
            if (outside(combo))
                ADD_FAILURE() << name << ": the list " << combo->objectName().toStdString()
                              << " edits a value outside the page's declared rows";
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!grid->isVisibleTo(&page) || grid->Rows() <= grid->FixedRows())
                continue;
            const std::vector<GRID_NAMED_FIELD> fields = GridFields(page, grid);
            for (const GRID_NAMED_FIELD& f : fields)
                if (f.declared != nullptr) {
                    const FIELD_FACTS now = field_facts::Now(*f.declared);
                    std::vector<TABLE_ENTRY> shown;
                    for (std::size_t i = 0; i < f.values.size() && i < static_cast<std::size_t>(f.names.size()); ++i)
                        shown.push_back({f.values[i], f.names[static_cast<qsizetype>(i)]});
                    CheckListTexts(now, shown, name + " grid column " + std::to_string(f.col), figures.lists);
                }
            for (int col = grid->FixedCols(); col < grid->Cols(); ++col) {
                if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 0)
                    continue;
                CGridCellEditors* editors = OpenCell(page, grid, grid->FixedRows(), col);
                if (editors == nullptr)
                    continue;
                editors->HideAll();
                const bool declared = std::any_of(fields.begin(), fields.end(), [&](const GRID_NAMED_FIELD& f) {
                    return f.col == col && f.declared != nullptr;
                });
                if (!declared)
                    ADD_FAILURE() << name << ": grid " << grid->objectName().toStdString() << " column " << col
                                  << " opens an editor but names no declared field it edits";
            }
        }
    }

    // Ticks every shown, enabled check box of the forms (they enable the
    // rows they govern).
    static void TickChecks(const std::vector<IFormPage::Bound>& bounds, QWidget& root)
    {
        for (const IFormPage::Bound& b : bounds)
            for (const FORM_FIELD_DATA& row : b.form->Rows()) {
                auto* box = qobject_cast<QCheckBox*>(b.form->Control(row.id));
                if (box != nullptr && row.kind == FormKind::Check && box->isVisibleTo(&root) && box->isEnabled()
                    && !box->isChecked() && !row.readOnly) {
                    box->setFocus();
                    QTest::keyClick(box, Qt::Key_Space);
                    QCoreApplication::processEvents();
                }
            }
    }

    // Types a form row's end through its control; answers whether the
    // control took it (false: a page rule keeps it from the end for now),
    // with what it shows in `shown`.
    bool TypeRow(CPageBase& page, const std::string& pageClass, const FORM_FIELD_DATA& row, QWidget* control, End end,
                 int salt, std::string& shown)
    {
        const FIELD_FACTS f = field_facts::Now(*row.declared);
        switch (row.kind) {
        case FormKind::Number:
        case FormKind::Spin:
        case FormKind::Edit: {
            auto* edit = qobject_cast<QLineEdit*>(control);
            if (edit == nullptr)
                return true;
            // A text field takes a text of its length; any other, its end.
            const QString text = f.length > 0 ? FullText(f, salt) : EndText(f, end);
            TypeInto(edit, text);
            if (const int confirm = ConfirmationOf(pageClass, row.id))
                if (auto* box = page.findChild<QLineEdit*>(QString::number(confirm)))
                    TypeInto(box, edit->text());
            shown = "\"" + edit->text().toStdString() + "\" for the typed \"" + text.toStdString() + "\"";
            return edit->text() == text;
        }
        case FormKind::List:
        case FormKind::Tone: {
            auto* combo = qobject_cast<QComboBox*>(control);
            if (combo == nullptr)
                return true;
            const int want = EndEntry(combo, end);
            ChooseEnd(combo, end);
            shown = "entry " + std::to_string(combo->currentIndex()) + " for entry " + std::to_string(want);
            return combo->currentIndex() == want;
        }
        case FormKind::RadioGroup: {
            const auto buttons = control->findChildren<QRadioButton*>();
            if (buttons.isEmpty())
                return true;
            QRadioButton* button = end == End::Maximum ? buttons.back() : buttons.front();
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            QCoreApplication::processEvents();
            shown = button->isChecked() ? "its button" : "another button";
            return button->isChecked();
        }
        case FormKind::Check:
        case FormKind::ReadOnly:
        case FormKind::Address:
            break;
        }
        return true;
    }

    // Types a number into a cell's text editor by the keyboard and leaves it
    // by Return; false when no text editor opened on the cell.
    static bool TypeNumberCell(QWidget& root, CMSHFlexGrid* grid, int row, int col, const QString& text)
    {
        CGridCellEditors* editors = OpenCell(root, grid, row, col);
        if (editors == nullptr || editors->OpenEditor() == CGridCellEditors::Editor::List) {
            if (editors != nullptr)
                editors->HideAll();
            return false;
        }
        QLineEdit* edit = editors->TextEditor();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        editors->CommitOpen();
        return true;
    }

    // The order in which the rows of a column whose rows hold values of
    // their own (GRID_NAMED_FIELD::distinct) take their ends: row i of the
    // column takes the end moved by i steps inward, and a row takes it only
    // once no other row shows it; a row holding another's value in a circle
    // is moved first to a value no row shows.
    static std::vector<std::pair<int, std::int64_t>> DistinctTargets(QWidget& root, CMSHFlexGrid* grid,
                                                                     const GRID_NAMED_FIELD& f,
                                                                     const FIELD_FACTS& facts, End end,
                                                                     const std::string& where)
    {
        const int col = f.col;
        std::vector<std::pair<int, std::int64_t>> targets;
        std::int64_t next = end == End::Maximum ? facts.maximum : facts.minimum;
        const std::int64_t step = std::max<std::int64_t>(facts.step, 1);
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            // A row whose record holds no value of the field (one shown
            // otherwise) takes none.
            if (grid->isRowHidden(row) || grid->TextMatrix(row, col).isEmpty() || !f.valueOfRow
                || !f.valueOfRow(row))
                continue;
            if (next < facts.minimum || next > facts.maximum)
                break;
            targets.push_back({row, next});
            next += end == End::Maximum ? -step : step;
        }
        const auto shownBy = [&](std::int64_t v, int except) {
            const QString text = DeclaredNumberText(facts, v);
            for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
                if (r != except && !grid->isRowHidden(r) && grid->TextMatrix(r, col) == text)
                    return r;
            return -1;
        };
        std::vector<std::pair<int, std::int64_t>> order;
        std::vector<std::pair<int, std::int64_t>> pending = targets;
        while (!pending.empty()) {
            bool moved = false;
            for (auto it = pending.begin(); it != pending.end();) {
                if (shownBy(it->second, it->first) < 0) {
                    // Typed now, so that the next rows see the grid as it will be.
                    if (!TypeNumberCell(root, grid, it->first, col, DeclaredNumberText(facts, it->second)))
                        ADD_FAILURE() << where << ": grid " << grid->objectName().toStdString() << " row "
                                      << it->first << " column " << col << " opens no text editor";
                    order.push_back(*it);
                    it = pending.erase(it);
                    moved = true;
                } else {
                    ++it;
                }
            }
            if (moved)
                continue;
            // A circle: the row holding the first pending target moves aside.
            const int holder = shownBy(pending.front().second, pending.front().first);
            std::int64_t aside = facts.minimum;
            while (aside <= facts.maximum
                   && (shownBy(aside, -1) >= 0
                       || std::any_of(pending.begin(), pending.end(), [&](const auto& t) { return t.second == aside; })))
                aside += step;
            if (holder < 0 || aside > facts.maximum
                || !TypeNumberCell(root, grid, holder, col, DeclaredNumberText(facts, aside))) {
                ADD_FAILURE() << where << ": grid " << grid->objectName().toStdString() << " column " << col
                              << " leaves no value aside to move its rows' values round";
                break;
            }
        }
        return order;
    }

    // Edits every cell of the declared grid columns to the end; answers the
    // cells edited with what each stands for.
    std::vector<TYPED_CELL> EditGrids(CPageBase& page, const std::string& name, const std::string& pageClass, End end,
                                      EDIT_FIGURES& figures)
    {
        std::vector<TYPED_CELL> typed;
        for (CMSHFlexGrid* grid : page.findChildren<CMSHFlexGrid*>()) {
            if (!grid->isVisibleTo(&page))
                continue;
            const std::vector<GRID_NAMED_FIELD> fields = GridFields(page, grid);
            for (std::size_t k = 0; k < fields.size(); ++k) {
                const GRID_NAMED_FIELD& f = fields[k];
                if (f.declared == nullptr)
                    continue;
                const FIELD_FACTS facts = field_facts::Now(*f.declared);
                // Whether the cell shows what was typed (a cell a page rule
                // keeps from the end is left out of the comparison).
                const auto check = [&](const TYPED_CELL& cell) {
                    ++figures.cells;
                    ++figures.typed;
                    if (grid->TextMatrix(cell.row, f.col) == cell.text)
                        return true;
                    if (GridKeptFromEnd(pageClass, f.col)) {
                        ++figures.notReached;
                        return false;
                    }
                    ADD_FAILURE() << name << " grid " << grid->objectName().toStdString() << " cell (" << cell.row
                                  << ", " << f.col << "): typed its field's " << EndName(end) << " \""
                                  << cell.text.toStdString() << "\"; the cell shows \""
                                  << grid->TextMatrix(cell.row, f.col).toStdString() << "\"";
                    return true;
                };
                if (f.distinct && facts.length == 0 && f.names.isEmpty()) {
                    for (const auto& [row, value] : DistinctTargets(page, grid, f, facts, end, name)) {
                        TYPED_CELL cell{grid->objectName(), k, row, value, DeclaredNumberText(facts, value)};
                        if (check(cell))
                            typed.push_back(cell);
                    }
                    continue;
                }
                for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
                    if (grid->isRowHidden(row))
                        continue;
                    CGridCellEditors* editors = OpenCell(page, grid, row, f.col);
                    if (editors == nullptr)
                        continue;
                    TYPED_CELL cell{grid->objectName(), k, row, 0, {}};
                    if (editors->OpenEditor() == CGridCellEditors::Editor::List) {
                        QComboBox* list = editors->ListEditor();
                        const int want = EndEntry(list, end);
                        if (want < 0) {
                            editors->HideAll();
                            continue;
                        }
                        QTest::keyClick(list, end == End::Maximum ? Qt::Key_End : Qt::Key_Home);
                        // A cell's kept entry (last in its list) is passed over.
                        if (list->currentIndex() != want)
                            QTest::keyClick(list, end == End::Maximum ? Qt::Key_Up : Qt::Key_Down);
                        cell.text = list->itemText(want);
                        const auto at = static_cast<std::size_t>(f.names.indexOf(cell.text));
                        cell.value = at < f.values.size() ? f.values[at] : -1;
                        QTest::keyClick(list, Qt::Key_Return);
                    } else {
                        QLineEdit* edit = editors->TextEditor();
                        // A text field takes a text of its length (each row's
                        // its own); any other, its end.
                        cell.isText = facts.length > 0;
                        const int salt = row + (end == End::Maximum ? 0 : 7);
                        cell.text = !cell.isText ? EndText(facts, end)
                                    : f.distinct ? DistinctFullText(facts, salt, row)
                                                 : FullText(facts, salt);
                        cell.value = end == End::Maximum ? facts.maximum : facts.minimum;
                        edit->selectAll();
                        QTest::keyClicks(edit, cell.text);
                        QTest::keyClick(edit, Qt::Key_Return);
                    }
                    QCoreApplication::processEvents();
                    editors->CommitOpen();
                    if (check(cell))
                        typed.push_back(cell);
                }
            }
        }
        return typed;
    }

    // One pass: every declared row and cell to one end, stored, saved and
    // loaded, and compared.
    void EditPass(const PAGE_OPENING_DATA& opening, End end, EDIT_FIGURES& figures)
    {
        const PageFactory factory = FactoryOf(opening);
        const std::string where = opening.Name() + " (" + EndName(end) + ")";
        std::unique_ptr<CPageBase> page = Open(factory);
        if (!page) {
            ADD_FAILURE() << where << ": the factory made no page";
            return;
        }
        const std::vector<IFormPage::Bound> bounds = FormsOf(*page);
        TickChecks(bounds, *page);
        // Each row until it takes its end, for a few rounds: a row a page rule
        // bounds by another takes its end once the other has moved.
        std::map<std::pair<std::size_t, std::size_t>, std::string> refused;
        std::set<std::pair<std::size_t, std::size_t>> taken;
        constexpr int kRounds = 3;
        for (int round = 0; round < kRounds; ++round) {
            refused.clear();
            for (int lists = 0; lists < 2; ++lists)
                for (std::size_t fi = 0; fi < bounds.size(); ++fi) {
                    if (bounds[fi].record == nullptr)
                        continue;
                    const std::vector<FORM_FIELD_DATA>& rows = bounds[fi].form->Rows();
                    for (std::size_t ri = 0; ri < rows.size(); ++ri) {
                        const FORM_FIELD_DATA& row = rows[ri];
                        if (!EditsAValue(row) || row.declared == nullptr || taken.count({fi, ri}) != 0
                            || (row.kind == FormKind::List) != (lists == 1))
                            continue;
                        QWidget* control = bounds[fi].form->Control(row.id);
                        if (control == nullptr || !control->isVisibleTo(page.get()) || !control->isEnabled())
                            continue;
                        std::string shown;
                        ++figures.typed;
                        if (TypeRow(*page, opening.pageClass, row, control, end,
                                    static_cast<int>(ri) + (end == End::Maximum ? 0 : 5), shown))
                            taken.insert({fi, ri});
                        else
                            refused[{fi, ri}] = shown;
                    }
                }
            if (refused.empty())
                break;
        }
        for (const auto& [key, shown] : refused) {
            const int id = bounds[key.first].form->Rows()[key.second].id;
            if (KeptFromEnd(opening.pageClass, id)) {
                ++figures.notReached;
                continue;
            }
            ADD_FAILURE() << where << " row " << id << ": typed its field's " << EndName(end)
                          << "; the control shows " << shown;
        }
        std::vector<TYPED_CELL> cells = EditGrids(*page, where, opening.pageClass, end, figures);
        page->CommitPendingEdit();
        QCoreApplication::processEvents();
        const std::vector<SHOWN_ROW> shown = ReadShownRows(FormsOf(*page), page.get());
        Close(page);

        const std::vector<std::uint8_t> saved = SavedBytes(*data);
        if (saved.empty() || !LoadSaved(saved)) {
            ADD_FAILURE() << where << ": the configuration does not save and load";
            return;
        }
        page = Open(factory);
        if (!page)
            return;
        const std::vector<IFormPage::Bound> again = FormsOf(*page);
        for (const SHOWN_ROW& s : shown) {
            if (s.form >= again.size() || again[s.form].record == nullptr || s.blank || s.boxKeeps
                || taken.count({s.form, s.row}) == 0)
                continue;
            const FORM_FIELD_DATA& row = again[s.form].form->Rows()[s.row];
            const void* record = again[s.form].record;
            ++figures.rows;
            const std::string at = where + " row " + std::to_string(row.id);
            if (row.bind.IsText()) {
                const QString stored = row.bind.getText(record);
                if (stored != s.boxText)
                    ADD_FAILURE() << at << " showed \"" << s.boxText.toStdString()
                                  << "\"; after a save and a load its field holds \"" << stored.toStdString() << "\"";
                continue;
            }
            const std::int64_t stored = row.bind.get(record);
            if (stored != s.shown)
                ADD_FAILURE() << at << " showed " << s.text << ", which a store writes as " << s.shown
                              << "; after a save and a load its field holds " << stored;
        }
        for (const TYPED_CELL& c : cells) {
            CMSHFlexGrid* grid = page->findChild<CMSHFlexGrid*>(c.grid);
            const std::vector<GRID_NAMED_FIELD> fields = grid != nullptr ? GridFields(*page, grid)
                                                                         : std::vector<GRID_NAMED_FIELD>{};
            if (c.field < fields.size() && c.isText && fields[c.field].textOfRow) {
                ++figures.rows;
                const std::optional<QString> stored = fields[c.field].textOfRow(c.row);
                if (!stored || *stored != c.text)
                    ADD_FAILURE() << where << " grid " << c.grid.toStdString() << " row " << c.row << " column "
                                  << fields[c.field].col << ": typed \"" << c.text.toStdString()
                                  << "\"; after a save and a load its field holds "
                                  << (stored ? "\"" + stored->toStdString() + "\""
                                             : std::string("nothing (the row shows none)"));
                continue;
            }
            if (c.field >= fields.size() || !fields[c.field].valueOfRow)
                continue;
            ++figures.rows;
            const std::optional<std::int64_t> stored = fields[c.field].valueOfRow(c.row);
            if (!stored || *stored != c.value)
                ADD_FAILURE() << where << " grid " << c.grid.toStdString() << " row " << c.row
                              << " column " << fields[c.field].col << ": typed \"" << c.text.toStdString() << "\" ("
                              << c.value << "); after a save and a load its field holds "
                              << (stored ? std::to_string(*stored) : std::string("nothing (the row shows none)"));
        }
        Close(page);
    }
};

std::vector<VisitParam> DeclaredParams()
{
    std::vector<VisitParam> params;
    for (const VisitParam& visit : VisitParams())
        if (visit.dataSet == DataSet::Random)
            params.push_back(visit);
    return params;
}

TEST_P(PageDeclaredEditTest, EveryDeclaredFieldTakesEachEndOfItsRangeThroughItsControls)
{
    ASSERT_TRUE(Prepare()) << "the configuration does not load";
    ModalCloser closer;
    EDIT_FIGURES figures;
    const auto started = std::chrono::steady_clock::now();
    for (const PAGE_OPENING_DATA& opening : page_looks::MenuOpenings()) {
        SCOPED_TRACE(opening.Name());
        if (!Converted(opening.pageClass)) {
            ++figures.skipped;
            continue;
        }
        ++figures.pages;
        ASSERT_TRUE(Prepare());
        {
            std::unique_ptr<CPageBase> page = Open(FactoryOf(opening));
            ASSERT_TRUE(page) << opening.Name() << ": the factory made no page";
            CheckDeclarations(*page, opening.Name(), opening.pageClass, figures);
            Close(page);
        }
        for (End end : {End::Maximum, End::Minimum}) {
            ASSERT_TRUE(Prepare());
            EditPass(opening, end, figures);
        }
        g_bConfigModified = false;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "DECLARED " << configuration << ": " << figures.pages << " pages edited, " << figures.skipped
              << " not yet converted, " << figures.typed << " values typed or chosen, " << figures.cells
              << " grid cells, " << figures.rows << " fields compared after a save and a load, " << figures.lists
              << " lists compared with their tables, " << seconds << " s" << std::endl;
    EXPECT_GT(figures.pages, 0);
    EXPECT_GT(figures.rows, 0);
}

INSTANTIATE_TEST_SUITE_P(Configurations, PageDeclaredEditTest, ::testing::ValuesIn(DeclaredParams()), VisitParamName);

// Every page class the list names is one the catalogue offers, and none is
// named twice: a converted page leaves the list.
TEST(PageDeclaredEditList, NamesOnlyPagesOfTheCatalogueOnce)
{
    AllPagesScope registry;
    std::set<std::string> classes;
    for (const PAGE_DESCRIPTOR& row : PageCatalog())
        classes.insert(row.pageClass);
    std::set<std::string> seen;
    for (const char* c : kNotYetConverted) {
        EXPECT_EQ(classes.count(c), 1u) << c << " is no page of the catalogue";
        EXPECT_TRUE(seen.insert(c).second) << c << " is named twice";
    }
}

} // namespace
