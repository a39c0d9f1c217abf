/*
 * Keeps the entries of a combo box in alphabetical order, each with its integer data. Before
 * defines the order for both AddSorted, which places one entry, and SortEntries, which rebuilds
 * the whole list.
 */
#include "common/controls/SortedCombo.h"

#include "common/controls/ComboHelpers.h"
#include "common/controls/ComboEntries.h"

#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

CSortedCombo::CSortedCombo(QWidget* parent) : CLengthCombo(parent) {}

bool CSortedCombo::Before(const QString& a, const QString& b)
{
    const int blind = QString::compare(a, b, Qt::CaseInsensitive);
    if (blind != 0)
        return blind < 0;
    // Case decides only between texts that are otherwise equal, which gives them a fixed order.
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int CSortedCombo::AddSorted(const QString& text, int data)
{
    int at = count();
    for (int i = 0; i < count(); ++i) {
        // The list must already be sorted. The new entry goes before the first greater one, hence
        // behind equal texts: "b" added to "a", "B", "c" lands at 2.
        if (Before(text, itemText(i))) {
            at = i;
            break;
        }
    }
    insertItem(at, text, data);
    return at;
}

void CSortedCombo::SortEntries()
{
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        entries.emplace_back(itemText(i), ComboItemData(this, i));
    const int selected = currentIndex();
    const int selectedData = selected >= 0 ? ComboItemData(this, selected) : -1;
    const QString selectedText = selected >= 0 ? itemText(selected) : QString();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    // Clearing and refilling would otherwise report selection changes although the same entry ends
    // up selected.
    const QSignalBlocker block(this);
    clear();
    int reselect = -1;
    QStringList texts;
    QList<int> data;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    data.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& [text, value] : entries) {
        // Text and data must both match; among identical entries the first is selected. No earlier
        // selection leaves -1.
        if (reselect < 0 && selected >= 0 && value == selectedData && text == selectedText)
            reselect = static_cast<int>(texts.size());
        texts << text;
        data << value;
    }
    ComboAppendEntries(this, texts, data);
    setCurrentIndex(reselect);
}
