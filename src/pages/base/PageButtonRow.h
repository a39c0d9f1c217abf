#pragma once
// The row of closing buttons under a page's content: OK, a hidden Cancel
// (where the page has one) and Help, right-aligned, after the memory-only
// notice where asked. The buttons are made in that order (Help first where
// asked), which is their tab order; OK (unless the page says otherwise) and
// Cancel close the page, Help opens the page's help topic.
class CPageBase;
class QHBoxLayout;
class QPushButton;

namespace PageButtonRow {

// The control ids of the row; cancelId 0 makes no Cancel button.
struct BUTTON_IDS
{
    int okId = 0;
    int cancelId = 0;
    int helpId = 0;
    // False for pages whose OK does nothing (the repeater pages).
    bool okCloses = true;
    // Help made first (first for Tab) though placed last, as on the
    // trunking pages.
    bool helpFirst = false;
    // The notice of a page whose values live in memory only, at the left.
    bool memoryOnlyNotice = false;
};

// The buttons made, for a page that keeps them (cancel null when none).
struct BUTTONS
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// Makes the buttons as children of page and returns the row holding them
// (the caller places it in the page's layout); made, when given, receives
// the buttons.
QHBoxLayout* Make(CPageBase* page, const BUTTON_IDS& ids, BUTTONS* made = nullptr);

} // namespace PageButtonRow
