#pragma once
// CSortedCombo: a drop-down list that keeps its entries in the alphabetical
// order of their texts (case-blind; entries of equal text keep the order in
// which they were added). Entries carry their number as item data, as every
// combo does (ComboHelpers.h), so pages select and read them by that number.
#include "common/controls/LengthCombo.h"
#include <QString>

class CSortedCombo : public CLengthCombo
{
    Q_OBJECT
public:
    explicit CSortedCombo(QWidget* parent = nullptr);

    // Inserts an entry at its place in the order; its position.
    int AddSorted(const QString& text, int data);
    // Puts entries added with addItem into the order; the selected entry
    // stays selected.
    void SortEntries();

    // Whether text a comes before text b in the order.
    static bool Before(const QString& a, const QString& b);
};
