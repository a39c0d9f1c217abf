#include "common/controls/HelpTopic.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/HelpWindow.h"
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

HelpOpener g_HelpOpener;

// The program's own help window shows the page.
bool OpenInHelpWindow(const QUrl& url)
{
    return CHelpWindow::Instance().ShowPage(url, HelpBookFolder());
}

// The help topics of the windows that do not set their own, by class name.
// Topics with a text id take the topic from the language file, as the
// windows' own help buttons do.
struct CLASS_HELP_TOPIC_DATA
{
    const char* className;
    int textId;
    const char16_t* topic;
};

constexpr CLASS_HELP_TOPIC_DATA kClassTopics[] = {
    {"CMainFrame", TextId::HelpTopicMain, nullptr},
    {"CRadioInfoFrm", TextId::HelpTopicRadioInfo, nullptr},
    {"CAnaChanInfoFrm", TextId::HelpTopicAnalogChannels, nullptr},
    {"CAnaChanEditDlg", TextId::HelpTopicAnalogChannels, nullptr},
    {"CTrainAnaChanEditDlg", TextId::HelpTopicAnalogChannels, nullptr},
    {"CDigiChanInfoFrm", TextId::HelpTopicDigitalChannels, nullptr},
    {"CDigiChanEditDlg", TextId::HelpTopicDigitalChannels, nullptr},
    {"CPhoneSystemFrm", 0, u"phone_systems.htm"},
    {"CCVBTDlg", TextId::HelpTopicVoicePrompt, nullptr},
    {"CRadioModelDlg", 0, u"radio_model.htm"},
    {"CRWDlg", 0, u"read_write.htm"},
    {"CPasInputDlg", 0, u"read_write.htm#password"},
    {"CFileLoadDlg", 0, u"file_download.htm"},
    {"CCommProgress", 0, u"file_download.htm#progress"},
    {"CMulProgramDlg", 0, u"batch_download.htm"},
    {"CMsgDlg", 0, u"program_basics.htm#messages"},
    {"CSaveAssistDlg", 0, u"program_basics.htm#save"},
    {"CAboutDlg", 0, u"program_basics.htm#about"},
    {"CTestFrequencyFrm", 0, u"test_frequencies.htm"},
    {"CTest1Dlg", 0, u"developer_test.htm"},
    {"CTunningGridDlg", 0, u"tuning_table.htm"},
    {"CSignal2TFrm", 0, u"signalling.htm#analog"},
    {"CSignalDigitalFrm", 0, u"signalling.htm#digital"},
    {"CSignal5TFrm", 0, u"signalling.htm#five_tone"},
    {"CRepeaterChnInfo", TextId::HelpTopicRepeaterChannels, nullptr},
    {"CChnFrq", TextId::HelpTopicRepeaterChannels, nullptr},
    {"CKeySetButtonFrm", TextId::HelpTopicKeys, nullptr},
    {"CKeySetButtonMobileFrm", TextId::HelpTopicKeys, nullptr},
    {"CKeySetCallKeyFrm", TextId::HelpTopicCallKeys, nullptr},
    {"CKeySetShortCutFrm", TextId::HelpTopicShortcutKeys, nullptr},
    {"CMonitorChannelFrm", TextId::HelpTopicMonitorChannel, nullptr},
    {"CEmbedMsgFrm", TextId::HelpTopicEmbedMsg, nullptr},
    {"CAccessoriesFrm", TextId::HelpTopicAccessories, nullptr},
    {"CFanCtrl", TextId::HelpTopicRepeaterFan, nullptr},
    {"CDigitalContactFrm", TextId::HelpTopicContacts, nullptr},
    {"CDigitalRxGroupListFrm", TextId::HelpTopicGroupLists, nullptr},
    {"CUserDefinedAlertFrm", TextId::HelpTopicUserAlerts, nullptr},
    {"CTelemtryFrm", TextId::HelpTopicTelemetry, nullptr},
    {"CTestModeDlg", 0, u"test_mode.htm"},
    {"CRepeaterTest", TextId::HelpTopicRepeaterTest, nullptr},
    {"CCommonSet", TextId::HelpTopicRepeaterCommon, nullptr},
    {"CRepeaterInfo", 0, u"repeater_info.htm"},
    {"CNetSet", TextId::HelpTopicRepeaterNetwork, nullptr},
    {"CAccySetting", TextId::HelpTopicRepeaterAccessory, nullptr},
    {"CDialPlan", TextId::HelpTopicRepeaterDialPlan, nullptr},
    {"CRepeaterToneFrm", TextId::HelpTopicRepeaterToneGroups, nullptr},
    {"CRepeaterEncryptFrm", TextId::HelpTopicRepeaterEncryption, nullptr},
    {"CProgramLoader", TextId::LoaderHelpTopic, nullptr},
    {"CPdtContactFrm", 0, u"pdt_contacts.htm"},
    {"CPdtDialDialModeFrm", 0, u"pdt_dial_mode.htm"},
    {"CPdt1343SchemeFrm", 0, u"pdt_1343_scheme.htm"},
    {"CPdtContactClusterListFrm", 0, u"pdt_group_list_order.htm"},
    {"CPdtMoniGroupListFrm", 0, u"pdt_monitor_groups.htm"},
    {"CPdtCommonContactFrm", 0, u"pdt_common_contacts.htm"},
    {"CPdtBaseShortTxtFrm", 0, u"pdt_quick_texts.htm"},
    {"CPdtBaseStatusMsgFrm", 0, u"pdt_status_messages.htm"},
    {"CPdtBaseOneKeyCallFrm", 0, u"pdt_call_keys.htm"},
    {"CPdtBaseShortCutFrm", 0, u"pdt_one_key_calls.htm"},
    {"CCharacterStringDlg", TextId::HelpTopicCharString, nullptr},
    {"CEmerDigitalFrm", TextId::HelpTopicDigitalEmergency, nullptr},
    {"CPersonalFrm", TextId::HelpTopicPersonality, nullptr},
    {"C2TSystemFrm", TextId::HelpTopicTwoToneSystems, nullptr},
    {"C2TContactFrm", TextId::HelpTopicTwoToneContacts, nullptr},
    {"C2TDecodeTemFrm", TextId::HelpTopicTwoToneDecode, nullptr},
    {"C5TContactFrm", TextId::HelpTopicFiveToneContacts, nullptr},
    {"CEmer5TFrm", TextId::HelpTopicFiveToneEmergency, nullptr},
    {"CEmerMDCFrm", TextId::HelpTopicMdcEmergency, nullptr},
    {"CEmerAnaFrm", 0, u"emergency_analog.htm"},
    {"CEmerOtherFrm", 0, u"emergency_other.htm"},
    {"CCallListFrm", 0, u"call_list.htm"},
    {"CMdcSystemFrm", TextId::HelpTopicMdcSystems, nullptr},
    {"CMdcContactFrm", TextId::HelpTopicMdcContacts, nullptr},
    {"CMdcStatusFrm", TextId::HelpTopicMdcStatus, nullptr},
    {"CMdcShortFrm", TextId::HelpTopicMdcShortMessages, nullptr},
    {"CDtmfSystemFrm", TextId::HelpTopicDtmfSystems, nullptr},
    {"CDtmfSystem5TFrm", TextId::HelpTopicDtmfSystems, nullptr},
    {"CDtmfCallListFrm", TextId::HelpTopicDtmfCallList, nullptr},
    {"CDtmfDecodeFrm", TextId::HelpTopicDtmfDecode, nullptr},
    {"CMptSetTimerFrm", 0, u"mpt_timers.htm"},
    {"CMptSetCounterFrm", 0, u"mpt_counters.htm"},
    {"CMpt1343SchemeFrm", 0, u"mpt_1343_scheme.htm"},
    {"CMptStatusMsgFrm", TextId::HelpTopicStatusMessages, nullptr},
    {"CMptMulBaseStation", 0, u"mpt_networks.htm"},
    {"CMptCtrlChanFrm", 0, u"mpt_control_channels.htm"},
    {"CMptOtherFrm", 0, u"mpt_personality.htm"},
    {"CMptZepSchemeFrm", 0, u"mpt_dial_scheme.htm"},
    {"CZepDailSchemeSettingDlg", 0, u"mpt_dial_scheme.htm"},
    {"CMptContactFrm", 0, u"mpt_contacts.htm"},
    {"CMptHuntFrm", 0, u"mpt_hunt.htm"},
    {"CMptHuntFlexChFrm", 0, u"mpt_flexible_channels.htm"},
    {"CPdtBaseKeyFrm", 0, u"trunk_keys.htm"},
    {"CPdtBaseMobileKeyFrm", 0, u"trunk_keys.htm"},
    {"CMptBaseKeyFrm", 0, u"mpt_keys.htm"},
    {"CPdtBaseSafeFrm", 0, u"trunk_security.htm"},
    {"CPdtBaseGpsFrm", 0, u"trunk_positioning.htm"},
    {"CDigitalQuickTextMsgFrm", TextId::HelpTopicQuickTexts, nullptr},
    {"CDigitalDmrStatusMsgFrm", TextId::HelpTopicStatusMessages, nullptr},
    {"CDdaTemplateFrm", 0, u"dda_templates.htm"},
    {"CEncryptFrm", TextId::HelpTopicEncryption, nullptr},
    {"CPdtScanScanFrm", 0, u"pdt_hunting.htm"},
    {"CPdtSysSysFrm", 0, u"pdt_system.htm"},
    {"CT3TimerView", 0, u"t3_timers.htm"},
    {"CPdtNetFrm", 0, u"pdt_network.htm"},
    {"CPdtNetPellavorFrm", 0, u"pdt_network.htm"},
    {"CPdtScanFlexChFrm", TextId::HelpTopicPdtFlexChannels, nullptr},
    {"CPdtScanQuickExchCtrlCh", 0, u"pdt_quick_switch.htm"},
    {"C5TSystemFrm", TextId::HelpTopicFiveToneSystems, nullptr},
    {"CUserDefSys5TFrm", TextId::HelpTopicFiveToneUserSystems, nullptr},
    {"C5TEncodeSeqFrm", TextId::HelpTopicFiveToneSequences, nullptr},
    {"C5TEncodeTelFrm", TextId::HelpTopicFiveToneTelegrams, nullptr},
    {"C5TDecodeDefineFrm", TextId::HelpTopicFiveToneDecode, nullptr},
    {"C5TStatusFrm", TextId::HelpTopicFiveToneStatus, nullptr},
    {"C5TAutoAckFrm", TextId::HelpTopicFiveToneAutoAck, nullptr},
    {"CDigitalPdtContactFrm", 0, u"contacts_pdt.htm"},
    {"CPdtScanFixChFrm", 0, u"pdt_fixed_channels.htm"},
    {"CPdtScanExFixChFrm", 0, u"t3_enhanced_fixed_channels.htm"},
    {"CPdtBaseUiFrm", 0, u"pdt_indications.htm"},
    {"CPdtBaseAttachmentsFrm", 0, u"pdt_accessories.htm"},
    {"CPdtBaseMenuFrm", 0, u"pdt_radio_menu.htm"},
    {"CPdtDial1343eRuleFrm", 0, u"pdt_1343e_rules.htm"},
    {"CPdtDial1343eStrMapFrm", 0, u"pdt_1343e_maps.htm"},
    {"CPdtDial1343eCodeMapFrm", 0, u"pdt_1343e_maps.htm"},
};

// The topic of the window the user works in: the nearest widget, from the
// focus up, that names one (its "helpTopic" property or its class).
std::u16string TopicAround(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QString own = w->property(kHelpTopicProperty).toString();
        if (!own.isEmpty())
            return own.toStdU16String();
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
            topic = CBase::GetLangString(TextId::HelpTopicMain);
        ShowHelpTopic(topic);
        return true;
    }
};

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
    const bool opened = g_HelpOpener ? g_HelpOpener(url) : OpenInHelpWindow(url);
    if (!opened)
        ShowMessage(TopicMessage(TextId::HelpTopicOpenFailed, shown));
    return opened;
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
    return std::exchange(g_HelpOpener, std::move(opener));
}

std::u16string HelpTopicOfClass(std::string_view className)
{
    for (const CLASS_HELP_TOPIC_DATA& row : kClassTopics) {
        if (className == row.className)
            return row.textId != 0 ? CBase::GetLangString(row.textId) : std::u16string(row.topic);
    }
    return {};
}

std::u16string HelpTopicOfWidget(QWidget* widget)
{
    return TopicAround(widget);
}

void InstallHelpKey()
{
    static QPointer<CHelpKeyFilter> filter;
    if (filter.isNull() && qApp != nullptr) {
        filter = new CHelpKeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
