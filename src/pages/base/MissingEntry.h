#pragma once
// A list that selects no entry for a stored value it does not hold (a value
// the page keeps) shows that value itself, in parentheses, where an entry's
// text would be; a list that selects an entry shows no such text.
#include <QComboBox>
#include <QString>

inline void ShowMissingEntry(QComboBox* list, long long stored)
{
    if (list == nullptr)
        return;
    list->setPlaceholderText(list->currentIndex() < 0 ? QStringLiteral("(%1)").arg(stored) : QString());
}
