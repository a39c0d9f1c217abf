// The page command table and the tests of the commands with two page classes.
#include "shell/PageCommands.h"
#include "common/PageCommandIds.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"

#include <algorithm>
#include <array>
#include <set>

std::uint8_t g_byRxGroupPageMode = 0;
std::uint8_t g_PdtListSelector = 0;

namespace {

using R = PageVariantRule;
using L = PageListMode;

// One page class for the command.
constexpr PAGE_COMMAND_DATA Page(unsigned id, const char* cls)
{
    return {id, cls, nullptr, R::None, L::None, 0};
}

// Two page classes: whenFalse unless rule holds.
constexpr PAGE_COMMAND_DATA Variant(unsigned id, const char* whenFalse, const char* whenTrue, R rule)
{
    return {id, whenFalse, whenTrue, rule, L::None, 0};
}

// A list page re-created in a list mode.
constexpr PAGE_COMMAND_DATA ListMode(unsigned id, const char* cls, L mode, std::uint8_t value)
{
    return {id, cls, nullptr, R::None, mode, value};
}

constexpr std::array kPageCommands = {
    // Channels, zones and lists
    Page(ID_PAGE_ANALOG_CHANNELS, "CAnaChanInfoFrm"),
    Page(ID_PAGE_ANALOG_CHANNELS_ALT, "CAnaChanInfoFrm"),
    Page(ID_PAGE_DIGITAL_CHANNELS, "CDigiChanInfoFrm"),
    Page(ID_PAGE_LEADER_PRIORITY_CALL, "CLdPriCallFrm"),
    Page(ID_PAGE_ROAM_LISTS, "CRoamListFrm"),
    Page(ID_PAGE_SCAN_LISTS, "CScanListFrm"),
    Page(ID_PAGE_ZONES, "CZoneSettingFrm"),
    Page(ID_PAGE_ZONE_LIST, "CZoneSettingFrm"),

    // General settings, keys and menus
    Page(ID_PAGE_ACCESSORIES_ALT, "CAccessoriesFrm"),
    Page(ID_PAGE_ACCESSORIES, "CAccessoriesFrm"),
    Page(ID_PAGE_ALERT_TONES_ALT, "CAlertSetUpFrm"),
    Page(ID_PAGE_ALERT_TONES, "CAlertSetUpFrm"),
    Page(ID_PAGE_EMBEDDED_MESSAGES, "CEmbedMsgFrm"),
    Page(ID_PAGE_GEN_AUDIO, "CGenAudioFrm"),
    Page(ID_PAGE_GEN_CHANNEL, "CGenChanFrm"),
    Page(ID_PAGE_GEN_KEY_LOCK, "CGenKeyLockFrm"),
    Page(ID_PAGE_GEN_LANGUAGE, "CGenLanguageFrm"),
    Page(ID_PAGE_GEN_DISPLAY, "CGenLcdFrm"),
    Page(ID_PAGE_GEN_LONE_WORKER, "CGenLoneWorkFrm"),
    Page(ID_PAGE_GEN_MIC_GAIN, "CGenMicFrm"),
    Page(ID_PAGE_GEN_MISCELLANEOUS, "CGenMiscellaneousFrm"),
    Page(ID_PAGE_GEN_PASSWORD, "CGenPasswordFrm"),
    Page(ID_PAGE_GEN_BATTERY_SAVE, "CGenSaveFrm"),
    Page(ID_PAGE_GEN_TEMPERATURE_PROTECTION, "CGenTemperatureProtectionFrm"),
    Page(ID_PAGE_GEN_TIME, "CGenTimeFrm"),
    Page(ID_PAGE_GEN_VIBRATION, "CGenVibrateFrm"),
    Page(ID_PAGE_GEN_VOX, "CGenVoxFrm"),
    Page(ID_PAGE_POSITIONING, "CGpsFrm"),
    Page(ID_PAGE_IP_CONFIGURATION, "CIPConfigFrm"),
    Variant(ID_PAGE_KEYS, "CKeySetButtonFrm", "CKeySetButtonMobileFrm", R::MobileKeyModel),
    Page(ID_PAGE_CALL_KEYS, "CKeySetCallKeyFrm"),
    Page(ID_PAGE_ONE_TOUCH_OPERATION, "CKeySetShortCutFrm"),
    Page(ID_PAGE_MAN_DOWN, "CManDownFrm"),
    Variant(ID_PAGE_RADIO_MENU_ALT, "CMenuFrm", "CMenuObrFrm", R::ObrMenuModel),
    Variant(ID_PAGE_RADIO_MENU, "CMenuFrm", "CMenuObrFrm", R::ObrMenuModel),
    Page(ID_PAGE_MONITOR_CHANNEL, "CMonitorChannelFrm"),
    Page(ID_PAGE_PHONE_SYSTEMS, "CPhoneSystemFrm"),
    Page(ID_PAGE_TELEMETRY, "CTelemtryFrm"),
    Page(ID_PAGE_USER_DEFINED_ALERTS, "CUserDefinedAlertFrm"),

    // Digital contacts, groups, messages and encryption
    Page(ID_PAGE_DDA_TEMPLATES, "CDdaTemplateFrm"),
    Variant(ID_PAGE_DIGITAL_CONTACTS, "CDigitalContactFrm", "CDigitalPdtContactFrm", R::PdtProtocol),
    Page(ID_PAGE_DMR_STATUS_MESSAGES, "CDigitalDmrStatusMsgFrm"),
    Page(ID_PAGE_QUICK_TEXTS_ALT, "CDigitalQuickTextMsgFrm"),
    Page(ID_PAGE_QUICK_TEXTS, "CDigitalQuickTextMsgFrm"),
    ListMode(ID_PAGE_RX_GROUP_LISTS, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 0),
    ListMode(ID_PAGE_PDT_GROUPS, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 1),
    ListMode(ID_PAGE_MPT_GROUPS, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 2),
    Page(ID_PAGE_ENCRYPTION, "CEncryptFrm"),

    // Signalling systems and emergency
    Page(ID_PAGE_2TONE_CONTACTS_ALT, "C2TContactFrm"),
    Page(ID_PAGE_2TONE_CONTACTS, "C2TContactFrm"),
    Page(ID_PAGE_2TONE_DECODE_ALT, "C2TDecodeTemFrm"),
    Page(ID_PAGE_2TONE_DECODE, "C2TDecodeTemFrm"),
    Page(ID_PAGE_2TONE_SYSTEMS_ALT, "C2TSystemFrm"),
    Page(ID_PAGE_2TONE_SYSTEMS, "C2TSystemFrm"),
    Page(ID_PAGE_5TONE_AUTO_ACK_ALT, "C5TAutoAckFrm"),
    Page(ID_PAGE_5TONE_AUTO_ACK, "C5TAutoAckFrm"),
    Page(ID_PAGE_5TONE_CONTACTS_ALT, "C5TContactFrm"),
    Page(ID_PAGE_5TONE_CONTACTS, "C5TContactFrm"),
    Page(ID_PAGE_5TONE_DECODE_ALT, "C5TDecodeDefineFrm"),
    Page(ID_PAGE_5TONE_DECODE, "C5TDecodeDefineFrm"),
    Page(ID_PAGE_5TONE_ENCODE_SEQUENCE_ALT, "C5TEncodeSeqFrm"),
    Page(ID_PAGE_5TONE_ENCODE_SEQUENCE, "C5TEncodeSeqFrm"),
    Page(ID_PAGE_5TONE_ENCODE_TELEGRAM_ALT, "C5TEncodeTelFrm"),
    Page(ID_PAGE_5TONE_ENCODE_TELEGRAM, "C5TEncodeTelFrm"),
    Page(ID_PAGE_5TONE_STATUS_ALT, "C5TStatusFrm"),
    Page(ID_PAGE_5TONE_STATUS, "C5TStatusFrm"),
    Page(ID_PAGE_5TONE_SYSTEMS_ALT, "C5TSystemFrm"),
    Page(ID_PAGE_5TONE_SYSTEMS, "C5TSystemFrm"),
    Page(ID_PAGE_CALL_LIST, "CCallListFrm"),
    Page(ID_PAGE_DTMF_CALL_LIST_ALT, "CDtmfCallListFrm"),
    Page(ID_PAGE_DTMF_CALL_LIST, "CDtmfCallListFrm"),
    Page(ID_PAGE_DTMF_DECODE_ALT, "CDtmfDecodeFrm"),
    Page(ID_PAGE_DTMF_DECODE, "CDtmfDecodeFrm"),
    Variant(ID_PAGE_DTMF_SYSTEMS_ALT, "CDtmfSystemFrm", "CDtmfSystem5TFrm", R::FiveToneRegion),
    Variant(ID_PAGE_DTMF_SYSTEMS, "CDtmfSystemFrm", "CDtmfSystem5TFrm", R::FiveToneRegion),
    Page(ID_PAGE_5TONE_EMERGENCY_ALT, "CEmer5TFrm"),
    Page(ID_PAGE_5TONE_EMERGENCY, "CEmer5TFrm"),
    Page(ID_PAGE_ANALOG_EMERGENCY, "CEmerAnaFrm"),
    Page(ID_PAGE_DIGITAL_EMERGENCY_ALT, "CEmerDigitalFrm"),
    Page(ID_PAGE_DIGITAL_EMERGENCY, "CEmerDigitalFrm"),
    Page(ID_PAGE_MDC_EMERGENCY_ALT, "CEmerMDCFrm"),
    Page(ID_PAGE_MDC_EMERGENCY, "CEmerMDCFrm"),
    Page(ID_PAGE_OTHER_EMERGENCY, "CEmerOtherFrm"),
    Page(ID_PAGE_MDC_CONTACTS_ALT, "CMdcContactFrm"),
    Page(ID_PAGE_MDC_CONTACTS, "CMdcContactFrm"),
    Page(ID_PAGE_MDC_SHORT_MESSAGES_ALT, "CMdcShortFrm"),
    Page(ID_PAGE_MDC_SHORT_MESSAGES, "CMdcShortFrm"),
    Page(ID_PAGE_MDC_STATUS_MESSAGES_ALT, "CMdcStatusFrm"),
    Page(ID_PAGE_MDC_STATUS_MESSAGES, "CMdcStatusFrm"),
    Page(ID_PAGE_MDC_SYSTEMS_ALT, "CMdcSystemFrm"),
    Page(ID_PAGE_MDC_SYSTEMS, "CMdcSystemFrm"),
    Page(ID_PAGE_PERSONALITIES, "CPersonalFrm"),
    Page(ID_PAGE_DTMF_PERSONALITIES, "CPersonalFrm"),
    Page(ID_PAGE_5TONE_PERSONALITIES, "CPersonalFrm"),
    Page(ID_PAGE_SIGNAL_ANALOG, "CSignal2TFrm"),
    Page(ID_PAGE_SIGNAL_5TONE, "CSignal5TFrm"),
    Page(ID_PAGE_SIGNAL_DIGITAL, "CSignalDigitalFrm"),
    Page(ID_PAGE_5TONE_USER_SYSTEMS, "CUserDefSys5TFrm"),

    // MPT1327 trunking
    Page(ID_PAGE_MPT_1343_SCHEME, "CMpt1343SchemeFrm"),
    Page(ID_PAGE_MPT_KEYS, "CMptBaseKeyFrm"),
    Page(ID_PAGE_MPT_CONTACTS, "CMptContactFrm"),
    Page(ID_PAGE_MPT_CONTROL_CHANNELS, "CMptCtrlChanFrm"),
    Page(ID_PAGE_MPT_FLEXIBLE_CHANNELS, "CMptHuntFlexChFrm"),
    Page(ID_PAGE_MPT_HUNT, "CMptHuntFrm"),
    Page(ID_PAGE_MPT_NETWORKS, "CMptMulBaseStation"),
    Page(ID_PAGE_MPT_PERSONALISATION, "CMptOtherFrm"),
    Page(ID_PAGE_MPT_COUNTERS, "CMptSetCounterFrm"),
    Page(ID_PAGE_MPT_TIMERS, "CMptSetTimerFrm"),
    Page(ID_PAGE_MPT_STATUS_MESSAGES, "CMptStatusMsgFrm"),
    Page(ID_PAGE_MPT_DIAL_SCHEME, "CMptZepSchemeFrm"),

    // PDT and DMR Tier III trunking
    Page(ID_PAGE_PDT_1343_SCHEME, "CPdt1343SchemeFrm"),
    Page(ID_PAGE_TRUNK_ACCESSORIES, "CPdtBaseAttachmentsFrm"),
    Page(ID_PAGE_TRUNK_POSITIONING, "CPdtBaseGpsFrm"),
    Variant(ID_PAGE_TRUNK_KEYS, "CPdtBaseKeyFrm", "CPdtBaseMobileKeyFrm", R::MobileKeyModel),
    Page(ID_PAGE_TRUNK_MENU, "CPdtBaseMenuFrm"),
    Page(ID_PAGE_TRUNK_CALL_KEYS, "CPdtBaseOneKeyCallFrm"),
    Page(ID_PAGE_TRUNK_SECURITY, "CPdtBaseSafeFrm"),
    Page(ID_PAGE_TRUNK_ONE_TOUCH_CALL, "CPdtBaseShortCutFrm"),
    Page(ID_PAGE_TRUNK_SHORT_TEXTS, "CPdtBaseShortTxtFrm"),
    Page(ID_PAGE_TRUNK_STATUS_MESSAGES, "CPdtBaseStatusMsgFrm"),
    Page(ID_PAGE_TRUNK_INDICATIONS, "CPdtBaseUiFrm"),
    Page(ID_PAGE_PDT_COMMON_CONTACTS, "CPdtCommonContactFrm"),
    ListMode(ID_PAGE_PDT_GROUP_LISTS, "CPdtContactClusterListFrm", L::PdtListSelector, 1),
    ListMode(ID_PAGE_MPT_GROUP_LISTS, "CPdtContactClusterListFrm", L::PdtListSelector, 2),
    Page(ID_PAGE_PDT_CONTACTS, "CPdtContactFrm"),
    Page(ID_PAGE_PDT_1343E_ADDRESS_MAP, "CPdtDial1343eCodeMapFrm"),
    Page(ID_PAGE_PDT_1343E_RULES, "CPdtDial1343eRuleFrm"),
    Page(ID_PAGE_PDT_1343E_STRING_MAP, "CPdtDial1343eStrMapFrm"),
    Page(ID_PAGE_PDT_DIAL_MODE, "CPdtDialDialModeFrm"),
    Page(ID_PAGE_PDT_MONITOR_GROUPS, "CPdtMoniGroupListFrm"),
    Variant(ID_PAGE_PDT_NETWORK, "CPdtNetFrm", "CPdtNetPellavorFrm", R::PellavorMarker),
    Page(ID_PAGE_T3_ENHANCED_FIXED_CHANNELS, "CPdtScanExFixChFrm"),
    Page(ID_PAGE_PDT_FIXED_CHANNELS, "CPdtScanFixChFrm"),
    Page(ID_PAGE_PDT_FLEXIBLE_CHANNELS, "CPdtScanFlexChFrm"),
    Page(ID_PAGE_PDT_QUICK_SWITCH, "CPdtScanQuickExchCtrlCh"),
    Page(ID_PAGE_PDT_HUNTING, "CPdtScanScanFrm"),
    Page(ID_PAGE_PDT_SYSTEM, "CPdtSysSysFrm"),
    Page(ID_PAGE_T3_TIMERS, "CT3TimerView"),

    // Radio information and radio test
    Page(ID_PAGE_RADIO_INFO, "CRadioInfoFrm"),
    Page(ID_PAGE_TEST_FREQUENCY, "CTestFrequencyFrm"),
};

// The fixed rows, then the commands of registered descriptor rows.
std::vector<PAGE_COMMAND_DATA>& Commands()
{
    static std::vector<PAGE_COMMAND_DATA> commands(kPageCommands.begin(), kPageCommands.end());
    return commands;
}

} // namespace

std::span<const PAGE_COMMAND_DATA> PageCommandTable()
{
    return Commands();
}

const PAGE_COMMAND_DATA* FindPageCommand(unsigned commandId)
{
    for (const PAGE_COMMAND_DATA& row : Commands())
        if (row.commandId == commandId)
            return &row;
    return nullptr;
}

bool AddRowPageCommand(unsigned commandId, const char* pageClass)
{
    if (commandId == 0 || pageClass == nullptr || pageClass[0] == 0 || FindPageCommand(commandId) != nullptr)
        return false;
    Commands().push_back(Page(commandId, pageClass));
    return true;
}

void RemoveRowPageCommands(std::string_view pageClass)
{
    std::vector<PAGE_COMMAND_DATA>& commands = Commands();
    commands.erase(std::remove_if(commands.begin() + static_cast<std::ptrdiff_t>(kPageCommands.size()), commands.end(),
                                  [&](const PAGE_COMMAND_DATA& row) { return row.pageClass == pageClass; }),
                   commands.end());
}

void ClearRowPageCommands()
{
    Commands().resize(kPageCommands.size());
}

bool PageVariantRuleHolds(PageVariantRule rule)
{
    switch (rule) {
    case R::None:
        return false;
    case R::ObrMenuModel:
        return ModelCaps::Current().obrMenu;
    case R::MobileKeyModel:
        return ModelCaps::Current().kind == ModelKind::Mobile;
    case R::FiveToneRegion:
        return g_nSignalRegion == 2;
    case R::PdtProtocol:
        return g_pMachineData != nullptr && g_pMachineData->m_DigitalSignalling.digitalProtocol != 0;
    case R::PellavorMarker:
        return CSettings::FileExists(AppFilePath(u"Pellavor.txt"));
    }
    return false;
}

std::string_view ResolvePageClass(const PAGE_COMMAND_DATA& row)
{
    if (row.variantClass != nullptr && PageVariantRuleHolds(row.rule))
        return row.variantClass;
    return row.pageClass;
}

std::string_view PageClassForCommand(unsigned commandId)
{
    const PAGE_COMMAND_DATA* row = FindPageCommand(commandId);
    return row != nullptr ? ResolvePageClass(*row) : std::string_view();
}

std::vector<std::string> AllPageClassNames()
{
    std::set<std::string> names;
    for (const PAGE_COMMAND_DATA& row : Commands()) {
        names.insert(row.pageClass);
        if (row.variantClass != nullptr)
            names.insert(row.variantClass);
    }
    return {names.begin(), names.end()};
}
