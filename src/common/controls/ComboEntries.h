#pragma once
// Filling a combo with many entries in one step: one insertion into its
// model, so the combo and its views take the new rows once instead of once
// per entry (a list of a thousand entries opens as fast as one of ten).
// Texts and item data are those addItem gives; entries carry their number as
// item data (ComboHelpers.h).
#include <QList>
#include <QStringList>

class QComboBox;

// Appends the entries after the combo's own. data: the item data of each
// entry, or empty for entries without item data.
// A combo that then holds a long list is sized from its widest few
// entries (FitComboToLongEntries).
void ComboAppendEntries(QComboBox* combo, const QStringList& texts, const QList<int>& data = {});

// Sizes a combo of many entries from the entries longest in characters
// instead of measuring every entry: a combo measures all its entries the
// first time it is laid out, which for lists of a thousand entries cost more
// than the rest of a page. The combo is at least as wide as those entries.
// A combo of few entries, or one whose page chose how it is sized, is left
// as is.
void FitComboToLongEntries(QComboBox* combo);
