// Combo and list box helpers shared by every page.
#include "common/controls/ComboHelpers.h"

#include "common/Base.h"
#include "common/controls/LangQString.h"

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace {

// prefix: null for plain numbers.
void FillNumbers(QComboBox* combo, int firstTextId, bool withFirst, const QString* prefix, int count,
                 int dataOffset)
{
    if (combo == nullptr)
        return;
    combo->clear();
    if (withFirst)
        combo->addItem(LangQString(firstTextId), 0);
    for (int number = 1; number <= count; ++number) {
        const int position = combo->count();
        const QString text = prefix == nullptr ? QString::number(number) : *prefix + u' ' + QString::number(number);
        combo->addItem(text, position + dataOffset);
    }
}

} // namespace

int ComboItemData(const QComboBox* combo, int index)
{
    if (combo == nullptr)
        return 0;
    return combo->itemData(index, kItemDataRole).toInt();
}

int ListItemData(const QListWidgetItem* item)
{
    return item != nullptr ? item->data(kItemDataRole).toInt() : 0;
}

void ComboSelectByData(QComboBox* combo, int value)
{
    if (combo == nullptr)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (ComboItemData(combo, i) == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

int ComboGetSelData(const QComboBox* combo)
{
    if (combo == nullptr || combo->currentIndex() < 0)
        return -1;
    return ComboItemData(combo, combo->currentIndex());
}

int ComboDeleteByData(QComboBox* combo, int value)
{
    if (combo == nullptr)
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (ComboItemData(combo, i) == value) {
            combo->removeItem(i);
            break;
        }
    }
    return combo->count();
}

int ListDeleteByData(QListWidget* list, int value)
{
    if (list == nullptr)
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        if (ListItemData(list->item(i)) == value) {
            delete list->takeItem(i);
            break;
        }
    }
    return list->count();
}

void ComboFillNumbers(QComboBox* combo, int firstTextId, bool withFirst, int count, int dataOffset)
{
    FillNumbers(combo, firstTextId, withFirst, nullptr, count, dataOffset);
}

void ComboFillPrefixedNumbers(QComboBox* combo, int firstTextId, bool withFirst, int prefixTextId,
                              int count, int dataOffset)
{
    const QString prefix = LangQString(prefixTextId);
    FillNumbers(combo, firstTextId, withFirst, &prefix, count, dataOffset);
}

void ComboFillFromLangList(QComboBox* combo, int textId)
{
    if (combo == nullptr)
        return;
    QString remaining = LangQString(textId);
    const QChar separator(CBase::GetDecimalSeparator());
    combo->clear();
    for (qsizetype bar = remaining.indexOf(u'|'); !remaining.isEmpty() && bar >= 0;
         bar = remaining.indexOf(u'|')) {
        QString entry = remaining.left(bar);
        entry.replace(u'.', separator);
        combo->addItem(entry, combo->count());
        remaining = remaining.mid(bar + 1);
    }
}
