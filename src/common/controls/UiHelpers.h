#pragma once
// Interface font, message, on/off word and main menu helpers of the shared
// helper object, as free functions (they need widgets). The help topics are
// in HelpTopic.h.
#include "common/controls/HelpTopic.h"

#include <QString>

#include <string>
#include <string_view>

class QIcon;
class QLabel;
class QMenuBar;
class QWidget;

// The interface font's face: "Arial", or "MS Sans Serif(Western)" on the
// Windows 95/98/ME version classes (1, 2, 3) of CBase::GetWindowsVersion.
std::u16string GetUiFontName();

// The interface font's size in points (8.5) for a Windows version class;
// start-up passes 1. The size does not depend on the class.
double GetUiFontSize(int versionClass);

// Gives every descendant widget of window (children, their children and so
// on; not window itself) the interface font g_UiFont. A null window is
// ignored.
void SetFontForChildren(QWidget* window);

// The label of a control: it names the control (its buddy) and looks as the
// control does, disabled while the control is and enabled again with it,
// whatever changes the control's state (a page rule, its group, its page).
// A second call for the same pair does nothing more.
void LabelFollowsControl(QLabel* label, QWidget* control);

// Every label inside top that names a control follows it
// (LabelFollowsControl): a label with a buddy follows its buddy, and a label
// laid out just before a box the user types into or picks from (the next
// cell of its grid row, the next item of its row of boxes, its form row's
// field) follows that box. Pages and dialogs run it once they are built.
void LabelsFollowTheirControls(QWidget* top);

// A modal message box with the text, an OK button and the application's
// title, shown through UserPrompts().
void ShowMessage(const QString& text);
void ShowMessage(std::u16string_view text);
// The same with the warning icon: the box that refuses what the user typed,
// picked or asked for and says why.
void ShowRefusal(const QString& text);
void ShowRefusal(std::u16string_view text);

// The on word (text 90003) when flag is 1, else the off word (text 90004).
std::u16string GetOnOffText(int flag);

// The main frame registers its menu bar here when it is created (null when it
// goes). The bar is watched: a destroyed bar counts as none.
void SetMainMenuBar(QMenuBar* menuBar);
QMenuBar* GetMainMenuBar();

// True when the main frame's menu bar has more than 8 visible top-level
// items (a maximized page window puts one more at the front); false without
// a menu bar.
bool MainMenuHasManyItems();

// Loads the toolkit's own translations (the standard buttons of message
// boxes and dialogs, the edit menus) for the interface language: the
// distribution's "qtbase_zh_CN" from the toolkit's translations folder when
// chinese is true, none otherwise. True when the wanted translation is in
// place (always for English); false when the Chinese file is missing, and
// the toolkit then speaks English.
bool InstallToolkitTranslations(bool chinese);

// The program's icon, drawn for it as "pic/radiotool.svg" in the program
// folder (g_AppDir), or its 256-pixel picture "pic/radiotool.png" where the
// toolkit has no SVG reader; read once, when first asked for with a program
// folder that holds it. Null when neither can be read.
QIcon AppIcon();
