/*
 * Shows numbered reference strings in a three-column grid and lets the user give each a
 * replacement, typed or read from a file. The constructor builds the controls and loads the
 * reference rows; from then on grid row i stands for m_Strings[i - 1], which the click, import and
 * save code rely on. The replacements to be saved live in the grid's column 2, so an open editor
 * is committed before that column is read or overwritten. Opened files gather in m_Imported and
 * reach the grid from there.
 */
#include "pages/general/CharacterStringDlg.h"

#include "common/controls/DialogFit.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/GridHelpers.h"
#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "common/TextTable.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

namespace {

constexpr int kColTwips[3] = {500, 2900, 2900};
constexpr int kRowTwips = 320;

// Open and Save share this choice, so both start in g_AppDir with the same filter and suffix.
FileChoice StringFileChoice(QWidget* parent)
{
    FileChoice choice;
    choice.caption = Lang(TextId::CharStringButton);
    choice.startPath = QString::fromStdU16String(g_AppDir);
    choice.filter = FileFilterFromMfc(Lang(TextId::DlStringFileFilter).toStdU16String() + u" (*.CSV)|*.CSV|");
    choice.defaultSuffix = QStringLiteral("CSV");
    choice.parent = parent;
    return choice;
}

} // namespace

CCharacterStringDlg::CCharacterStringDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CCharacterStringDlg"));
    setWindowTitle(Lang(TextId::CharStringButton));

    m_pGrid = new CMSHFlexGrid(this);
    m_pGrid->setObjectName(QString::number(kIdGrid));
    m_pEditors = std::make_unique<CGridCellEditors>(m_pGrid, this);
    m_pEditors->TextEditor()->setObjectName(QString::number(kIdEditor));
    // The text is stripped here as well because QLineEdit emits textEdited for the user's edits
    // only, not for text put in by setText.
    m_pEditors->SetCommitHandler([this](const CGridCellEditors::Commit& c) {
        m_pGrid->SetTextMatrix(c.row, c.col, QString::fromStdU16String(CharStrings::WithoutBreaks(c.text.toStdU16String())));
        return true;
    });
    // A TAB or line break never enters a replacement, typed or pasted.
    CSubEdit* editor = m_pEditors->TextEditor();
    connect(editor, &QLineEdit::textEdited, this, [editor](const QString& text) {
        const QString clean = QString::fromStdU16String(CharStrings::WithoutBreaks(text.toStdU16String()));
        if (clean != text) {
            // The cursor moves back by the number of characters dropped to its left: after pasting
            // a, TAB, b into an empty field it stands at 3, one was dropped, and it goes to 2.
            // This is worked out before setText, which moves the cursor to the end. That setText
            // emits no textEdited, so the handler does not call itself.
            const int removedBefore = static_cast<int>(
                text.left(editor->cursorPosition()).size() -
                QString::fromStdU16String(CharStrings::WithoutBreaks(text.left(editor->cursorPosition()).toStdU16String())).size());
            const int cursor = editor->cursorPosition() - removedBefore;
            editor->setText(clean);
            editor->setCursorPosition(cursor);
        }
    });
    connect(m_pGrid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnGridClick(row, col); });
    connect(m_pGrid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnGridClick(row, col); });
    InstallGridWheelScroll(m_pGrid);

    auto* open = new QPushButton(Lang(TextId::ButtonOpenFile), this);
    open->setObjectName(QString::number(kIdOpen));
    auto* save = new QPushButton(Lang(TextId::ButtonSaveFile), this);
    save->setObjectName(QString::number(kIdSave));
    auto* cancel = new QPushButton(Lang(TextId::CharStringCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    connect(open, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(HelpTopicOfClass("CCharacterStringDlg")); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGrid, 1);
    layout->addLayout(buttons);

    m_pGrid->SetRows(1);
    m_pGrid->SetCols(3);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(1);
    m_pGrid->SetRowHeight(0, kRowTwips);
    GridCenterColumns(m_pGrid, kColTwips, 3);
    m_pGrid->SetTextMatrix(0, 1, Lang(TextId::CharStringReference));
    m_pGrid->SetTextMatrix(0, 2, Lang(TextId::CharStringButton));
    LoadReferenceTable();
    // The sum repeats the widths in kColTwips, 6300 twips or 420 pixels at 96 dpi, so the two must
    // change together.
    resize(CMSHFlexGrid::TwipsToPixels(500 + 2900 + 2900, logicalDpiX()) + 60, 480);
}

// The grid is a child widget, deleted by the base class after this body and the members are gone.
// The commit handler captures this and writes to the grid, so it is emptied first.
CCharacterStringDlg::~CCharacterStringDlg()
{
    // The editor's focus handling must not reach a half-destroyed dialog.
    if (m_pEditors)
        m_pEditors->SetCommitHandler({});
}

void CCharacterStringDlg::LoadReferenceTable()
{
    CTextTable reference;
    // On failure m_Strings stays empty and the grid keeps its heading row alone, so OnGridClick
    // finds no row to edit.
    if (!reference.Load(AppFilePath(u"CharacterString.csv")))
        return;
    m_Strings = CharStrings::ShownStrings(reference);
    const int n = static_cast<int>(m_Strings.size());
    m_pGrid->SetRedraw(false);
    m_pGrid->SetRows(n + 1);
    for (int i = 1; i <= n; ++i) {
        m_pGrid->SetRowHeight(i, kRowTwips);
        m_pGrid->SetTextMatrix(i, 0, QString::number(i));
        m_pGrid->SetTextMatrix(i, 1, QString::fromStdU16String(m_Strings[static_cast<std::size_t>(i - 1)].text));
    }
    m_pGrid->SetRedraw(true);
}

void CCharacterStringDlg::OnGridClick(int row, int col)
{
    const int n = static_cast<int>(m_Strings.size());
    // The range test also guards the m_Strings index below. A click anywhere else ends the edit,
    // committing before hiding so that the typed text reaches the grid.
    if (row < 1 || row > n || col != 2) {
        m_pEditors->CommitOpen();
        m_pEditors->HideAll();
        return;
    }
    m_pEditors->OpenText(row, col, u"",
                         CharStrings::EditorLimit(m_Strings[static_cast<std::size_t>(row - 1)].maxLength));
}

void CCharacterStringDlg::ApplyImportedTable()
{
    // The open editor is closed before the loop, so its text cannot land on top of an imported one
    // afterwards.
    m_pEditors->CommitOpen();
    m_pEditors->HideAll();
    const int n = static_cast<int>(m_Strings.size());
    // Column 2 is rewritten in every string row, typed text included. Rows are matched by their
    // number, not by comparing reference strings.
    for (int i = 1; i <= n; ++i)
        m_pGrid->SetTextMatrix(i, 2, QString::fromStdU16String(CharStrings::ImportedReplacement(m_Imported, i)));
}

void CCharacterStringDlg::OnOpen()
{
    const QString path = UserPrompts().OpenFileName(StringFileChoice(this));
    if (path.isEmpty())
        return;
    CTextTable file;
    // A failed load returns before the merge, leaving m_Imported and the grid as they were.
    if (!file.Load(path.toStdU16String())) {
        ShowFailure(Lang(TextId::CharStringReadFailed), this);
        return;
    }
    CharStrings::MergeRows(m_Imported, file);
    ApplyImportedTable();
}

void CCharacterStringDlg::OnSave()
{
    // Text still in the editor must be in the grid before the loop below reads it; it stays there
    // even if the chooser is cancelled.
    m_pEditors->CommitOpen();
    // The chooser asks before replacing a file; a new name is fine.
    const QString path = UserPrompts().SaveFileName(StringFileChoice(this));
    if (path.isEmpty())
        return;
    std::vector<std::u16string> replacements;
    replacements.reserve(m_Strings.size());
    // One entry is added per string, blank cells included, so replacements[0] belongs to
    // m_Strings[0] and the two lists stay in step.
    for (int i = 1; i <= static_cast<int>(m_Strings.size()); ++i)
        replacements.push_back(m_pGrid->TextMatrix(i, 2).toStdU16String());
    const bool written =
        CBaseUtil::WriteUnicodeTextFile(path.toStdU16String(), CharStrings::ExportText(m_Strings, replacements));
    AppMessageBox(Lang(written ? TextId::FileSavedMessage : TextId::CharStringWriteFailed), PromptButtons::Ok,
                  written ? PromptIcon::None : PromptIcon::Critical, this);
}

bool CCharacterStringDlg::focusNextPrevChild(bool next)
{
    // Qt's own tab order takes over when FocusNextStop returns false.
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}
