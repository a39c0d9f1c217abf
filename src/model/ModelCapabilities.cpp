/*
 * Holds the table of radio models with each one's features and limits, and answers queries about
 * it. The table is built at compile time and nothing here writes to it, so the queries share no
 * changing state and need no set-up. Find does the lookup by name; Current and Of wrap it and swap
 * a missing model for a row of defaults. Current takes its name from the global g_strRadioModel,
 * which has to be set before its answer means anything. The remaining queries walk the table and
 * answer in row order, so moving a row can change what callers receive.
 */
#include "model/ModelCapabilities.h"

#include "common/Globals.h"
#include "common/TextIdsModel.h"

#include <algorithm>

namespace {
// Each row names the features its model has; every other one is off.
constexpr MODEL_CAPS_DATA Row(std::u16string_view name, ModelKind kind)
{
    // Only the name and kind are filled in here; everything else keeps the default from the
    // struct's own definition. Because kRows is constexpr, each field must have such a default:
    // one left without an initial value would stop the table from compiling. A new field therefore
    // needs a default that suits the rows that don't mention it.
    MODEL_CAPS_DATA r;
    r.name = name;
    r.kind = kind;
    return r;
}

// clang-format off
constexpr MODEL_CAPS_DATA kRows[] = {
    []{ auto r = Row(u"QV005", ModelKind::Portable); r.firmwareFamily = 0; r.tuningEarlyDefaults = true; r.writeChecksSubType = true;
        // The assignments in a row may stand in any order, since each sets one field of a local
        // copy. Leaving a line out is not an error: the model silently keeps the default.
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.conventionalChannelPage = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.treeIcon = u"pic/one_radio_z.ico";
        // A level is set per model even within one firmware family: this row and QV405 both have
        // family 0, yet micGain1 is 55 here and 45 there.
        r.band0TestRxSpecial = true; r.micGain1 = 55; r.audioLevel2 = 57;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.tuningRow3Hidden = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.gpsModelOption = true;
        r.miscShortcutSwitch = 1;
        r.miscKeyboardDial = true;
        r.miscStatusGroup = true;
        r.trunkKeyPicture = true;
        // The trailing () calls the lambda at once, so the array element is the finished row and
        // not a function. It all runs during compilation, so a row may only use things allowed in
        // a constant expression.
        return r; }(),
    []{ auto r = Row(u"QV405", ModelKind::Portable); r.firmwareFamily = 0; r.writeChecksSubType = true;
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.conventionalChannelPage = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.treeIcon = u"pic/one_radio_z.ico";
        r.micGain1 = 45; r.audioLevel2 = 57;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.keyPicture = u"";
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.tuningRow3Hidden = true;
        // The PDT and MPT group lists have separate flags, and one does not imply the other: QV442
        // sets only the PDT one.
        r.pdtGroupListSmall = true;
        r.mptGroupListSmall = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.gpsModelOption = true;
        r.miscShortcutSwitch = 1;
        r.miscKeyboardDial = true;
        r.miscStatusGroup = true;
        return r; }(),
    []{ auto r = Row(u"QV465Id", ModelKind::Portable); r.firmwareFamily = 12; r.writeChecksSubType = true;
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        // The exception qualifies the flag beside it and holds a band number, so code that reads
        // smallZones for this model must look at the band too. Other rows with smallZones leave
        // the exception at its default.
        r.smallZones = true; r.smallZonesBandException = 3;
        r.personalityInSignalling = true; r.noMonitorChannelPage = true; r.noTrunkingMonitorChannelPage = true; r.noTrunkingTimePage = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.treeIcon = u"pic/one_radio_l.ico";
        r.menuEntry44Off = true; r.csvZonesOf16 = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyChannelSwitch = true;
        r.keyPicture = u"";
        r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.digitalChoice1NoItem3 = true;
        r.tuningRow3Hidden = true;
        // This model's small group lists depend on the band, so it sets this number and leaves
        // pdtGroupListSmall and mptGroupListSmall alone. Testing those two flags by themselves
        // would miss it.
        r.groupListSmallOffBand = 3;
        r.smallMonitorGroups = true;
        // Same pairing as for the zones: the number only matters together with smallMonitorGroups
        // on the line before. All three band numbers in this row are 3, but they are separate
        // fields and must be changed one by one.
        r.smallMonitorGroupsBandException = 3;
        return r; }(),
    []{ auto r = Row(u"QV445", ModelKind::Portable); r.firmwareFamily = 9; r.writeChecksSubType = true;
        // This is the one row with phoneSystems, and it also sets miscPhoneGroup further down.
        // They are two independent fields, so a new model with phone systems has to set each of
        // them itself.
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.phoneSystems = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.conventionalChannelPage = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.treeIcon = u"pic/one_radio_l.ico";
        // The same two values appear in QV442, which shares firmware family 9 with this model.
        r.micGain1 = 42; r.audioLevel2 = 57;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.keyPicture = u"";
        r.menuBluetooth = true; r.menuBluetoothObr = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.tuningRow3Hidden = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.gpsModelOption = true;
        r.gpsSave = true;
        r.miscShortcutSwitch = 1;
        r.miscKeyboardDial = true;
        r.miscStatusGroup = true;
        r.miscPhoneGroup = true;
        return r; }(),
    []{ auto r = Row(u"QV065", ModelKind::Portable); r.firmwareFamily = 1; r.tuningEarlyDefaults = true; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.obrMenu = true;
        r.conventionalChannelPage = true; r.noTrunkingMonitorChannelPage = true; r.trunkingKeypadLockPage = true; r.noTrunkingOneTouchEntry = true; r.pdtMpt1343Dial = true; r.treeIcon = u"pic/one_radio_z.ico";
        // Set together with tuningEarlyDefaults in just two rows, this one and QV005, although
        // their firmware families differ (1 and 0). The family number can't stand in for these
        // flags.
        r.band0TestRxSpecial = true;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.tuningRow3Hidden = true;
        // A count and not a switch: the rows that set it use 1, 2 or 3. ModelsWith can't select on
        // it, as it takes only bool fields.
        r.passwordRows = 1;
        r.trunkKeyPicture = true; r.trunkKeyCodes2930 = true;
        return r; }(),
    []{ auto r = Row(u"QV465", ModelKind::Portable); r.firmwareFamily = 6; r.firmwareFamilyConventional = 0; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        // Close to QV467 but not the same: variantE, the small zones, the small group lists,
        // csvZonesOf16 and startModel are set here and not there. A change meant for both has to
        // be made in both rows.
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.variantE = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.smallZones = true;
        // startModel marks the row whose name StartModel returns, and this is the only row that
        // has it. To move the start model, clear it here as well as setting it elsewhere, because
        // the first marked row wins. The root label comes from a text id here, while QL625 and
        // CL685 give theirs as a literal.
        r.personalityInSignalling = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.zoneListPage = true; r.voicePromptTool = true; r.startModel = true; r.treeIcon = u"pic/one_radio_l.ico"; r.rootLabelTextId = TextId::ModelNameQV465;
        r.csvZonesOf16 = true;
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"QV465.jpg";
        r.menuBluetooth = true; r.menuBluetoothObr = true; r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.tuningRow3Hidden = true;
        r.pdtGroupListSmall = true;
        r.mptGroupListSmall = true;
        r.gpsModelOption = true;
        r.gpsModelOptionNotPdt = true;
        r.smallMonitorGroups = true;
        r.miscShortcutSwitch = 2;
        r.miscStatusGroup = true;
        r.trunkKeyCodes2930 = true;
        return r; }(),
    []{ auto r = Row(u"QV467", ModelKind::Portable); r.firmwareFamily = 11; r.firmwareFamilyConventional = 0; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        // The label needs its own text id: it is not derived from the row's name, so a copied row
        // would show the old model's label until this is changed.
        r.personalityInSignalling = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.zoneListPage = true; r.voicePromptTool = true; r.treeIcon = u"pic/one_radio_l.ico"; r.rootLabelTextId = TextId::ModelNameQV467;
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        // Deliberately the file named after QV465: both rows use one picture, so replacing or
        // removing that file affects both models.
        r.keyPicture = u"QV465.jpg";
        r.menuBluetooth = true; r.menuBluetoothObr = true; r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.tuningRow3Hidden = true;
        r.gpsModelOption = true;
        r.gpsModelOptionNotPdt = true;
        r.miscShortcutSwitch = 2;
        r.miscStatusGroup = true;
        r.trunkKeyCodes2930 = true;
        return r; }(),
    []{ auto r = Row(u"ZN395Q", ModelKind::Portable); r.firmwareFamily = 5; r.writeChecksSubType = true;
        r.mdcSystemNoRemoteOptions = true;
        // Trunking without mpt: this is the only trunking row that leaves mpt off, so code must
        // not take one as proof of the other.
        r.trunking = true; r.pdtProtocol = true; r.variantE = true; r.digitalVox = true; r.obrMenu = true; r.rekeyOne = true;
        // The second icon is given only in this row, and it is the same file the mobile models use
        // as their treeIcon. fixedSignalRegion is likewise set in no other row.
        r.pdtTerminal = true; r.minimalDisplay = true; r.noMonitorChannelPage = true; r.noTrunkingMonitorChannelPage = true; r.noTrunkingTimePage = true; r.trunkingKeypadLockPage = true; r.fixedSignalRegion = 4; r.treeIcon = u"pic/one_radio_l.ico"; r.trunkingTreeIcon = u"pic/one_radio_m.ico";
        r.highPowerPortable = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"";
        r.manDownStage2 = true;
        r.digitalChoice1NoItem3 = true;
        r.tuningRow3Hidden = true;
        r.audioFlagCheck = true;
        r.audioVoiceRecognition = true;
        r.displayNoBrightness = true;
        r.personalityDtmfOnly = true;
        return r; }(),
    []{ auto r = Row(u"QV365", ModelKind::Portable); r.firmwareFamily = 19; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        // Unlike QV465 and QV467, this row sets no firmwareFamilyConventional, extraSettings or
        // singleFrequencyRepeater, but does have digitalVox.
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.obrMenu = true; r.menuEntry17 = true;
        r.personalityInSignalling = true; r.trunkingKeypadLockPage = true; r.trunkingOneTouchPage = true; r.zoneListPage = true; r.voicePromptTool = true; r.treeIcon = u"pic/one_radio_l.ico";
        r.keyRecordFunctions = true;
        r.keyPdtFunctions = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.tuningRow3Hidden = true;
        r.gpsModelOption = true;
        r.gpsModelOptionNotPdt = true;
        r.miscShortcutSwitch = 2;
        r.miscStatusGroup = true;
        r.trunkKeyCodes2930 = true;
        return r; }(),
    []{ auto r = Row(u"QL625", ModelKind::Mobile); r.firmwareFamily = 2; r.pairedModel = u"CL685"; r.powerLevelsInFives = true; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        // The label differs from the name by its final J. Lookups compare the name, so
        // Find(u"QL625") succeeds and Find(u"QL625J") returns null.
        r.treeIcon = u"pic/one_radio_m.ico"; r.rootLabelText = u"QL625J";
        r.audioLevel = 58;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.menuBluetooth = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.miscStatusGroup = true;
        r.miscDispatcher = true;
        return r; }(),
    []{ auto r = Row(u"CL685", ModelKind::Mobile); r.firmwareFamily = 2; r.pairedModel = u"QL625"; r.powerLevelsInFives = true; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        // Apart from the name, this row differs from QL625 in pairedModel, the root label and
        // menuNoEntry53. The pairing is written in both rows, each naming the other, so renaming
        // one model means changing its partner's row as well.
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.treeIcon = u"pic/one_radio_m.ico"; r.rootLabelText = u"CL685J";
        r.audioLevel = 58;
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.menuBluetooth = true; r.menuNoEntry53 = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.miscStatusGroup = true;
        r.miscDispatcher = true;
        return r; }(),
    []{ auto r = Row(u"QL625N", ModelKind::Mobile); r.firmwareFamily = 2; r.pairedModel = u"CL685N"; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        // highPower is set here and in CL685N, and these two leave out the powerLevelsInFives,
        // rootLabelText and audioLevel that QL625 and CL685 set. They pair with each other, not
        // with the models without the N.
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.highPower = true; r.menuEntry17 = true;
        r.treeIcon = u"pic/one_radio_m.ico";
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        r.menuBluetooth = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.miscStatusGroup = true;
        r.miscDispatcher = true;
        return r; }(),
    []{ auto r = Row(u"CL685N", ModelKind::Mobile); r.firmwareFamily = 2; r.pairedModel = u"QL625N"; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.advancedEncryption = true; r.singleFrequencyRepeater = true; r.digitalOption3665 = true; r.highPower = true; r.menuEntry17 = true;
        r.treeIcon = u"pic/one_radio_m.ico";
        r.keyRecordFunctions = true;
        r.keyFunction83 = true;
        // menuNoEntry53 is the only feature flag that separates this row from its partner QL625N.
        r.menuBluetooth = true; r.menuNoEntry53 = true;
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.miscStatusGroup = true;
        r.miscDispatcher = true;
        return r; }(),
    []{ auto r = Row(u"QL665", ModelKind::Mobile); r.firmwareFamily = 4; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        // Saving and loading monitor groups are separate flags. This row sets both.
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.treeIcon = u"pic/one_radio_m.ico";
        r.audioLevel = 54;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        r.menuBluetooth = true; r.menuBluetoothObr = true; r.menuPriority = true; r.menuPriorityObr = true;
        r.signallingRetryInGeneral = true;
        r.trunkKeyMobile2930 = true;
        return r; }(),
    []{ auto r = Row(u"QL665(E)", ModelKind::Mobile); r.firmwareFamily = 10; r.writeChecksFirmware = true; r.writeChecksSubType = true;
        r.emergencyChoiceA = true;
        // Only monitorGroupLoad is set here, without monitorGroupSave. That and the firmware
        // family (10 instead of 4) are what set this model apart from QL665, so read the two flags
        // separately.
        r.trunking = true; r.mpt = true; r.monitorGroupLoad = true; r.extraSettings = true; r.pdtProtocol = true; r.largeReserved = true; r.advancedEncryption = true; r.digitalOption3665 = true; r.menuEntry17 = true;
        r.treeIcon = u"pic/one_radio_m.ico";
        r.audioLevel = 54;
        r.keyPdtFunctions = true;
        r.keySideKeysLack78 = true;
        r.menuBluetooth = true; r.menuBluetoothObr = true; r.menuPriority = true; r.menuPriorityObr = true;
        r.signallingRetryInGeneral = true;
        r.trunkKeyMobile2930 = true;
        return r; }(),
    []{ auto r = Row(u"QV435", ModelKind::Portable); r.firmwareFamily = 7;
        r.mdcSystemNoRemoteOptions = true;
        // The only row without trunking, and the only one with railway. It also leaves out
        // writeChecksSubType, which all the others set.
        r.railway = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.noKeypad = true; r.noMdc1200ContactsEntry = true; r.treeIcon = u"pic/one_radio_l.ico";
        r.keyRailwayFunctions = true;
        r.keySideKeysLack78 = true;
        r.keyPicture = u"QV435.jpg";
        r.digitalChoice1NoItem3 = true;
        r.tuningRow3Hidden = true;
        r.tuningPresetRows = true;
        r.contactSpecialCall = true;
        r.audioPowerOnBroadcast = true;
        r.gpsSave = true;
        r.testModePresets = true;
        r.languageTwoCodes = true;
        r.passwordRows = 2;
        r.mptKeysFourRows = true;
        return r; }(),
    []{ auto r = Row(u"QV462Id", ModelKind::Portable); r.firmwareFamily = 12; r.writeChecksSubType = true;
        r.mdcSystemNoRemoteOptions = true;
        // Shares firmware family 12 with QV465Id, but its small zones and small group lists are
        // plain flags with no band exception.
        r.trunking = true; r.mpt = true; r.monitorGroupSave = true; r.monitorGroupLoad = true; r.pdtProtocol = true; r.largeReserved = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true; r.loudSpeaker = true; r.menuEntry17 = true;
        r.smallZones = true;
        r.personalityInSignalling = true; r.noKeypad = true; r.minimalDisplay = true; r.noMonitorChannelPage = true; r.noTrunkingMonitorChannelPage = true; r.noTrunkingTimePage = true; r.noTrunkingDisplayPage = true; r.noTrunkingMdc1200Contacts = true; r.noTrunkingOneTouchEntry = true; r.treeIcon = u"pic/one_radio_l.ico";
        r.menuEntry44Off = true; r.audioFlagE = true;
        r.keyNoCode6 = true;
        r.keySideKeysLack78 = true;
        r.keyChannelSwitch = true;
        r.keyPicture = u"";
        r.menuPriorityObr = true; r.menuEntry54 = true;
        r.signallingRetryInGeneral = true;
        r.digitalChoice1NoItem3 = true;
        r.digitalOption1Hidden = true;
        r.tuningRow3Hidden = true;
        r.pdtGroupListSmall = true;
        r.mptGroupListSmall = true;
        r.audioFlagCheck = true;
        r.smallMonitorGroups = true;
        return r; }(),
    []{ auto r = Row(u"QV442", ModelKind::Portable); r.firmwareFamily = 9; r.writeChecksSubType = true;
        r.mdcSystemNoRemoteOptions = true;
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.noKeypad = true; r.conventionalChannelPage = true; r.noMdc1200ContactsEntry = true; r.treeIcon = u"pic/one_radio_n.ico";
        r.micGain1 = 42; r.audioLevel2 = 57;
        r.keyRecordFunctions = true;
        // This flag, the firmware family, micGain1 and mptGroupListSmall are the only differences
        // from QV402 besides the name.
        r.keyChannelFunctions = true;
        r.keyFunction80 = true;
        r.keyPicture = u"";
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.tuningRow3Hidden = true;
        r.pdtGroupListSmall = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.passwordRows = 3;
        r.trunkKeyCode7 = true;
        return r; }(),
    []{ auto r = Row(u"QV402", ModelKind::Portable); r.firmwareFamily = 0; r.writeChecksSubType = true;
        r.mdcSystemNoRemoteOptions = true;
        r.trunking = true; r.mpt = true; r.extraSettings = true; r.variantE = true; r.advancedEncryption = true; r.digitalVox = true; r.digitalOption3665 = true;
        r.smallZones = true;
        r.noKeypad = true; r.conventionalChannelPage = true; r.noMdc1200ContactsEntry = true; r.treeIcon = u"pic/one_radio_n.ico";
        // micGain1 follows QV405, which is also in family 0, whereas QV442 follows QV445 in family
        // 9 with 42.
        r.micGain1 = 45; r.audioLevel2 = 57;
        r.keyRecordFunctions = true;
        r.keyFunction80 = true;
        r.keyPicture = u"";
        r.alertNoServiceTone = true;
        r.killDecodeSourceNumber = true;
        r.tuningRow3Hidden = true;
        r.pdtGroupListSmall = true;
        r.mptGroupListSmall = true;
        r.audioAutoAdjust = true;
        r.audioFlagCheck = true;
        r.passwordRows = 3;
        r.trunkKeyCode7 = true;
        return r; }(),
};
// clang-format on

} // namespace

namespace ModelCaps {

// Gives a view of the table itself, not a copy. The array has static storage, so the span and
// pointers into it stay valid for the whole run.
std::span<const MODEL_CAPS_DATA> All()
{
    return kRows;
}

// Compares whole names exactly, including case, so QL625 never matches QL625N, nor QV465 the row
// QV465Id. Rows are tried from the top and the first match wins, so a duplicated name would hide
// the later row. The pointer leads into the static table and must not be freed.
const MODEL_CAPS_DATA* Find(std::u16string_view model)
{
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.name == model)
            return &row;
    // An unknown or empty name ends up here, as no row has an empty name. Callers of Find must
    // check for null; Current and Of do it for their callers.
    return nullptr;
}

// Looks the global name up afresh on each call, so a change of model shows at the next call. A
// reference kept from before still refers to the earlier model's row, so fetch it again after a
// change.
const MODEL_CAPS_DATA& Current()
{
    // Static because a reference to it is returned; a plain local would be gone by then. It
    // carries the struct's defaults, which lets callers read a field without a null check even
    // when no model matches.
    static const MODEL_CAPS_DATA kNone{};
    const MODEL_CAPS_DATA* row = Find(g_strRadioModel);
    return row != nullptr ? *row : kNone;
}

// Takes a pointer to a bool member, so one function serves every flag: passing
// &MODEL_CAPS_DATA::tuningEarlyDefaults gives QV005 and then QV065. The pointer is used unchecked
// and must not be null. The vector belongs to the caller, while the names in it are views of the
// table's text. No match gives an empty vector.
std::vector<std::u16string_view> ModelsWith(bool MODEL_CAPS_DATA::*flag)
{
    std::vector<std::u16string_view> names;
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.*flag)
            names.push_back(row.name);
    return names;
}

// Does for a given name what Current does for the selected model, without touching the global. An
// unknown name is not reported: the caller just sees defaults, so use Find where the difference
// matters.
const MODEL_CAPS_DATA& Of(std::u16string_view model)
{
    // A separate object from the one in Current, so comparing addresses of the two results is no
    // test for an unknown model.
    static const MODEL_CAPS_DATA kNone{};
    const MODEL_CAPS_DATA* row = Find(model);
    return row != nullptr ? *row : kNone;
}

// With the present table the walk passes five rows and stops at QV465.
std::u16string_view StartModel()
{
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.startModel)
            return row.name;
    // Reached only if no row is marked; the caller then gets an empty view, which Find would not
    // match to a row.
    return {};
}

// Filters on the kind each row passed to Row, keeping table order: Mobile gives six names from
// QL625 to QL665(E), and Portable the other thirteen. A kind that no row uses gives an empty
// vector.
std::vector<std::u16string_view> ModelsOfKind(ModelKind kind)
{
    std::vector<std::u16string_view> names;
    for (const MODEL_CAPS_DATA& row : kRows)
        if (row.kind == kind)
            names.push_back(row.name);
    return names;
}

} // namespace ModelCaps
