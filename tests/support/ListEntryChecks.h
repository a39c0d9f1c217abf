#pragma once
// The entries of every list a window offers (drop-down lists and the lists
// a spin steps through) come from the language file by their ids. A wrong id
// shows up as an entry that is a sentence (a message's text), and two
// choices worded alike show up as two entries that read the same, whatever
// their letter case, blanks or the word for one thing ("Keypad Lock" and
// "Key lock"); a grid showing one thing in two spellings ("关" and "关闭")
// too. ListEntryFaults names them, with the list or grid and the texts.
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubSpin.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <map>
#include <utility>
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

// A choice as its reader takes it: letter case, blanks and joining marks
// aside ("Key lock", "Key-Lock"), and the words that say one thing in two
// spellings made one ("Keypad Lock" is "Key lock"; "关闭" is "关"). Letter
// case alone made "Keypad Lock" and "Keypad lock" one choice; two words for
// one thing passed.
inline QString ReadAs(const QString& text)
{
    QString folded = text.trimmed().toCaseFolded();
    static const std::pair<const char*, const char*> kOneThing[] = {
        {"keypad", "key"}, {"关闭", "关"}, {"开启", "开"}, {"打开", "开"},
    };
    for (const auto& [word, as] : kOneThing)
        folded.replace(QString::fromUtf8(word), QString::fromUtf8(as));
    folded.remove(QRegularExpression(QStringLiteral("[\\s\\-_/.]")));
    return folded;
}

inline void CheckEntries(const std::string& where, const std::vector<QString>& entries,
                         std::vector<std::string>& faults)
{
    std::map<QString, QString> byFolded;
    for (const QString& entry : entries) {
        if (IsSentence(entry))
            faults.push_back(where + ": the entry \"" + entry.toStdString() + "\" is a sentence");
        const QString folded = ReadAs(entry);
        const auto [it, added] = byFolded.emplace(folded, entry);
        if (!added && !folded.isEmpty())
            faults.push_back(where + ": \"" + it->second.toStdString() + "\" and \"" + entry.toStdString()
                             + "\" read as one choice");
    }
}

// The texts of one grid's cells: one thing in two spellings ("关" in one
// column, "关闭" in another) reads as two different values. Texts that are
// equal are one spelling.
inline void CheckGridSpellings(const std::string& where, const std::vector<QString>& texts,
                               std::vector<std::string>& faults)
{
    std::map<QString, QString> byFolded;
    for (const QString& text : texts) {
        if (text.trimmed().isEmpty())
            continue;
        const auto [it, added] = byFolded.emplace(ReadAs(text), text.trimmed());
        if (!added && it->second != text.trimmed())
            faults.push_back(where + ": \"" + it->second.toStdString() + "\" and \"" + text.toStdString()
                             + "\" say one thing in two spellings");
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
    for (const CMSHFlexGrid* grid : top->findChildren<CMSHFlexGrid*>()) {
        std::vector<QString> texts;
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
                if (grid->ColumnPixelWidth(c) > 0)
                    texts.push_back(grid->TextMatrix(r, c));
        CheckGridSpellings(name + " grid " + grid->objectName().toStdString(), texts, faults);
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
