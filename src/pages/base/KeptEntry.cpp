/*
 * Lets a combo box hold and show a stored value it does not list, by appending one marked item
 * with that value as its data. The other functions recognise the item by the mark in its own data
 * role, not by its position or text. Texts given to SetKeptValueText are kept in a property of the
 * combo box and read when the entry is added, so they must be set before that.
 */
#include "pages/base/KeptEntry.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QVariantMap>

int KeptEntryRow(const QComboBox* combo)
{
    if (combo == nullptr)
        return -1;
    // The entry is appended last, so a search from the end meets it soonest.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i, kKeptEntryRole).toBool())
            return i;
    return -1;
}

void RemoveKeptEntry(QComboBox* combo)
{
    const int kept = KeptEntryRow(combo);
    if (kept >= 0)
        combo->removeItem(kept);
}

bool ShowKeptEntry(QComboBox* combo, int value)
{
    if (combo == nullptr)
        return false;
    // This has to come before findData: an old kept entry carries its value as data and would be
    // found as if the list offered it.
    RemoveKeptEntry(combo);
    const int found = combo->findData(value);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return false;
    }
    AddKeptEntry(combo, value);
    return true;
}

namespace {

constexpr char kKeptValueTexts[] = "keptValueTexts";

} // namespace

void SetKeptValueText(QComboBox* combo, int value, const QString& text)
{
    if (combo == nullptr)
        return;
    QVariantMap texts = combo->property(kKeptValueTexts).toMap();
    texts.insert(QString::number(value), text);
    combo->setProperty(kKeptValueTexts, texts);
}

void AddKeptEntry(QComboBox* combo, int value)
{
    if (combo == nullptr)
        return;
    RemoveKeptEntry(combo);
    const QVariant described = combo->property(kKeptValueTexts).toMap().value(QString::number(value));
    // A text set for the value counts even when it is empty; only a value with no text falls back
    // to its number.
    const QString shown = described.isValid() ? described.toString() : QString::number(value);
    combo->addItem(Form::Lang(TextId::FormKeptEntry).arg(shown), value);
    combo->setItemData(combo->count() - 1, true, kKeptEntryRole);
    combo->setCurrentIndex(combo->count() - 1);
}

void DropKeptEntryUnlessSelected(QComboBox* combo)
{
    const int kept = KeptEntryRow(combo);
    if (kept >= 0 && combo->currentIndex() != kept)
        combo->removeItem(kept);
}

bool ShowsKeptEntry(const QComboBox* combo)
{
    return combo != nullptr && combo->currentIndex() >= 0
           && combo->itemData(combo->currentIndex(), kKeptEntryRole).toBool();
}

bool IsKeptEntryText(const QString& text)
{
    const QString pattern = Form::Lang(TextId::FormKeptEntry);
    const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
    if (at < 0)
        return false;
    const QString before = pattern.left(at);
    const QString after = pattern.mid(at + 2);
    // The size test demands at least one character in place of %1 and stops the two fixed parts
    // from overlapping: for the pattern "%1 (kept)", "5 (kept)" passes and " (kept)" alone does
    // not.
    return text.size() > before.size() + after.size() && text.startsWith(before) && text.endsWith(after);
}

QString KeptEntryText(const QString& text)
{
    return IsKeptEntryText(text) ? text : Form::Lang(TextId::FormKeptEntry).arg(text);
}
