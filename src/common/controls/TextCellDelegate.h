#pragma once
// CTextCellDelegate: paints the text cells of an item view (the grids, the
// channel and contact lists) as the style paints a cell with no icon or
// check box: background or selection, the text inset by the focus frame's
// margin, placed by its alignment and elided at the right, and the focus
// frame. The texts are laid out once per font and kept, shared by every
// view: a column or list repeats a few values over hundreds of rows, and the
// style lays each cell's text out anew on every paint (twice, with its
// eliding), which cost more than building the view.
//
// A cell with an icon or a check box, and every cell of a view that a style
// sheet applies to (the view's own, an ancestor's or the application's), is
// painted by the style as a plain item view paints it: only the style knows
// the sheet's colours, borders and padding.
#include <QStyledItemDelegate>

class CTextCellDelegate : public QStyledItemDelegate
{
public:
    explicit CTextCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The room a cell's text takes in font, in whole pixels (rounded up),
    // as a cell lays it out: one line, a line break as a space. A text cell
    // shows its text whole exactly when its text area is at least this wide;
    // a grid measures its titles and cut cells with it, never with the
    // rounded advance of QFontMetrics, which can fall a fraction short.
    static int TextPixels(const QString& text, const QFont& font);

private:
    // Paints a cell whose style option is complete (initStyleOption done).
    static void PaintTextCell(QPainter* painter, const QStyleOptionViewItem& opt);
};
