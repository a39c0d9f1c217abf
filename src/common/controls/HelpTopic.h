#pragma once
// The help of the pages: HTML pages in the program folder's "help" folder,
// one folder per help book, chosen by interface language and model:
//
//   help/HelpCn      Chinese interface, every model but the repeater
//   help/HelpEn      any other interface language
//   help/RepeaterCn  Chinese interface, the repeater ECX6585
//   help/RepeaterEn  any other interface language, the repeater
//
// A topic is a page path inside its book ("edit/Digital/Contact.htm",
// optionally with "#anchor"); "\" counts as "/". A topic never leaves its
// book: ".." components, absolute paths and links pointing out of the
// folder are refused.
#include <QString>
#include <QUrl>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The help book of the current language (g_LangOffset) and model
// (g_strRadioModel): "HelpCn", "HelpEn", "RepeaterCn" or "RepeaterEn".
QString HelpBookName();

// The folder of the current help book: <g_AppDir>/help/<book>.
QString HelpBookFolder();

enum class HelpTopicStatus
{
    Found,    // filePath names an existing page inside the book
    Missing,  // a valid topic without a page
    Invalid,  // a topic that would leave the book (or is no page name)
};

struct HelpTopicLocation
{
    HelpTopicStatus status = HelpTopicStatus::Invalid;
    QString bookFolder;  // HelpBookFolder()
    QString filePath;    // the page (Found), or where it was looked for (Missing)
    QString fragment;    // the part after "#", without it
};

// Finds the page of a topic in the current help book. An empty topic gives
// the book's "index.htm". A page whose name differs from the topic only in
// letter case is found too (the help was written on a case-blind system).
HelpTopicLocation ResolveHelpTopic(std::u16string_view topic);

// Opens the help page of topic with the help opener. A topic that is
// refused, has no page, or whose page the opener cannot open shows a message
// naming the topic (texts 93101, 93100, 93102). True when the page was
// handed to the opener and it reported success.
bool ShowHelpTopic(std::u16string_view topic);

// Opens a help page's URL; true on success.
using HelpOpener = std::function<bool(const QUrl& url)>;

// Replaces the help opener (empty: back to the program's own help window,
// CHelpWindow). Answers the previous one (empty for the help window).
HelpOpener SetHelpOpener(HelpOpener opener);

class QWidget;

// The property a window (a page) sets to name its own help topic.
inline constexpr char kHelpTopicProperty[] = "helpTopic";

// The help topic of a page or dialog class ("CRWDlg" -> "read_write.htm");
// empty for a class without one. A dialog is in this file's table or names
// its topic itself; a page's topic is its catalogue row's, answered through
// the page help lookup.
std::u16string HelpTopicOfClass(std::string_view className);

// The topics of this file's table, the windows that are no page, in its
// order (the pages' topics are their catalogue rows').
std::vector<std::u16string> WindowHelpTopics();

// Answers the help topic of a page class; empty for a class it does not know.
using PageHelpLookup = std::u16string (*)(std::string_view pageClass);

// Installs the page help lookup (the shell's page registry does so); answers
// the previous one.
PageHelpLookup SetPageHelpLookup(PageHelpLookup lookup);

// The topic for a widget: the nearest one, from the widget up through its
// parents, that names a topic (its kHelpTopicProperty, or its class);
// empty when none does.
std::u16string HelpTopicOfWidget(QWidget* widget);

// Makes F1 (the platform's help key) open the topic of the window it is
// pressed in, the main help page where no window names one.
void InstallHelpKey();
