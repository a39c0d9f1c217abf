/*
 * Builds the table through which the page registry reaches the signalling pages, and publishes it
 * as one page library. Each row joins a class name, a MakePage factory for that class, a help page
 * and a title text, so opening a page by name leads to the right constructor and help. The name
 * strings are a contract with other code: the page constants in TonePageOps, such as
 * "C2TContactFrm", have to match them letter for letter. Rows may share a help file, either whole,
 * as the two DTMF system pages do, or by section, as the three signalling.htm rows do with their #
 * parts.
 */
#include "pages/signalling/SignallingPages.h"

#include "pages/signalling/Signal2TFrm.h"
#include "pages/signalling/Signal5TFrm.h"
#include "pages/signalling/CallListFrm.h"
#include "pages/signalling/DtmfCallListFrm.h"
#include "pages/signalling/DtmfDecodeFrm.h"
#include "pages/signalling/DtmfSystem5TFrm.h"
#include "pages/signalling/DtmfSystemFrm.h"
#include "pages/signalling/EmerDigitalFrm.h"
#include "pages/signalling/Emer5TFrm.h"
#include "pages/signalling/EmerAnaFrm.h"
#include "pages/signalling/EmerMDCFrm.h"
#include "pages/signalling/EmerOtherFrm.h"
#include "pages/signalling/5TContactFrm.h"
#include "pages/signalling/MdcContactFrm.h"
#include "pages/signalling/MdcShortFrm.h"
#include "pages/signalling/MdcStatusFrm.h"
#include "pages/signalling/MdcSystemFrm.h"
#include "pages/signalling/PersonalFrm.h"
#include "pages/signalling/SignalDigitalFrm.h"
#include "pages/signalling/2TContactFrm.h"
#include "pages/signalling/2TDecodeTemFrm.h"
#include "pages/signalling/2TSystemFrm.h"
#include "shell/PageRegistry.h"
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "pages/signalling/5TAutoAckFrm.h"
#include "pages/signalling/5TEncodeSeqFrm.h"
#include "pages/signalling/5TEncodeTelFrm.h"
#include "pages/signalling/5TStatusFrm.h"
#include "pages/signalling/5TSystemFrm.h"
#include "pages/signalling/UserDefSys5TFrm.h"
#include "common/TextIds.h"

namespace {

namespace T = TextId;

// The pages of this library: class, factory, help page, title.
const PAGE_DESCRIPTOR kSignallingPages[] = {
    {"C2TContactFrm", MakePage<C2TContactFrm>, u"two_tone_contacts.htm", T::MenuContacts2Tone},
    {"C2TDecodeTemFrm", MakePage<C2TDecodeTemFrm>, u"two_tone_decode.htm", T::Menu2ToneDecode},
    {"C2TSystemFrm", MakePage<C2TSystemFrm>, u"two_tone_systems.htm", T::Menu2ToneSystem},
    {"C5TAutoAckFrm", MakePage<C5TAutoAckFrm>, u"five_tone_auto_ack.htm", T::Menu5ToneAutoAck},
    {"C5TContactFrm", MakePage<C5TContactFrm>, u"five_tone_contacts.htm", T::MenuContacts5Tone},
    {"C5TDecodeDefineFrm", MakePage<C5TDecodeDefineFrm>, u"five_tone_decode.htm", T::Menu5ToneDecodeDefinition},
    {"C5TEncodeSeqFrm", MakePage<C5TEncodeSeqFrm>, u"five_tone_sequences.htm", T::MenuEncodeSequence},
    {"C5TEncodeTelFrm", MakePage<C5TEncodeTelFrm>, u"five_tone_telegrams.htm", T::MenuEncodeTelegram},
    {"C5TStatusFrm", MakePage<C5TStatusFrm>, u"five_tone_status.htm", T::Menu5ToneStatus},
    {"C5TSystemFrm", MakePage<C5TSystemFrm>, u"five_tone_systems.htm", T::Menu5ToneSystem},
    {"CCallListFrm", MakePage<CCallListFrm>, u"call_list.htm", T::CallListCaption},
    {"CDtmfCallListFrm", MakePage<CDtmfCallListFrm>, u"dtmf_call_list.htm", T::MenuContactsDtmf},
    {"CDtmfDecodeFrm", MakePage<CDtmfDecodeFrm>, u"dtmf_decode.htm", T::MenuDtmfDecode},
    {"CDtmfSystemFrm", MakePage<CDtmfSystemFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem},
    {"CDtmfSystem5TFrm", MakePage<CDtmfSystem5TFrm>, u"dtmf_systems.htm", T::MenuDtmfSystem},
    {"CEmer5TFrm", MakePage<CEmer5TFrm>, u"emergency_five_tone.htm", T::Menu5ToneEmergency},
    {"CEmerAnaFrm", MakePage<CEmerAnaFrm>, u"emergency_analog.htm", T::MenuAnalogEmergency},
    {"CEmerDigitalFrm", MakePage<CEmerDigitalFrm>, u"emergency_digital.htm", T::MenuDigitalEmergency},
    {"CEmerMDCFrm", MakePage<CEmerMDCFrm>, u"emergency_mdc1200.htm", T::MenuMdc1200Emergency},
    {"CEmerOtherFrm", MakePage<CEmerOtherFrm>, u"emergency_other.htm", T::EmerOtherCaption},
    {"CMdcContactFrm", MakePage<CMdcContactFrm>, u"mdc_contacts.htm", T::MenuContactsMdc1200},
    {"CMdcShortFrm", MakePage<CMdcShortFrm>, u"mdc_short_messages.htm", T::MenuMdcMessages},
    {"CMdcStatusFrm", MakePage<CMdcStatusFrm>, u"mdc_status.htm", T::MenuMdcStatusMessages},
    {"CMdcSystemFrm", MakePage<CMdcSystemFrm>, u"mdc_systems.htm", T::MenuMdc1200System},
    {"CPersonalFrm", MakePage<CPersonalFrm>, u"personalities.htm", T::MenuPersonalityTemplates},
    {"CSignal2TFrm", MakePage<CSignal2TFrm>, u"signalling.htm#analog", T::MenuSignalAnalog},
    {"CSignal5TFrm", MakePage<CSignal5TFrm>, u"signalling.htm#five_tone", T::MenuSignal5Tone},
    {"CSignalDigitalFrm", MakePage<CSignalDigitalFrm>, u"signalling.htm#digital", T::MenuSignalDigital},
    {"CUserDefSys5TFrm", MakePage<CUserDefSys5TFrm>, u"five_tone_user_systems.htm", T::MenuUserDefinedSystem},
};

} // namespace

// The header's extern declaration gives this const object external linkage; without it, a const at
// namespace scope would be private to this translation unit and the registry's users could not
// link to it. constinit makes the build fail if the initialiser is not a constant expression, so
// the library object is ready before any dynamic initialisation runs and start-up code may refer
// to it. The table itself stays private in the unnamed namespace and is reached through this
// object. A new page needs its header included above, because MakePage has to construct the
// complete class, and a row in the table.
constinit const PAGE_LIBRARY kSignallingPageLibrary{kSignallingPages};
