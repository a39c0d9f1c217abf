#pragma once
// What the grid tests ask of a cell and of the editor laid over it: a click
// on a cell as the user gives it, and whether an editor shows its text whole
// (a line edit whose text is wider than its room scrolls it, cutting the
// start off; a list's label is clipped at its arrow).
#include "common/controls/MSHFlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>
#include <optional>

namespace cell_editor_checks {

// The centre of a grid cell in the grid's viewport, the cell scrolled into
// view; none when the cell shows nothing of itself.
inline std::optional<QPoint> CellPoint(CMSHFlexGrid* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QCoreApplication::processEvents();
    const QRect rect = grid->visualRect(index).intersected(grid->viewport()->rect());
    if (rect.width() < 4 || rect.height() < 4)
        return std::nullopt;
    return rect.center();
}

// A left click on the cell's centre; false when the cell cannot be seen.
inline bool ClickCell(CMSHFlexGrid* grid, int row, int col)
{
    const std::optional<QPoint> at = CellPoint(grid, row, col);
    if (!at)
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, *at);
    QCoreApplication::processEvents();
    return true;
}

// The in-place editor over cell (row, col) of a grid that holds the focus: a
// shown widget of the grid's window, no part of the grid, lying over the
// cell; null for none.
inline QWidget* CellEditorInFocus(CMSHFlexGrid* grid, int row, int col)
{
    QWidget* focus = grid->window()->focusWidget();
    if (focus == nullptr || focus == grid || grid->isAncestorOf(focus) || !focus->isVisible())
        return nullptr;
    // An editable list's text box stands for its list.
    if (auto* list = qobject_cast<QComboBox*>(focus->parentWidget()))
        focus = list;
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    const QRect over(grid->viewport()->mapFromGlobal(focus->mapToGlobal(QPoint(0, 0))), focus->size());
    return over.intersects(cell) ? focus : nullptr;
}

// The line edit that shows an editor's text: the editor itself, or an
// editable list's edit; null for a list without one.
inline QLineEdit* TextBoxOf(QWidget* editor)
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit;
    if (auto* list = qobject_cast<QComboBox*>(editor); list != nullptr && list->isEditable())
        return list->lineEdit();
    return nullptr;
}

// The text an editor shows.
inline QString ShownText(QWidget* editor)
{
    if (QLineEdit* edit = TextBoxOf(editor))
        return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText();
    return {};
}

// The pixels the text needs: its advance, and a line edit's caret after it.
inline int TextPixels(QWidget* editor)
{
    const QString text = ShownText(editor);
    if (text.isEmpty())
        return 0;
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(editor->font()).horizontalAdvance(text)));
    return TextBoxOf(editor) != nullptr ? advance + 1 : advance;
}

// The pixels the editor has for its text, as the toolkit lays it out: a
// line edit's contents less its text margins and the 2 pixels it keeps each
// side; a list's label field less a pixel each side.
inline int TextRoom(QWidget* editor)
{
    if (QLineEdit* edit = TextBoxOf(editor)) {
        QStyleOptionFrame panel;
        panel.initFrom(edit);
        panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
        const QMargins margins = edit->textMargins();
        return contents.width() - margins.left() - margins.right() - 4;
    }
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.frame = list->hasFrame();
        option.currentText = list->currentText();
        option.subControls = QStyle::SC_All;
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        return field.width() - 2;
    }
    return 0;
}

// True when the editor shows its whole text.
inline bool ShowsTextWhole(QWidget* editor)
{
    return TextPixels(editor) <= TextRoom(editor);
}

} // namespace cell_editor_checks
