#pragma once
// The operations the encryption key pages share (the radio's and the
// repeater's). They work on any page that has the key controls below, found
// by their ids (object names):
//  1339 the (hidden) check box that holds the enabled flag,
//  3527, 3528, 3529, 3033, 3530 the allowed-length buttons (40 .. 256 bits),
//  1189 the key grid (header row, then one row per key: number, name,
//       length in bits, value, key id),
//  1053 Add, 1007 Delete, 1047 the in-place name or value edit, 1049 the
//  in-place key-length list,
//  1066 the close button, 1043 the help button.
#include <QStringList>

#include <functional>

class CGridCellEditors;
class CMSHFlexGrid;
class CPageBase;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace EncryptKeyIds {
inline constexpr int kEnabled = 1339;
inline constexpr int kLength40 = 3527;
inline constexpr int kLength64 = 3528;
inline constexpr int kLength128 = 3529;
inline constexpr int kLength192 = 3033;
inline constexpr int kLength256 = 3530;
inline constexpr int kGrid = 1189;
inline constexpr int kAdd = 1053;
inline constexpr int kDelete = 1007;
inline constexpr int kEdit = 1047;
inline constexpr int kLengthList = 1049;
inline constexpr int kClose = 1066;
inline constexpr int kHelp = 1043;
// The length buttons in the order of their lengths, and the lengths.
inline constexpr int kLengthButtons[5] = {kLength40, kLength64, kLength128, kLength192, kLength256};
inline constexpr int kLengths[5] = {40, 64, 128, 192, 256};
// The grid's columns and every row's height.
inline constexpr int kColumns = 5;
inline constexpr int kRowTwips = 320;
} // namespace EncryptKeyIds

// The controls of a key page under its top row, made as children of page in
// this order and added to outer: the length buttons in one row (a click runs
// onLength with the button's index, 0 for 40 bits), the key grid (its header
// row and rows - 1 rows, the wheel scrolling it, Tab moving through it) and
// the row of Add and Delete; then the cell editors over the grid.
struct ENCRYPT_KEY_BODY
{
    CMSHFlexGrid* grid = nullptr;
    QPushButton* add = nullptr;
    QPushButton* del = nullptr;
    CGridCellEditors* editors = nullptr;
};
ENCRYPT_KEY_BODY BuildEncryptKeyBody(CPageBase* page, QVBoxLayout* outer, int rows,
                                     const std::function<void(int)>& onLength);

// Enables or disables together the length buttons, the grid, Add and
// Delete, by the enabled check box.
void EnableEncryptKeyControls(QWidget* page);
// Only while the enabled box is checked: enables the grid; Delete while the
// grid has more than two rows (header and two keys); Add while its row count
// does not exceed keyLimit.
void UpdateEncryptKeyButtons(QWidget* page, int keyLimit);
// The texts of the buttons, the enabled box, the length buttons and the
// grid's header row.
void SetEncryptPageTexts(QWidget* page);
// The lengths offered up to the checked length button ("40" .. ); "40" only
// when none is checked.
QStringList EncryptKeyLengthEntries(QWidget* page);
// Fills the key-length list with EncryptKeyLengthEntries and selects the
// entry equal to column 2 of the grid's current row (none when no entry is
// equal).
void FillKeyLengthCombo(QWidget* page);
