/*
 * Takes a row's label and control out of their grid layout and into a new group box set in their
 * place, or returns null with nothing moved when the control is in no grid.
 */
#include "pages/general/FramedRow.h"

#include "pages/base/PageForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

QGroupBox* PutRowInFrame(CPageFormBase& form, int rowId, int frameId, const QString& title)
{
    QWidget* control = form.Control(rowId);
    if (control == nullptr || control->parentWidget() == nullptr)
        return nullptr;
    QWidget* parent = control->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(parent->layout());
    const int index = grid ? grid->indexOf(control) : -1;
    if (index < 0)
        return nullptr;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::number(frameId));
    auto* inside = new QHBoxLayout(frame);
    if (QLabel* label = form.Label(rowId)) {
        grid->removeWidget(label);
        inside->addWidget(label);
    }
    grid->removeWidget(control);
    inside->addWidget(control);
    inside->addStretch(1);
    // The frame runs from column 0 to the control's right edge: a control in column 1 with span 1
    // gives a span of 2.
    grid->addWidget(frame, row, 0, 1, column + columnSpan);
    return frame;
}
