#pragma once
// What a page shows, as one list of texts: every control the page shows (not
// hidden), in the order the page made them, with the text it shows (an
// edit's text, a list's chosen entry and its entries, a check box's state,
// every cell of a grid). Two pages of the same class showing the same
// records give the same list, so an open page can be compared with one
// opened afresh on the same configuration.
#include "common/controls/MSHFlexGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

inline QStringList PageTexts(const QWidget& page)
{
    QStringList texts;
    for (const QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&page))
            continue;
        const QString name = w->objectName() + QStringLiteral(": ");
        if (const auto* grid = qobject_cast<const CMSHFlexGrid*>(w)) {
            for (int r = 0; r < grid->Rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < grid->Cols(); ++c)
                    cells << grid->TextMatrix(r, c);
                texts << name + cells.join(QStringLiteral(" | "));
            }
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            texts << name + edit->text();
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            texts << name + list->currentText() + QStringLiteral(" of ") + entries.join(QStringLiteral(", "));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable()) {
            texts << name + (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
        }
    }
    return texts;
}
