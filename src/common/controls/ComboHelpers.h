#pragma once
// Combo box helpers shared by every page.
//
// Every combo entry carries a number as its item data (role
// kItemDataRole, an int); pages select, read and delete entries by that
// number, never by position or text. An entry without item data counts as 0.
#include <Qt>

class QComboBox;

inline constexpr int kItemDataRole = Qt::UserRole;

// The item data of entry index of a combo, 0 when it has none.
int ComboItemData(const QComboBox* combo, int index);

// Selects the first entry whose item data equals value; when none does,
// entry 0, or no entry when the combo is empty.
void ComboSelectByData(QComboBox* combo, int value);
// Item data of the selected entry; -1 when no entry is selected.
int ComboGetSelData(const QComboBox* combo);
// Deletes the first entry whose item data equals value; the number of
// entries afterwards (-1 without a combo).
int ComboDeleteByData(QComboBox* combo, int value);

// Clears the combo; with withFirst, adds the language text firstTextId with
// item data 0; then the numbers 1..count, each with item data = its
// position in the combo + dataOffset.
void ComboFillNumbers(QComboBox* combo, int firstTextId, bool withFirst, int count, int dataOffset);
// As ComboFillNumbers, each number entry reading "<prefix> <number>" with
// the language text prefixTextId as prefix.
void ComboFillPrefixedNumbers(QComboBox* combo, int firstTextId, bool withFirst, int prefixTextId,
                              int count, int dataOffset);
// Clears the combo and fills it from the language text textId, which lists
// its entries each ended by "|" (text after the last "|" is no entry). Every
// "." in an entry becomes the user's decimal separator; item data = position.
void ComboFillFromLangList(QComboBox* combo, int textId);
