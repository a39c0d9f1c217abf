/*
 * Turns a help topic, a page name with an optional "#fragment", into a file of the help book and
 * shows it. F1 reaches the application-wide key filter, which looks for a topic from the focused
 * widget upwards, by property and then by class name. The topic found goes to ShowHelpTopic, which
 * has ResolveHelpTopic check and locate the page and then hands its URL to the installed opener
 * or, without one, to the program's own help window. The opener and the page lookup are shared
 * state that callers can swap; InstallHelpKey needs an existing application object.
 */
#include "common/controls/HelpTopic.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsCommon.h"
#include "common/controls/HelpWindow.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <string>
#include <utility>

namespace {

// Empty means the program's own help window opens the page.
HelpOpener g_HelpOpener;
// While this is null, only the classes of the table below have a topic.
PageHelpLookup g_PageHelpLookup = nullptr;

// The program's own help window shows the page.
bool OpenInHelpWindow(const QUrl& url)
{
    return CHelpWindow::Instance().ShowPage(url, HelpBookFolder());
}

// The help topics of the dialogs and windows that are no page, by class name
// (the pages' topics are their catalogue rows'). Their help buttons open the
// same topic (HelpTopicOfClass of their class).
struct CLASS_HELP_TOPIC_DATA
{
    const char* className;
    const char16_t* topic;
};

constexpr CLASS_HELP_TOPIC_DATA kClassTopics[] = {
    {"CMainFrame", u"index.htm"},
    {"CAnaChanEditDlg", u"analog_channels.htm"},
    {"CTrainAnaChanEditDlg", u"analog_channels.htm"},
    {"CDigiChanEditDlg", u"digital_channels.htm"},
    {"CCVBTDlg", u"voice_prompt_tool.htm"},
    {"CRadioModelDlg", u"radio_model.htm"},
    {"CRWDlg", u"read_write.htm"},
    {"CPasInputDlg", u"read_write.htm#password"},
    {"CFileLoadDlg", u"file_download.htm"},
    {"CCommProgress", u"file_download.htm#progress"},
    {"CMulProgramDlg", u"batch_download.htm"},
    {"CMsgDlg", u"program_basics.htm#messages"},
    {"CSaveAssistDlg", u"program_basics.htm#save"},
    {"CAboutDlg", u"program_basics.htm#about"},
    {"CTest1Dlg", u"developer_test.htm"},
    {"CTunningGridDlg", u"tuning_table.htm"},
    {"CTestModeDlg", u"test_mode.htm"},
    {"CRepeaterTest", u"repeater_test.htm"},
    {"CProgramLoader", u"program_loader.htm"},
    {"CCharacterStringDlg", u"character_strings.htm"},
    {"CZepDailSchemeSettingDlg", u"mpt_dial_scheme.htm"},
};

// The topic of the window the user works in: the nearest widget, from the
// focus up, that names one (its "helpTopic" property or its class).
std::u16string TopicAround(QWidget* widget)
{
    // The parent chain crosses window borders, so a dialog without a topic of its own takes that
    // of the window it belongs to. On one widget the property wins over the class.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QString own = w->property(kHelpTopicProperty).toString();
        if (!own.isEmpty())
            return own.toStdU16String();
        // Base classes are tried too, so a class derived from a listed dialog inherits its topic.
        // The climb ends at the first class whose name starts with Q.
        for (const QMetaObject* meta = w->metaObject(); meta != nullptr; meta = meta->superClass()) {
            std::u16string topic = HelpTopicOfClass(meta->className());
            if (!topic.empty())
                return topic;
            if (QString::fromLatin1(meta->className()).startsWith(u'Q'))
                break;
        }
    }
    return {};
}

// F1 anywhere opens the help of the window it was pressed in.
class CHelpKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the events of every object, windows and other non-widgets
        // included; the test also makes the cast to QWidget below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::HelpContents))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Only once per key press: for the widget that has the focus.
        if (QApplication::focusWidget() != nullptr && widget != QApplication::focusWidget())
            return false;
        std::u16string topic = TopicAround(widget);
        if (topic.empty())
            topic = HelpTopicOfClass("CMainFrame");
        ShowHelpTopic(topic);
        // The key counts as handled even when no page opened, as ShowHelpTopic has already told
        // the user. Passing it on would offer it to the parent widgets.
        return true;
    }
};

// The entry of folder named `name`, or one whose name differs only in letter
// case; empty when there is none.
QString FindEntry(const QString& folder, const QString& name)
{
    // The exact spelling goes first: where file names are case-sensitive, "A.htm" and "a.htm" may
    // both exist.
    const QString exact = folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    }
    return {};
}

// True for a topic character that no page name holds: control characters,
// and ":" (drive letters, URL schemes, the help viewer's own separators).
bool IsRefusedChar(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u':';
}

// Puts the topic in place of the first "%s" of the language text. This is plain replacement, not
// formatting, so a percent sign in the topic stays as it is. A text without "%s" gets the topic
// appended after a blank, and an empty text leaves the topic alone.
QString TopicMessage(int textId, const QString& topic)
{
    QString text = QString::fromStdU16String(CBase::GetLangString(textId));
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        return text.replace(at, 2, topic);
    if (text.isEmpty())
        return topic;
    return text + u' ' + topic;
}

} // namespace

QString HelpBookName()
{
    // Worked out at each call, so a change of language or radio model counts from the next topic
    // on.
    const bool chinese = g_LangOffset == kLangOffsetChinese;
    if (g_strRadioModel == u"ECX6585")
        return chinese ? QStringLiteral("RepeaterCn") : QStringLiteral("RepeaterEn");
    return chinese ? QStringLiteral("HelpCn") : QStringLiteral("HelpEn");
}

QString HelpBookFolder()
{
    const std::u16string name = u"help/" + HelpBookName().toStdU16String();
    return QString::fromStdU16String(AppFilePath(name));
}

HelpTopicLocation ResolveHelpTopic(std::u16string_view topicText)
{
    HelpTopicLocation location;
    location.bookFolder = HelpBookFolder();

    QString topic = QString::fromStdU16String(std::u16string(topicText)).trimmed();
    // The first "#" splits the topic: "read_write.htm#password" gives page "read_write.htm" and
    // fragment "password". A bare "#about" leaves no page name and falls back to index.htm.
    const qsizetype hash = topic.indexOf(u'#');
    if (hash >= 0) {
        location.fragment = topic.mid(hash + 1);
        topic.truncate(hash);
    }
    if (topic.isEmpty())
        topic = QStringLiteral("index.htm");
    // Must come before the checks below, which know only "/": otherwise "..\x.htm" would pass as a
    // single odd name.
    topic.replace(u'\\', u'/');

    // Set ahead so that each early return below reports a refused topic, with filePath still
    // empty.
    location.status = HelpTopicStatus::Invalid;
    if (topic.startsWith(u'/'))
        return location;
    for (QChar c : topic) {
        if (IsRefusedChar(c))
            return location;
    }
    QStringList parts;
    for (const QString& part : topic.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        // Refused even where the path would stay inside the book, as in "a/../b.htm".
        if (part == u"..")
            return location;
        parts.push_back(part);
    }
    if (parts.isEmpty())
        return location;

    // The name is acceptable from here on, so a failure now means a missing page. filePath holds
    // the path as it was asked for until the real one is known.
    location.status = HelpTopicStatus::Missing;
    location.filePath = location.bookFolder + u'/' + parts.join(u'/');

    // Goes down one folder at a time, so that each part may differ in letter case: "Sub/PAGE.htm"
    // finds "sub/page.htm".
    QString path = location.bookFolder;
    for (const QString& part : parts) {
        path = FindEntry(path, part);
        if (path.isEmpty())
            return location;
    }
    const QFileInfo page(path);
    if (!page.isFile())
        return location;

    // Links inside the book may point anywhere: the page itself must lie in it.
    const QString book = QFileInfo(location.bookFolder).canonicalFilePath();
    const QString real = page.canonicalFilePath();
    // The added "/" keeps a sibling folder out: without it "help/HelpEn2/x.htm" would count as
    // lying in "help/HelpEn".
    if (book.isEmpty() || real.isEmpty() || !real.startsWith(book + u'/')) {
        location.status = HelpTopicStatus::Invalid;
        location.filePath.clear();
        return location;
    }
    location.status = HelpTopicStatus::Found;
    // The path with the spelling found on disk, not the canonical one, so links stay unresolved in
    // it.
    location.filePath = path;
    return location;
}

bool ShowHelpTopic(std::u16string_view topicText)
{
    const QString shown = QString::fromStdU16String(std::u16string(topicText)).trimmed();
    const HelpTopicLocation location = ResolveHelpTopic(topicText);
    switch (location.status) {
    case HelpTopicStatus::Invalid:
        ShowFailure(TopicMessage(TextId::HelpTopicInvalid, shown));
        return false;
    case HelpTopicStatus::Missing:
        ShowFailure(TopicMessage(TextId::HelpTopicMissing, shown));
        return false;
    case HelpTopicStatus::Found:
        break;
    }
    // The fragment is set apart from the path, since fromLocalFile would take a "#" for a part of
    // the file name.
    QUrl url = QUrl::fromLocalFile(location.filePath);
    if (!location.fragment.isEmpty())
        url.setFragment(location.fragment);
    const bool opened = g_HelpOpener ? g_HelpOpener(url) : OpenInHelpWindow(url);
    if (!opened)
        ShowFailure(TopicMessage(TextId::HelpTopicOpenFailed, shown));
    return opened;
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
    // Answers the opener replaced, so a caller can put it back later.
    return std::exchange(g_HelpOpener, std::move(opener));
}

std::u16string HelpTopicOfClass(std::string_view className)
{
    // The table goes first, so the page lookup cannot override a class listed there.
    for (const CLASS_HELP_TOPIC_DATA& row : kClassTopics) {
        if (className == row.className)
            return row.topic;
    }
    return g_PageHelpLookup != nullptr ? g_PageHelpLookup(className) : std::u16string();
}

std::vector<std::u16string> WindowHelpTopics()
{
    // Topics come in table order with their fragments, and repeat where classes share one, as
    // "analog_channels.htm" does.
    std::vector<std::u16string> topics;
    for (const CLASS_HELP_TOPIC_DATA& row : kClassTopics)
        topics.emplace_back(row.topic);
    return topics;
}

PageHelpLookup SetPageHelpLookup(PageHelpLookup lookup)
{
    return std::exchange(g_PageHelpLookup, lookup);
}

std::u16string HelpTopicOfWidget(QWidget* widget)
{
    return TopicAround(widget);
}

void InstallHelpKey()
{
    // The application owns the filter and deletes it; the QPointer then turns null, so a later
    // call can install a new one. While the filter lives, further calls do nothing, so one key
    // press does not open the help twice.
    static QPointer<CHelpKeyFilter> filter;
    if (filter.isNull() && qApp != nullptr) {
        filter = new CHelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
