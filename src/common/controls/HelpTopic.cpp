#include "common/controls/HelpTopic.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/UiHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <string>
#include <utility>

namespace {

HelpOpener g_HelpOpener;

bool OpenWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

// The entry of folder named `name`, or one whose name differs only in letter
// case; empty when there is none.
QString FindEntry(const QString& folder, const QString& name)
{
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
    const qsizetype hash = topic.indexOf(u'#');
    if (hash >= 0) {
        location.fragment = topic.mid(hash + 1);
        topic.truncate(hash);
    }
    if (topic.isEmpty())
        topic = QStringLiteral("index.htm");
    topic.replace(u'\\', u'/');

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
        if (part == u"..")
            return location;
        parts.push_back(part);
    }
    if (parts.isEmpty())
        return location;

    location.status = HelpTopicStatus::Missing;
    location.filePath = location.bookFolder + u'/' + parts.join(u'/');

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
    if (book.isEmpty() || real.isEmpty() || !real.startsWith(book + u'/')) {
        location.status = HelpTopicStatus::Invalid;
        location.filePath.clear();
        return location;
    }
    location.status = HelpTopicStatus::Found;
    location.filePath = path;
    return location;
}

bool ShowHelpTopic(std::u16string_view topicText)
{
    const QString shown = QString::fromStdU16String(std::u16string(topicText)).trimmed();
    const HelpTopicLocation location = ResolveHelpTopic(topicText);
    switch (location.status) {
    case HelpTopicStatus::Invalid:
        ShowMessage(TopicMessage(TextId::HelpTopicInvalid, shown));
        return false;
    case HelpTopicStatus::Missing:
        ShowMessage(TopicMessage(TextId::HelpTopicMissing, shown));
        return false;
    case HelpTopicStatus::Found:
        break;
    }
    QUrl url = QUrl::fromLocalFile(location.filePath);
    if (!location.fragment.isEmpty())
        url.setFragment(location.fragment);
    const bool opened = g_HelpOpener ? g_HelpOpener(url) : OpenWithDesktop(url);
    if (!opened)
        ShowMessage(TopicMessage(TextId::HelpTopicOpenFailed, shown));
    return opened;
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
    return std::exchange(g_HelpOpener, std::move(opener));
}
