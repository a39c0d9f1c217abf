#include "pages/base/EncryptKeyControls.h"

#include "common/TextIds.h"
#include "common/controls/FlexGrid.h"
#include "pages/base/FormHelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace EncryptKeyIds;

namespace {

bool EnabledChecked(QWidget* page)
{
    const auto* box = Form::Ctl<QCheckBox>(page, kEnabled);
    return box != nullptr && box->isChecked();
}

void EnableControl(QWidget* page, int id, bool enabled)
{
    if (auto* w = page->findChild<QWidget*>(QString::number(id)))
        w->setEnabled(enabled);
}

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

void UpdateEncryptKeyButtons(QWidget* page, int keyLimit)
{
    if (page == nullptr || !EnabledChecked(page))
        return;
    auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid);
    if (grid == nullptr)
        return;
    grid->setEnabled(true);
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
    const int lengthTexts[5] = {TextId::RepeaterKeyLen40, TextId::RepeaterKeyLen64, TextId::RepeaterKeyLen128,
                                TextId::RepeaterKeyLen192, TextId::RepeaterKeyLen256};
    for (int i = 0; i < 5; ++i)
        SetText(page, kLengthButtons[i], lengthTexts[i]);
    if (auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid)) {
        const int headers[5] = {TextId::GridColRowNumber, TextId::RepeaterKeyName, TextId::RepeaterKeyLength,
                                TextId::RepeaterKeyValue, TextId::RepeaterKeyId};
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
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(EncryptKeyLengthEntries(page));
    QString current;
    if (const auto* grid = Form::Ctl<CMSHFlexGrid>(page, kGrid))
        current = grid->TextMatrix(grid->Row(), 2);
    list->setCurrentIndex(list->findText(current, Qt::MatchExactly));
}
