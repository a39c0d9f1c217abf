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
void ComboAppendEntries(QComboBox* combo, const QStringList& texts, const QList<int>& data = {});
