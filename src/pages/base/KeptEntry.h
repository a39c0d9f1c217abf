#pragma once
// A list's kept entry: a stored value the list does not offer, kept as it is
// and shown as an entry of its own, "<value> (not offered here)", selected,
// whose item data is the value, so that a store writes the value back
// unchanged. Choosing another entry removes it. The one display of a kept
// value, for a form row (KeepUnlisted) and for a page's own lists alike.
#include <QString>

class QComboBox;

// The item data role that marks a list's kept entry.
inline constexpr int kKeptEntryRole = 0x0100 + 7;  // Qt::UserRole + 7

// Selects the entry whose item data is `value`; when the list holds none, a
// kept entry for the value is added and selected. A kept entry left from an
// earlier value goes first. Returns whether the list shows a kept entry.
bool ShowKeptEntry(QComboBox* combo, int value);
// Adds a kept entry for the value after the list's entries and selects it,
// whatever entries carry the value as their data (a list by position).
void AddKeptEntry(QComboBox* combo, int value);
// The row of a list's kept entry, or -1.
int KeptEntryRow(const QComboBox* combo);
// Removes a list's kept entry, if it has one.
void RemoveKeptEntry(QComboBox* combo);
// After a selection change: another entry chosen, the kept value is gone
// from the list.
void DropKeptEntryUnlessSelected(QComboBox* combo);
// Whether a list shows its kept entry.
bool ShowsKeptEntry(const QComboBox* combo);
// What a value a list keeps without offering means, where the field has a
// word for it ("1: no priority (new channel)"): its kept entry
// shows that text in place of the bare number, "<text> (not offered here)".
void SetKeptValueText(QComboBox* combo, int value, const QString& text);
// The text of a kept entry for a value shown as text: "<text> (not offered
// here)"; a text that is one already is given back as it is.
QString KeptEntryText(const QString& text);
// Whether a text is the text of a kept entry.
bool IsKeptEntryText(const QString& text);
