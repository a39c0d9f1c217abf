/*
 * Finds a page's form grid and puts group boxes behind runs of its rows.
 */
#include "pages/general/GeneralFrames.h"


#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QSpacerItem>
#include <QWidget>

QGridLayout* PageFormGrid(QWidget* page)
{
    QLayout* outer = page != nullptr ? page->layout() : nullptr;
    if (outer == nullptr)
        return nullptr;
    // Items that are widgets or spacers have no layout and are passed over; the first grid wins.
    for (int i = 0; i < outer->count(); ++i)
        if (auto* grid = qobject_cast<QGridLayout*>(outer->itemAt(i)->layout()))
            return grid;
    return nullptr;
}

QGroupBox* AddFrameBehind(QWidget* parent, QGridLayout* grid, int id, const QString& title, int firstRow,
                          int lastRow, int pairs)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::number(id));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    // The title row: room for the frame's caption.
    const int titleHeight = QFontMetrics(frame->font()).height() + 4;
    grid->addItem(new QSpacerItem(0, titleHeight, QSizePolicy::Minimum, QSizePolicy::Fixed), firstRow, 0);
    // Both end rows count: rows 2 to 5 with 2 pairs span 4 rows and 4 columns.
    grid->addWidget(frame, firstRow, 0, lastRow - firstRow + 1, pairs * 2);
    // Moves the box below its siblings, so it does not cover the controls.
    frame->lower();
    return frame;
}
