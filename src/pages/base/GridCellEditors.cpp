#include "pages/base/GridCellEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QValidator>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "common/controls/ToneComboFill.h"
#include "common/controls/WheelFocus.h"
#include "pages/base/KeptEntry.h"

namespace {

// The length limit of the text editor. It limits typing only: a cell opens
// with its whole text, however long, and an untouched cell gives it back
// unchanged; an edit may not make the text longer than the limit, or than
// the text already is while it stands over the limit.
class CTypingLimit : public QValidator
{
public:
    explicit CTypingLimit(QObject* parent) : QValidator(parent) {}

    // A new text is opened: the limit, and the text's own length.
    void Reset(int limit, qsizetype textLength)
    {
        m_limit = limit;
        m_allowed = limit > 0 ? std::max<qsizetype>(limit, textLength) : 0;
    }

    int Limit() const { return m_limit; }

    State validate(QString& input, int&) const override
    {
        if (m_limit <= 0)
            return Acceptable;
        if (input.size() > m_allowed)
            return Invalid;
        m_allowed = std::max<qsizetype>(m_limit, input.size());
        return Acceptable;
    }

private:
    int m_limit = 0;
    mutable qsizetype m_allowed = 0;
};

// The pixels a line edit has for its text, as the toolkit lays it out: its
// contents less the text margins and the 2 pixels it keeps each side.
int LineRoom(const QLineEdit* edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// The pixels a list's label has beside its arrow.
int LabelRoom(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    option.currentText = list->currentText();
    option.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width() - 2;
}

// The pixels a text needs, with the caret after it (and a pixel spare for
// the rounding of its layout).
int TextNeeds(const QWidget* editor, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return static_cast<int>(std::ceil(QFontMetricsF(editor->font()).horizontalAdvance(text))) + 2;
}

} // namespace

void WidenCellEditorToItsText(QWidget* editor)
{
    if (editor == nullptr)
        return;
    int missing = 0;
    auto* list = qobject_cast<QComboBox*>(editor);
    auto* box = list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(editor);
    if (box != nullptr)
        missing = TextNeeds(box, box->text()) - LineRoom(box);
    else if (list != nullptr)
        missing = TextNeeds(list, list->currentText()) - LabelRoom(list);
    if (missing <= 0)
        return;
    int width = editor->width() + missing;
    if (const QWidget* parent = editor->parentWidget())
        width = std::max(editor->width(), std::min(width, parent->width() - editor->x()));
    editor->resize(width, editor->height());
}

CGridCellEditors::CGridCellEditors(CMSHFlexGrid* grid, QWidget* host)
    : CPendingEditor(grid)
    , m_grid(grid)
{
    QWidget* parent = host != nullptr ? host : (grid != nullptr ? grid->parentWidget() : nullptr);
    m_host = parent != nullptr ? parent : grid;
    if (grid != nullptr) {
        connect(grid, &CMSHFlexGrid::Scroll, this, [this](int, int) { CommitOpen(); });
        connect(grid, &CMSHFlexGrid::SwitchedOff, this, [this] {
            CommitOpen();
            HideAll();
        });
    }
}

CGridCellEditors::~CGridCellEditors()
{
    WatchClicks(false);
}

void CGridCellEditors::SetEditorIds(int textId, int listId, int toneId)
{
    m_textId = textId;
    m_listId = listId;
    m_toneId = toneId;
    const std::pair<QWidget*, int> made[] = {{m_edit, textId}, {m_list, listId}, {m_tone, toneId}};
    for (const auto& [editor, id] : made)
        if (editor != nullptr && id != 0)
            editor->setObjectName(QString::number(id));
}

void CGridCellEditors::Adopt(QWidget* editor, int id) const
{
    if (id != 0)
        editor->setObjectName(QString::number(id));
    editor->hide();
    auto* self = const_cast<CGridCellEditors*>(this);
    editor->installEventFilter(self);
    MarkCellEditor(editor, m_grid, [self] { self->DropOpen(); });
    if (m_grid != nullptr && m_grid->window() == editor->window())
        QWidget::setTabOrder(m_grid, editor);
}

CSubEdit* CGridCellEditors::TextBox() const
{
    if (m_edit != nullptr || m_host == nullptr)
        return m_edit;
    m_edit = new CSubEdit(m_host);
    Adopt(m_edit, m_textId);
    connect(m_edit, &QLineEdit::textChanged, m_edit, [edit = m_edit] { WidenCellEditorToItsText(edit); });
    return m_edit;
}

QComboBox* CGridCellEditors::ListBox() const
{
    if (m_list != nullptr || m_host == nullptr)
        return m_list;
    auto* self = const_cast<CGridCellEditors*>(this);
    m_list = new QComboBox(m_host);
    Adopt(m_list, m_listId);
    ScrollGridUnderCellList(m_list, m_grid);
    connect(m_list, &QComboBox::currentIndexChanged, self, [self](int) {
        if (self->m_open == Editor::List)
            self->m_listTouched = true;
    });
    connect(m_list, qOverload<int>(&QComboBox::activated), self, [self](int) {
        self->m_listTouched = true;
        if (self->m_open == Editor::List)
            self->Finish(Editor::List, true);
    });
    connect(m_list, &QComboBox::currentIndexChanged, m_list, [list = m_list](int) { WidenCellEditorToItsText(list); });
    return m_list;
}

CQtCombox* CGridCellEditors::Tone() const
{
    if (m_tone != nullptr || m_host == nullptr)
        return m_tone;
    auto* self = const_cast<CGridCellEditors*>(this);
    m_tone = new CQtCombox(m_host);
    m_tone->setEditable(true);
    Adopt(m_tone, m_toneId);
    ScrollGridUnderCellList(m_tone, m_grid);
    connect(m_tone, &CQtCombox::FocusLost, self, [self] {
        if (self->m_open == Editor::Tone && !FocusInCellList(self->m_tone))
            self->Finish(Editor::Tone, false);
    });
    connect(m_tone, &QComboBox::editTextChanged, m_tone, [tone = m_tone] { WidenCellEditorToItsText(tone); });
    return m_tone;
}

QWidget* CGridCellEditors::EditorWidget(Editor editor) const
{
    switch (editor) {
    case Editor::Text:
        return TextBox();
    case Editor::List:
        return ListBox();
    case Editor::Tone:
        return Tone();
    case Editor::None:
        break;
    }
    return nullptr;
}

QRect CGridCellEditors::EditorRect(Editor editor) const
{
    if (m_grid == nullptr)
        return {};
    const int left = GridCellLeft(m_grid, 1);
    const int top = GridCellTop(m_grid, 1);
    const int width = static_cast<int>(m_grid->ColWidth(m_grid->Col()) / kTwipsPerPixelX);
    const int height = static_cast<int>(m_grid->RowHeight(m_grid->Row()) / kTwipsPerPixelY);
    QRect rect = editor == Editor::Text ? QRect(left, top + 2, width - 2, height - 4)
                                        : QRect(left, top - 1, width, height - 4);
    // A list box shorter than its text is of no use; keep a usable height.
    if (editor != Editor::Text && rect.height() < 18)
        rect.setHeight(18);
    return rect;
}

void CGridCellEditors::Place(Editor editor, int row, int col)
{
    if (m_grid == nullptr)
        return;
    m_grid->SetRow(row);
    m_grid->SetCol(col);
    if (QWidget* w = EditorWidget(editor)) {
        QWidget* host = w->parentWidget();
        QRect rect = EditorRect(editor);
        // GridCellLeft/Top answer in the grid's parent; map to the host.
        if (host != nullptr && m_grid->parentWidget() != nullptr && host != m_grid->parentWidget())
            rect.moveTopLeft(m_grid->parentWidget()->mapTo(host, rect.topLeft()));
        rect.translate(editor == Editor::Text ? m_textOffset : m_listOffset);
        w->setGeometry(rect);
    }
}

void CGridCellEditors::Show(Editor editor)
{
    QWidget* w = EditorWidget(editor);
    if (w == nullptr)
        return;
    m_open = editor;
    w->show();
    w->raise();
    WidenCellEditorToItsText(w);
    w->setFocus(Qt::OtherFocusReason);
    WatchClicks(true);
}

void CGridCellEditors::DropOpen()
{
    if (m_open == Editor::None || m_busy)
        return;
    HideAll();
    emit EditDropped();
}

// Watches the application's mouse presses for the editors: an object of
// its own, so that the editors' own filter sees each of their events once.
class CGridCellEditors::CClickWatch final : public QObject
{
public:
    explicit CClickWatch(CGridCellEditors* editors) : QObject(editors), m_Editors(editors) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_Editors->OnApplicationPress(watched);
        return false;
    }

private:
    CGridCellEditors* m_Editors;
};

void CGridCellEditors::WatchClicks(bool watch)
{
    if (watch == (m_clickWatch != nullptr) || qApp == nullptr)
        return;
    if (watch) {
        m_clickWatch = new CClickWatch(this);
        qApp->installEventFilter(m_clickWatch);
    } else {
        // Possibly from inside its own filter call: it goes once that ends.
        qApp->removeEventFilter(m_clickWatch);
        m_clickWatch->deleteLater();
        m_clickWatch = nullptr;
    }
}

void CGridCellEditors::OnApplicationPress(QObject* watched)
{
    // A click elsewhere on the page ends the edit, as leaving it does, also
    // where the click takes no focus (the page's background, a label): an
    // open list never waits for a value the user moved on from.
    if (m_open == Editor::None)
        WatchClicks(false);
    else if (ClickEndsEdit(watched))
        CommitOpen();
}

bool CGridCellEditors::ClickEndsEdit(QObject* watched) const
{
    auto* target = qobject_cast<QWidget*>(watched);
    QWidget* editor = EditorWidget(m_open);
    if (target == nullptr || editor == nullptr || m_grid == nullptr)
        return false;
    // Within the editor, its list or the grid (whose own click ends or
    // moves the edit), and in other windows (a message over the page), the
    // edit goes on.
    if (target == editor || editor->isAncestorOf(target) || target == m_grid || m_grid->isAncestorOf(target))
        return false;
    if (auto* box = qobject_cast<QComboBox*>(editor); box != nullptr && box->view() != nullptr &&
                                                      target->window() == box->view()->window())
        return false;
    return target->window() == m_grid->window();
}

void CGridCellEditors::OpenText(int row, int col, std::u16string_view allowedChars, int maxLength)
{
    if (m_grid == nullptr)
        return;
    CommitOpen();
    HideAll();
    CSubEdit* edit = TextBox();
    if (edit == nullptr)
        return;
    m_row = row;
    m_col = col;
    edit->SetAllowedChars(allowedChars, false);
    // The editor's own length limit would cut a longer stored text as soon
    // as it is shown: it is never below the text's length, and the validator
    // keeps typing within the limit.
    const QString text = m_grid->TextMatrix(row, col);
    auto* limit = dynamic_cast<CTypingLimit*>(const_cast<QValidator*>(edit->validator()));
    if (limit == nullptr) {
        limit = new CTypingLimit(edit);
        edit->setValidator(limit);
    }
    limit->Reset(maxLength, text.size());
    edit->setMaxLength(maxLength > 0 ? static_cast<int>(std::max<qsizetype>(maxLength, text.size())) : 32767);
    edit->setText(text);
    edit->selectAll();
    m_openText = edit->text();
    Place(Editor::Text, row, col);
    Show(Editor::Text);
}

void CGridCellEditors::OpenList(int row, int col, const QStringList& items)
{
    if (m_grid == nullptr)
        return;
    CommitOpen();
    HideAll();
    QComboBox* list = ListBox();
    if (list == nullptr)
        return;
    m_row = row;
    m_col = col;
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    const QString cell = m_grid->TextMatrix(row, col);
    int index = -1;
    for (int i = 0; i < items.size() && index < 0; ++i)
        if (items[i].compare(cell, m_listCaseBlind ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            index = i;
    if (index < 0 && m_keepUnlisted && !cell.isEmpty()) {
        list->addItem(KeptEntryText(cell));
        list->setItemData(list->count() - 1, true, kKeptEntryRole);
        index = list->count() - 1;
    }
    if (index < 0 && !items.isEmpty())
        index = m_listFallback < items.size() ? m_listFallback : 0;
    list->setCurrentIndex(index);
    m_openText = list->currentText();
    m_listTouched = false;
    Place(Editor::List, row, col);
    Show(Editor::List);
}

void CGridCellEditors::OpenTone(int row, int col, int fillMode)
{
    if (m_grid == nullptr)
        return;
    CommitOpen();
    HideAll();
    CQtCombox* tone = Tone();
    if (tone == nullptr)
        return;
    m_row = row;
    m_col = col;
    const QSignalBlocker block(tone);
    FillToneCombo(tone, fillMode);
    const QString text = m_grid->TextMatrix(row, col);
    const int index = m_tone->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        m_tone->setCurrentIndex(index);
    else
        m_tone->setEditText(text);
    m_openText = m_tone->currentText();
    Place(Editor::Tone, row, col);
    Show(Editor::Tone);
}

QString CGridCellEditors::EditorText(Editor editor) const
{
    switch (editor) {
    case Editor::Text:
        return m_edit->text();
    case Editor::List:
        return m_list->currentText();
    case Editor::Tone:
        return m_tone->currentText();
    case Editor::None:
        break;
    }
    return {};
}

bool CGridCellEditors::Untouched(Editor editor) const
{
    switch (editor) {
    case Editor::Text:
        return m_edit->text() == m_openText;
    case Editor::List:
        return !m_listTouched;
    case Editor::Tone:
        return m_tone->currentText() == m_openText;
    case Editor::None:
        break;
    }
    return false;
}

bool CGridCellEditors::Finish(Editor editor, bool selectionChange)
{
    if (m_busy || m_open != editor)
        return m_open == Editor::None;
    // Nothing typed, nothing picked, or the kept entry chosen: the cell
    // keeps its text and the page sees no commit.
    if ((!selectionChange && Untouched(editor)) || (editor == Editor::List && ShowsKeptEntry(m_list))) {
        m_open = Editor::None;
        WatchClicks(false);
        HideEditor(EditorWidget(editor));
        return true;
    }
    m_busy = true;
    if (editor == Editor::Tone)
        m_tone->NormalizeText();
    Commit commit{editor, m_row, m_col, EditorText(editor), selectionChange};
    const bool accepted = !m_handler || m_handler(commit);
    if (accepted && m_open == editor) {
        m_open = Editor::None;
        HideEditor(EditorWidget(editor));
    }
    if (m_open == Editor::None)
        WatchClicks(false);
    m_busy = false;
    return accepted;
}

bool CGridCellEditors::CommitOpen()
{
    if (m_open == Editor::None)
        return true;
    if (m_busy)
        return false;
    return Finish(m_open, false);
}

void CGridCellEditors::HideAll()
{
    m_open = Editor::None;
    WatchClicks(false);
    // An editor is hidden itself, also while its page is not shown (its
    // window behind another): one merely not visible then would show again
    // with the page, holding a value no cell takes.
    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_tone)})
        if (w != nullptr && !w->isHidden())
            HideEditor(w);
}

namespace {

// True when editor, a widget inside it or its drop-down list has the
// keyboard focus (the focus of the editor's window counts too while another
// window, its own list or a message, is the active one).
bool HoldsFocus(const QWidget* editor)
{
    if (editor == nullptr)
        return false;
    const QWidget* windowFocus = editor->window()->focusWidget();
    if (windowFocus != nullptr && (windowFocus == editor || editor->isAncestorOf(windowFocus)))
        return true;
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return false;
    return focus == editor || editor->isAncestorOf(focus) || FocusInCellList(editor);
}

} // namespace

bool FocusInCellList(const QWidget* editor)
{
    const QWidget* focus = QApplication::focusWidget();
    const auto* box = qobject_cast<const QComboBox*>(editor);
    return focus != nullptr && box != nullptr && box->view() != nullptr && focus->window() != box->window() &&
           focus->window() == box->view()->window();
}

void HideCellEditor(QWidget* editor, QWidget* grid)
{
    if (editor == nullptr)
        return;
    // The grid takes the focus back from an editor that holds it: hidden
    // with the focus, the editor would hand it on down the Tab order (to a
    // filter box or a button), and the next click in the grid would only
    // take it back there.
    if (grid != nullptr && grid->isVisible() && HoldsFocus(editor))
        grid->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

void CGridCellEditors::HideEditor(QWidget* editor)
{
    HideCellEditor(editor, m_grid);
}

void CGridCellEditors::RestoreText(const QString& text, bool keepFocus)
{
    switch (m_open) {
    case Editor::Text:
        if (auto* limit = dynamic_cast<CTypingLimit*>(const_cast<QValidator*>(m_edit->validator()));
            limit != nullptr && limit->Limit() > 0) {
            limit->Reset(limit->Limit(), text.size());
            m_edit->setMaxLength(static_cast<int>(std::max<qsizetype>(limit->Limit(), text.size())));
        }
        m_edit->setText(text);
        m_edit->selectAll();
        if (keepFocus)
            m_edit->setFocus(Qt::OtherFocusReason);
        break;
    case Editor::List: {
        const QSignalBlocker block(m_list);
        const int index = m_list->findText(text, Qt::MatchExactly);
        if (index >= 0)
            m_list->setCurrentIndex(index);
        if (keepFocus)
            m_list->setFocus(Qt::OtherFocusReason);
        break;
    }
    case Editor::Tone:
        m_tone->setEditText(text);
        if (keepFocus)
            m_tone->setFocus(Qt::OtherFocusReason);
        break;
    case Editor::None:
        break;
    }
}

bool CGridCellEditors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Opening the editor's own list takes the focus into that list (and,
        // with some window systems, out of the window): neither ends the
        // edit; leaving for another control of the page or a click
        // elsewhere does.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason &&
            !FocusInCellList(static_cast<QWidget*>(watched))) {
            if (watched == m_edit && m_open == Editor::Text)
                Finish(Editor::Text, false);
            else if (watched == m_list && m_open == Editor::List)
                Finish(Editor::List, false);
            // The tone box reports its loss of focus itself (FocusLost).
        }
    } else if (event->type() == QEvent::KeyPress && watched == m_edit && m_open == Editor::Text) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Finish(Editor::Text, false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
