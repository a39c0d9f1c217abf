#pragma once
// The one-line notice of a page whose values live only in the program's
// memory (never in the configuration file): a label that says so, carrying
// kObjectName, for any page that edits such a table.
class QLabel;
class QWidget;

namespace PageHelpers {

inline constexpr char kMemoryOnlyNoticeName[] = "memoryOnlyNotice";

// The notice as a child of parent (the caller places it).
QLabel* MakeMemoryOnlyNotice(QWidget* parent);

} // namespace PageHelpers
