// The page command table and the tests of the commands with two page classes.
#include "shell/PageCommands.h"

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
    Page(32862, "CAnaChanInfoFrm"),
    Page(32871, "CAnaChanInfoFrm"),
    Page(32934, "CDigiChanInfoFrm"),
    Page(34050, "CLdPriCallFrm"),
    Page(33989, "CRoamListFrm"),
    Page(32855, "CScanListFrm"),
    Page(32859, "CZoneSettingFrm"),
    Page(33991, "CZoneSettingFrm"),

    // General settings, keys and menus
    Page(32783, "CAccessoriesFrm"),
    Page(33039, "CAccessoriesFrm"),
    Page(32780, "CAlertSetUpFrm"),
    Page(32907, "CAlertSetUpFrm"),
    Page(32863, "CEmbedMsgFrm"),
    Page(32906, "CGenAudioFrm"),
    Page(32967, "CGenChanFrm"),
    Page(32914, "CGenKeyLockFrm"),
    Page(32911, "CGenLanguageFrm"),
    Page(32909, "CGenLcdFrm"),
    Page(32968, "CGenLoneWorkFrm"),
    Page(32912, "CGenMicFrm"),
    Page(33969, "CGenMiscellaneousFrm"),
    Page(33038, "CGenPasswordFrm"),
    Page(32915, "CGenSaveFrm"),
    Page(33967, "CGenTemperatureProtectionFrm"),
    Page(32910, "CGenTimeFrm"),
    Page(32908, "CGenVibrateFrm"),
    Page(32913, "CGenVoxFrm"),
    Page(32923, "CGpsFrm"),
    Page(33992, "CIPConfigFrm"),
    Variant(32921, "CKeySetButtonFrm", "CKeySetButtonMobileFrm", R::MobileKeyModel),
    Page(32922, "CKeySetCallKeyFrm"),
    Page(33036, "CKeySetShortCutFrm"),
    Page(32924, "CManDownFrm"),
    Variant(32785, "CMenuFrm", "CMenuObrFrm", R::ObrMenuModel),
    Variant(32916, "CMenuFrm", "CMenuObrFrm", R::ObrMenuModel),
    Page(33037, "CMonitorChannelFrm"),
    Page(34045, "CPhoneSystemFrm"),
    Page(33997, "CTelemtryFrm"),
    Page(32779, "CUserDefinedAlertFrm"),

    // Digital contacts, groups, messages and encryption
    Page(34003, "CDdaTemplateFrm"),
    Variant(32928, "CDigitalContactFrm", "CDigitalPdtContactFrm", R::PdtProtocol),
    Page(32981, "CDigitalDmrStatusMsgFrm"),
    Page(32844, "CDigitalQuickTextMsgFrm"),
    Page(32918, "CDigitalQuickTextMsgFrm"),
    ListMode(32930, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 0),
    ListMode(33000, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 1),
    ListMode(34010, "CDigitalRxGroupListFrm", L::RxGroupPageMode, 2),
    Page(32973, "CEncryptFrm"),

    // Signalling systems and emergency
    Page(32808, "C2TContactFrm"),
    Page(33025, "C2TContactFrm"),
    Page(32890, "C2TDecodeTemFrm"),
    Page(33022, "C2TDecodeTemFrm"),
    Page(32833, "C2TSystemFrm"),
    Page(33021, "C2TSystemFrm"),
    Page(32819, "C5TAutoAckFrm"),
    Page(33031, "C5TAutoAckFrm"),
    Page(32822, "C5TContactFrm"),
    Page(33034, "C5TContactFrm"),
    Page(32818, "C5TDecodeDefineFrm"),
    Page(33029, "C5TDecodeDefineFrm"),
    Page(32813, "C5TEncodeSeqFrm"),
    Page(33027, "C5TEncodeSeqFrm"),
    Page(32815, "C5TEncodeTelFrm"),
    Page(33028, "C5TEncodeTelFrm"),
    Page(32823, "C5TStatusFrm"),
    Page(33033, "C5TStatusFrm"),
    Page(32820, "C5TSystemFrm"),
    Page(33026, "C5TSystemFrm"),
    Page(32896, "CCallListFrm"),
    Page(32893, "CDtmfCallListFrm"),
    Page(33024, "CDtmfCallListFrm"),
    Page(32894, "CDtmfDecodeFrm"),
    Page(33020, "CDtmfDecodeFrm"),
    Variant(32892, "CDtmfSystemFrm", "CDtmfSystem5TFrm", R::FiveToneRegion),
    Variant(33019, "CDtmfSystemFrm", "CDtmfSystem5TFrm", R::FiveToneRegion),
    Page(32852, "CEmer5TFrm"),
    Page(33030, "CEmer5TFrm"),
    Page(34026, "CEmerAnaFrm"),
    Page(32851, "CEmerDigitalFrm"),
    Page(32927, "CEmerDigitalFrm"),
    Page(32853, "CEmerMDCFrm"),
    Page(33018, "CEmerMDCFrm"),
    Page(32854, "CEmerOtherFrm"),
    Page(32798, "CMdcContactFrm"),
    Page(33023, "CMdcContactFrm"),
    Page(32841, "CMdcShortFrm"),
    Page(32925, "CMdcShortFrm"),
    Page(32842, "CMdcStatusFrm"),
    Page(32926, "CMdcStatusFrm"),
    Page(32839, "CMdcSystemFrm"),
    Page(33017, "CMdcSystemFrm"),
    Page(32791, "CPersonalFrm"),
    Page(33965, "CPersonalFrm"),
    Page(33966, "CPersonalFrm"),
    Page(33975, "CSignal2TFrm"),
    Page(33976, "CSignal5TFrm"),
    Page(32905, "CSignalDigitalFrm"),
    Page(33040, "CUserDefSys5TFrm"),

    // MPT1327 trunking
    Page(34001, "CMpt1343SchemeFrm"),
    Page(34013, "CMptBaseKeyFrm"),
    Page(33954, "CMptContactFrm"),
    Page(33957, "CMptCtrlChanFrm"),
    Page(34035, "CMptHuntFlexChFrm"),
    Page(34008, "CMptHuntFrm"),
    Page(34005, "CMptMulBaseStation"),
    Page(33953, "CMptOtherFrm"),
    Page(33952, "CMptSetCounterFrm"),
    Page(33951, "CMptSetTimerFrm"),
    Page(33955, "CMptStatusMsgFrm"),
    Page(34019, "CMptZepSchemeFrm"),

    // PDT and DMR Tier III trunking
    Page(32998, "CPdt1343SchemeFrm"),
    Page(32983, "CPdtBaseAttachmentsFrm"),
    Page(32984, "CPdtBaseGpsFrm"),
    Variant(32987, "CPdtBaseKeyFrm", "CPdtBaseMobileKeyFrm", R::MobileKeyModel),
    Page(32917, "CPdtBaseMenuFrm"),
    Page(32985, "CPdtBaseOneKeyCallFrm"),
    Page(32991, "CPdtBaseSafeFrm"),
    Page(33990, "CPdtBaseShortCutFrm"),
    Page(32919, "CPdtBaseShortTxtFrm"),
    Page(32920, "CPdtBaseStatusMsgFrm"),
    Page(32982, "CPdtBaseUiFrm"),
    Page(33970, "CPdtCommonContactFrm"),
    ListMode(32931, "CPdtContactClusterListFrm", L::PdtListSelector, 1),
    ListMode(34011, "CPdtContactClusterListFrm", L::PdtListSelector, 2),
    Page(32999, "CPdtContactFrm"),
    Page(32936, "CPdtDial1343eCodeMapFrm"),
    Page(33002, "CPdtDial1343eRuleFrm"),
    Page(32935, "CPdtDial1343eStrMapFrm"),
    Page(33001, "CPdtDialDialModeFrm"),
    Page(34029, "CPdtMoniGroupListFrm"),
    Variant(32992, "CPdtNetFrm", "CPdtNetPellavorFrm", R::PellavorMarker),
    Page(34047, "CPdtScanExFixChFrm"),
    Page(32933, "CPdtScanFixChFrm"),
    Page(32995, "CPdtScanFlexChFrm"),
    Page(33964, "CPdtScanQuickExchCtrlCh"),
    Page(32993, "CPdtScanScanFrm"),
    Page(32932, "CPdtSysSysFrm"),
    Page(34016, "CT3TimerView"),

    // Radio information and radio test
    Page(32782, "CRadioInfoFrm"),
    Page(32872, "CTestFrequencyFrm"),
};

} // namespace

std::span<const PAGE_COMMAND_DATA> PageCommandTable()
{
    return kPageCommands;
}

const PAGE_COMMAND_DATA* FindPageCommand(unsigned commandId)
{
    for (const PAGE_COMMAND_DATA& row : kPageCommands)
        if (row.commandId == commandId)
            return &row;
    return nullptr;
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
    for (const PAGE_COMMAND_DATA& row : kPageCommands) {
        names.insert(row.pageClass);
        if (row.variantClass != nullptr)
            names.insert(row.variantClass);
    }
    return {names.begin(), names.end()};
}
