// Combo and list box helpers shared by every page.
#include "common/controls/ComboHelpers.h"
#include "common/controls/ComboEntries.h"

#include "common/Base.h"
#include "common/controls/LangQString.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QString>

namespace {

// prefix: null for plain numbers.
void FillNumbers(QComboBox* combo, int firstTextId, bool withFirst, const QString* prefix, int count,
                 int dataOffset)
{
    // Shared by both number fills. Item data is the row position plus dataOffset, so it depends on
    // withFirst: with offset 0, number 1 carries 1 after a first entry and 0 without one. The
    // first entry itself carries 0 whatever the offset.
    if (combo == nullptr)
        return;
    combo->clear();
    QStringList texts;
    QList<int> data;
    texts.reserve(count + 1);
    data.reserve(count + 1);
    if (withFirst) {
        texts << LangQString(firstTextId);
        data << 0;
    }
    for (int number = 1; number <= count; ++number) {
        const int position = static_cast<int>(texts.size());
        texts << (prefix == nullptr ? QString::number(number) : *prefix + u' ' + QString::number(number));
        data << position + dataOffset;
    }
    ComboAppendEntries(combo, texts, data);
}

} // namespace

// An index out of range or an entry without item data also gives 0, so 0 alone does not prove that
// the entry exists.
int ComboItemData(const QComboBox* combo, int index)
{
    if (combo == nullptr)
        return 0;
    return combo->itemData(index, kItemDataRole).toInt();
}

// Selects the first entry with this value. An unknown value falls back to the first entry, and an
// empty combo gets no selection.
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

// Removes at most one entry, the first match, and returns the number of entries left, whether or
// not one was found.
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

void ComboFillNumbers(QComboBox* combo, int firstTextId, bool withFirst, int count, int dataOffset)
{
    FillNumbers(combo, firstTextId, withFirst, nullptr, count, dataOffset);
}

void ComboFillPrefixedNumbers(QComboBox* combo, int firstTextId, bool withFirst, int prefixTextId,
                              int count, int dataOffset)
{
    // Read once here; FillNumbers only borrows it through the pointer and puts a space between it
    // and each number.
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
    QStringList texts;
    QList<int> data;
    // Each entry ends at a bar, and text after the last bar makes no entry: "1.5|2.5|" gives two
    // entries with item data 0 and 1, shown as "1,5" and "2,5" when the separator is a comma.
    for (qsizetype bar = remaining.indexOf(u'|'); !remaining.isEmpty() && bar >= 0;
         bar = remaining.indexOf(u'|')) {
        QString entry = remaining.left(bar);
        entry.replace(u'.', separator);
        data << static_cast<int>(texts.size());
        texts << entry;
        remaining = remaining.mid(bar + 1);
    }
    ComboAppendEntries(combo, texts, data);
}

void ComboAppendEntries(QComboBox* combo, const QStringList& texts, const QList<int>& data)
{
    if (combo == nullptr || texts.isEmpty())
        return;
    // An empty data list means no item data at all. A list shorter than texts gives 0 for the
    // entries beyond its end.
    const bool withData = !data.isEmpty();
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    if (model == nullptr) {
        // A model of the page's own: entry by entry, as addItem does.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (withData)
                combo->addItem(texts[i], data.value(i));
            else
                combo->addItem(texts[i]);
        }
        return;
    }
    // The items are built first and then handed over in one insertion; from there the model owns
    // them.
    QList<QStandardItem*> items;
    items.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QStandardItem(texts[i]);
        // Must be the role ComboItemData reads, or the selection and deletion by value would not
        // find these entries.
        if (withData)
            item->setData(data.value(i), kItemDataRole);
        items.append(item);
    }
    // After the combo's own rows, as addItem appends (the root of a combo
    // with a model root of its own included).
    QStandardItem* parent = combo->rootModelIndex().isValid() ? model->itemFromIndex(combo->rootModelIndex())
                                                               : model->invisibleRootItem();
    if (parent == nullptr)
        parent = model->invisibleRootItem();
    parent->insertRows(parent->rowCount(), items);
}
