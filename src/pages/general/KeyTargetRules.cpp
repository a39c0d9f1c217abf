/*
 * Builds each pick list as pairs of shown text and number, reading the configuration and changing
 * nothing. The number of an entry is what the next function takes: KindList gives the kind for
 * SignallingList, ModeList the mode for ContactList, and MessageList the code for MessagePreview.
 * No state is kept between calls, so a list has to be built again after the configuration or the
 * language changes.
 */
#include "pages/general/KeyTargetRules.h"

#include "common/FixedText.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "model/KeyUpkeep.h"
#include "model/MachineData.h"

#include <iterator>

namespace KeyTargetRules {
namespace {

std::u16string Lang(int id)
{
    return CLangText::GetLangString(id);
}

// "<text> <number>" entries: the text is looked up once for a whole list
// (a list may hold a thousand entries).
struct NUMBERED
{
    explicit NUMBERED(int textId) : prefix(Lang(textId)) {}
    std::u16string operator()(int number) const
    {
        // The digits are plain ASCII, so widening them one char at a time into UTF-16 gives the
        // right text.
        const std::string digits = " " + std::to_string(number);
        return prefix + std::u16string(digits.begin(), digits.end());
    }
    std::u16string prefix;
};

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    // N comes from the array type, so the view is bounded by the field itself; the string returned
    // is a copy and stays valid when the record changes.
    return std::u16string(fixed_text::View(field, N, fixed_text::End::ZeroOrFree));
}

// Mode 3 has no case and takes the default text, as would any other mode without one, so a new
// mode needs its own case here.
int ModeText(int mode)
{
    switch (mode) {
    case 0: return TextId::KeyModeIndividual;
    case 1: return TextId::KeyModeCallAlert;
    case 2: return TextId::KeyModeGroup;
    case 4: return TextId::KeyModeRadioCheck;
    case 5: return TextId::KeyModeRadioEnable;
    case 6: return TextId::KeyModeRadioDisable;
    case 7: return TextId::KeyModeRemoteMonitor;
    default: return TextId::KeyTargetMessage;
    }
}

} // namespace

std::vector<TARGET_ENTRY> KindList(bool shortcut, int region)
{
    std::vector<TARGET_ENTRY> list = {{Lang(TextId::KeyFunctionNone), 0}, {Lang(TextId::KeyKindDigital), 1}};
    // Region 2 returns early and so never offers kinds 3 to 5: a shortcut key gets 0, 1, 2 there
    // and 0, 1, 3, 4, 5 in other regions.
    if (region == 2) {
        if (shortcut)
            list.push_back({Lang(TextId::KeyKindTelegram), 2});
        return list;
    }
    list.push_back({Lang(TextId::KeyKindMdc), 3});
    list.push_back({Lang(TextId::KeyKindTwoTone), 4});
    list.push_back({Lang(TextId::KeyKindDtmf), 5});
    return list;
}

std::vector<TARGET_ENTRY> ModeList(const CMachineData& md, bool shortcut)
{
    std::vector<TARGET_ENTRY> list;
    // The data is the mode itself, not its place in the list, since the order follows the
    // contacts.
    for (int mode : KeyUpkeep::OfferedModes(md, shortcut))
        list.push_back({Lang(ModeText(mode)), mode});
    return list;
}

std::vector<TARGET_ENTRY> ContactList(const CMachineData& md, int mode)
{
    std::vector<TARGET_ENTRY> list;
    // The data is the contact's own entry number, so contacts left out by the mode do not shift
    // the others.
    for (const DIGITAL_CONTACT_DATA& c : md.m_DigitalContacts)
        if (KeyUpkeep::ModeOffersCallType(mode, c.call_type))
            list.push_back({FieldText(c.name), c.entry_number});
    return list;
}

std::vector<TARGET_ENTRY> SignallingList(const CMachineData& md, int kind)
{
    std::vector<TARGET_ENTRY> list;
    switch (kind) {
    case 2: {
        const NUMBERED telegram(TextId::KeyTargetTelegram);
        // Numbers follow the table place, so unused records leave gaps: with places 0 and 2 in use
        // the data are 1 and 3.
        for (int i = 0; i < static_cast<int>(std::size(md.m_FiveToneTelegrams)); ++i)
            if (md.m_FiveToneTelegrams[i].unusedFlag == 0)
                list.push_back({telegram(i + 1), i + 1});
        break;
    }
    case 3: {
        const NUMBERED mdcStatus(TextId::KeyTargetMdcStatus);
        const NUMBERED shortCall(TextId::KeyTargetMdcShortCall);
        for (int i = 0; i < static_cast<int>(std::size(md.m_MdcStatus)); ++i)
            if (md.m_MdcStatus[i].unusedFlag == 0)
                list.push_back({mdcStatus(i + 1), i + 1});
        // Short calls share the number space of the statuses and start above 128: the third one
        // shows 3 and carries 131.
        for (int i = 0; i < static_cast<int>(std::size(md.m_MdcShortCalls)); ++i)
            if (md.m_MdcShortCalls[i].unusedFlag == 0)
                list.push_back({shortCall(i + 1), 128 + i + 1});
        break;
    }
    case 4:
        for (int i = 0; i < static_cast<int>(std::size(md.m_TwoToneContacts)); ++i) {
            // A contact number in 1..512 marks the record as used, but the data is the table place
            // + 1, not that number.
            const int n = md.m_TwoToneContacts[i].contactNumber;
            if (n >= 1 && n <= 512)
                list.push_back({FieldText(md.m_TwoToneContacts[i].name), i + 1});
        }
        break;
    case 5: {
        const NUMBERED dtmf(TextId::KeyTargetDtmf);
        for (int i = 0; i < static_cast<int>(std::size(md.m_DtmfCallList)); ++i)
            if (md.m_DtmfCallList[i].unusedFlag == 0)
                list.push_back({dtmf(i + 1), i + 1});
        break;
    }
    default:
        break;
    }
    return list;
}

std::vector<TARGET_ENTRY> MessageList(const CMachineData& md)
{
    std::vector<TARGET_ENTRY> list;
    const NUMBERED quickText(TextId::KeyMessageQuickText);
    const NUMBERED status(TextId::KeyMessageStatus);
    for (int i = 0; i < static_cast<int>(std::size(md.m_QuickTexts)); ++i)
        if (md.m_QuickTexts[i].text[0] != 0)
            list.push_back({quickText(i + 1), i + 1});
    // The text shows the position and the data the status number: number 5 at position 0 shows 1
    // and carries 133, for which MessagePreview reads message index 4.
    for (int p = 0; p < static_cast<int>(std::size(md.m_DmrStatusNumbers)); ++p) {
        const int v = md.m_DmrStatusNumbers[p];
        if (v >= 1 && v <= 1024)
            list.push_back({status(p + 1), 128 + v});
    }
    return list;
}

PREVIEW MessagePreview(const CMachineData& md, int code)
{
    // Only the low 16 bits count, so -1 becomes 65535 and gives the disabled preview.
    const int c = code & 0xFFFF;
    if (c == 0 || c > 1152)
        return {};
    if (c <= 10)
        return {true, FieldText(md.m_QuickTexts[c - 1].text)};
    // Codes 11 to 128 lie between the two tables: the preview is enabled but empty.
    if (c <= 128)
        return {true, {}};
    return {true, FieldText(md.m_DmrStatusMessages[c - 128 - 1].text)};
}

} // namespace KeyTargetRules
