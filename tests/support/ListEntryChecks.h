#pragma once
// The entries of every list a window offers (drop-down lists and the lists
// a spin steps through) come from the language file by their ids. A wrong id
// shows up as an entry that is a sentence (a message's text), and two
// choices worded alike show up as two entries that read the same, whatever
// their letter case ("Keypad Lock" and "Keypad lock"). ListEntryFaults names
// both, with the list and the entries.
#include "common/controls/SubSpin.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace list_entry_checks {

// A sentence: a text of three words or more ending in a full stop, a
// question or an exclamation mark (an abbreviation such as "No." is none).
inline bool IsSentence(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar last = t.back();
    const bool ends = last == u'.' || last == u'!' || last == u'?' || last == u'\u3002' || last == u'\uff01'
                      || last == u'\uff1f';
    return ends && t.count(u' ') >= 2;
}

inline void CheckEntries(const std::string& where, const std::vector<QString>& entries,
                         std::vector<std::string>& faults)
{
    std::map<QString, QString> byFolded;
    for (const QString& entry : entries) {
        if (IsSentence(entry))
            faults.push_back(where + ": the entry \"" + entry.toStdString() + "\" is a sentence");
        const QString folded = entry.trimmed().toCaseFolded();
        const auto [it, added] = byFolded.emplace(folded, entry);
        if (!added && !folded.isEmpty())
            faults.push_back(where + ": \"" + it->second.toStdString() + "\" and \"" + entry.toStdString()
                             + "\" read as one choice");
    }
}

// The faults of every list inside top.
inline std::vector<std::string> ListEntryFaults(const std::string& name, const QWidget* top)
{
    std::vector<std::string> faults;
    for (const QComboBox* combo : top->findChildren<QComboBox*>()) {
        std::vector<QString> entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(combo->itemText(i));
        CheckEntries(name + " list " + combo->objectName().toStdString(), entries, faults);
    }
    for (const CSubSpin* spin : top->findChildren<CSubSpin*>()) {
        std::vector<QString> entries;
        for (int i = 0; i < static_cast<int>(spin->GetListCount()); ++i)
            entries.push_back(QString::fromStdU16String(spin->GetListValue(i)));
        CheckEntries(name + " spin " + spin->objectName().toStdString(), entries, faults);
    }
    return faults;
}

} // namespace list_entry_checks
