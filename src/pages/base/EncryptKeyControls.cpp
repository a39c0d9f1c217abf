/*
 * Builds and drives the key controls of a page without keeping state of its own: each call finds
 * the controls again below the page by object name, so those ids must be unique there.
 * BuildEncryptKeyBody() makes the controls without texts, and SetEncryptPageTexts() fills them in.
 * EnableEncryptKeyControls() switches everything by the enabled box and UpdateEncryptKeyButtons()
 * then narrows Add and Delete by the row count, so they are called in that order. The checked
 * length button limits what the in-place length list offers.
 */
#include "pages/base/EncryptKeyControls.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/GridHelpers.h"
#include "common/controls/SubEdit.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/base/GridWheel.h"
#include "shell/PageBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace EncryptKeyIds;

namespace {

// A page without the box counts as not enabled.
bool EnabledChecked(QWidget* page)
{
    const auto* box = Form::Ctl<QCheckBox>(page, kEnabled);
    return box != nullptr && box->isChecked();
}

// An id that is not on the page is passed over silently, so a page may have only some of the
// controls.
void EnableControl(QWidget* page, int id, bool enabled)
{
    if (auto* w = page->findChild<QWidget*>(QString::number(id)))
        w->setEnabled(enabled);
}

// The lookup is by QAbstractButton, which covers push buttons, radio buttons and the check box
// alike.
void SetText(QWidget* page, int id, int textId)
{
    if (auto* b = page->findChild<QAbstractButton*>(QString::number(id)))
        b->setText(Form::Lang(textId));
}

} // namespace

void EnableEncryptKeyControls(QWidget* page)
{
    if (page == nullptr)
        return;
    const bool enabled = EnabledChecked(page);
    for (int id : kLengthButtons)
        EnableControl(page, id, enabled);
    for (int id : {kGrid, kAdd, kDelete})
        EnableControl(page, id, enabled);
}

// With the box unchecked nothing is touched, so what EnableEncryptKeyControls() disabled stays
// disabled.
void UpdateEncryptKeyButtons(QWidget* page, int keyLimit)
{
    if (page == nullptr || !EnabledChecked(page))
        return;
    auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid);
    if (grid == nullptr)
        return;
    grid->setEnabled(true);
    // Rows() counts the header, so at 2 rows the one remaining key cannot be deleted. With
    // keyLimit 16, Add is still on at 16 rows (15 keys) and goes off at 17.
    EnableControl(page, kDelete, grid->Rows() > 2);
    EnableControl(page, kAdd, grid->Rows() <= keyLimit);
}

void SetEncryptPageTexts(QWidget* page)
{
    if (page == nullptr)
        return;
    SetText(page, kClose, TextId::AboutOk);
    SetText(page, kHelp, TextId::ButtonHelp);
    SetText(page, kAdd, TextId::ListAdd);
    SetText(page, kDelete, TextId::ListTakeOut);
    SetText(page, kEnabled, TextId::NavEncryption);
    // Matched by index with kLengthButtons, so both must keep the same order.
    const int lengthTexts[5] = {TextId::RepeaterKeyLen40, TextId::RepeaterKeyLen64, TextId::RepeaterKeyLen128,
                                TextId::RepeaterKeyLen192, TextId::RepeaterKeyLen256};
    for (int i = 0; i < 5; ++i)
        SetText(page, kLengthButtons[i], lengthTexts[i]);
    if (auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid)) {
        const int headers[5] = {TextId::GridColRowNumber, TextId::RepeaterKeyName, TextId::RepeaterKeyLength,
                                TextId::RepeaterKeyValue, TextId::RepeaterKeyId};
        // Bounded by the grid's own column count too, for a grid with fewer than five columns.
        for (int c = 0; c < 5 && c < grid->Cols(); ++c)
            grid->SetTextMatrix(0, c, Form::Lang(headers[c]));
    }
}

QStringList EncryptKeyLengthEntries(QWidget* page)
{
    QStringList entries{QStringLiteral("40")};
    if (page == nullptr)
        return entries;
    for (int i = 0; i < 5; ++i) {
        const auto* button = Form::Ctl<QRadioButton>(page, kLengthButtons[i]);
        if (button != nullptr && button->isChecked()) {
            // Drops the default "40", which the loop adds again. With the third button checked (i
            // = 2) the result is "40", "64", "128".
            entries.clear();
            for (int k = 0; k <= i; ++k)
                entries.push_back(QString::number(kLengths[k]));
            break;
        }
    }
    return entries;
}

void FillKeyLengthCombo(QWidget* page)
{
    auto* list = page != nullptr ? Form::Ctl<QComboBox>(page, kLengthList) : nullptr;
    if (list == nullptr)
        return;
    // Clearing, filling and selecting would each signal an index change; blocked, a handler does
    // not take them for a choice by the user.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(EncryptKeyLengthEntries(page));
    QString current;
    if (const auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid))
        current = grid->TextMatrix(grid->Row(), 2);
    // Adding items to an empty combo selects the first, so the index is set even when findText()
    // answers -1: a 256 key under a 128 limit shows no selection instead of "40".
    list->setCurrentIndex(list->findText(current, Qt::MatchExactly));
}

ENCRYPT_KEY_BODY BuildEncryptKeyBody(CPageBase* page, QVBoxLayout* outer, int rows,
                                     const std::function<void(int)>& onLength)
{
    static constexpr int kColTwips[kColumns] = {500, 1800, 1300, 6200, 1300};
    ENCRYPT_KEY_BODY body;
    auto* lengths = new QHBoxLayout;
    // The group keeps the length buttons exclusive among themselves, apart from other radio
    // buttons of the page.
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton(page);
        button->setObjectName(QString::number(kLengthButtons[i]));
        group->addButton(button, i);
        lengths->addWidget(button);
        // The lambda holds its own copy of onLength, which outlives this call and must not be
        // empty. clicked does not fire on setChecked(), so checking a button from code does not
        // run it.
        QObject::connect(button, &QRadioButton::clicked, page, [onLength, i] { onLength(i); });
    }
    lengths->addStretch(1);
    outer->addLayout(lengths);

    CMSHFlexGrid* grid = body.grid = new CMSHFlexGrid(page);
    grid->setObjectName(QString::number(kGrid));
    grid->SetCols(kColumns);
    grid->SetRows(rows);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    const int total = GridCenterColumns(grid, kColTwips, kColumns);
    grid->SetRowHeight(0, kRowTwips);
    grid->setMinimumSize(static_cast<int>((total + 400) / CGridCellEditors::kTwipsPerPixelX), 300);
    InstallGridWheelScroll(grid);
    page->SetTabGrid(grid);
    outer->addWidget(grid, 1);

    auto* bottom = new QHBoxLayout;
    for (QPushButton** button : {&body.add, &body.del}) {
        *button = new QPushButton(page);
        bottom->addWidget(*button);
    }
    body.add->setObjectName(QString::number(kAdd));
    body.del->setObjectName(QString::number(kDelete));
    bottom->addStretch(1);
    outer->addLayout(bottom);

    body.editors = new CGridCellEditors(grid, page);
    // FillKeyLengthCombo() looks the list up by this same kLengthList.
    body.editors->SetEditorIds(kEdit, kLengthList);
    return body;
}
