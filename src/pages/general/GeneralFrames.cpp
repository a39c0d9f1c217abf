#include "pages/general/GeneralFrames.h"


#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

#include <algorithm>

QGridLayout* PageFormGrid(QWidget* page)
{
    QLayout* outer = page != nullptr ? page->layout() : nullptr;
    if (outer == nullptr)
        return nullptr;
    for (int i = 0; i < outer->count(); ++i)
        if (auto* grid = qobject_cast<QGridLayout*>(outer->itemAt(i)->layout()))
            return grid;
    return nullptr;
}

namespace {

// Keeps a frame around its run of grid rows: the cells' rectangle widened by
// a margin on the left, right and bottom, so that the frame's border runs
// beside its controls, never across them. It follows every layout of the
// frame's parent.
class CFrameTracker : public QObject
{
public:
    CFrameTracker(QGroupBox* frame, QGridLayout* grid, int firstRow, int lastRow, int lastColumn)
        : QObject(frame), m_pFrame(frame), m_pGrid(grid), m_nFirstRow(firstRow), m_nLastRow(lastRow),
          m_nLastColumn(lastColumn)
    {
        frame->parentWidget()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The parent's layout has placed its items before a filter sees the
        // event.
        if (watched == m_pFrame->parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            Place();
        return false;
    }

    void Place()
    {
        QRect cells;
        for (int row = m_nFirstRow; row <= m_nLastRow; ++row)
            for (int col : {0, m_nLastColumn})
                cells |= m_pGrid->cellRect(row, col);
        if (cells.isValid())
            m_pFrame->setGeometry(cells.adjusted(-kMargin, 0, kMargin, kMargin));
    }

private:
    static constexpr int kMargin = 6;
    QGroupBox* m_pFrame;
    QGridLayout* m_pGrid;
    int m_nFirstRow;
    int m_nLastRow;
    int m_nLastColumn;
};

} // namespace

QGroupBox* AddFrameBehind(QWidget* parent, QGridLayout* grid, int id, const QString& title, int firstRow,
                          int lastRow, int pairs)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::number(id));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    // The title row: room for the frame's caption and its top border (the
    // frame's contents start below both).
    const int titleHeight = std::max(QFontMetrics(frame->font()).height() + 4, frame->contentsMargins().top() + 2);
    grid->addItem(new QSpacerItem(0, titleHeight, QSizePolicy::Minimum, QSizePolicy::Fixed), firstRow, 0);
    // The frame stands outside the layout, a little wider than its cells.
    new CFrameTracker(frame, grid, firstRow, lastRow, pairs * 2 - 1);
    frame->lower();
    return frame;
}
