#pragma once
// Small helpers every page shares: the language text of an id or of a
// language key as a Qt string, the typed lookup of a control by its control id (object name), and
// combo selection by item data and by position.
#include "common/controls/ComboHelpers.h"
#include "common/controls/LangQString.h"

#include <QComboBox>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

namespace Form {

// The numbered interface text id in the interface language (the shared
// LangQString of the controls library, offered to pages under this name).
inline QString Lang(int textId)
{
    return LangQString(textId);
}

// The text of an ASCII language key in the interface language.
inline QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

// The control below parent whose object name is its control id; null when
// there is none of type T.
template <typename T>
T* Ctl(const QObject* parent, int id)
{
    return parent ? parent->findChild<T*>(QString::number(id)) : nullptr;
}

// The item data of the selected entry as a record byte; 0xFF when no entry
// is selected.
inline std::uint8_t SelData(const QComboBox* combo)
{
    const int data = ComboGetSelData(combo);
    return data < 0 ? 0xFF : static_cast<std::uint8_t>(data);
}

// The position of the selected entry as a record byte; 0xFF when none is.
inline std::uint8_t SelIndex(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index < 0 ? 0xFF : static_cast<std::uint8_t>(index);
}

// Selects the entry at index; an index outside the list selects entry 0
// (nothing in an empty combo).
inline void SelectIndex(QComboBox* combo, int index)
{
    if (combo->count() > 0)
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

} // namespace Form
