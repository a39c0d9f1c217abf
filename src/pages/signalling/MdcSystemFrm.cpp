/*
 * Edits the MDC1200 systems, one tab for each, through a table of form rows that ties every
 * control to a record field. OnInitialUpdate hands the rows and the record rules to the pager, and
 * BuildFrames lays the rows out in group boxes and hides those the page or the model does not
 * show. The two identity boxes get extra care: keystrokes are limited, and the text is brought
 * into range when the box loses the focus or the page stores while it has it. Switching a system,
 * or storing the page, announces the change so that pages depending on the systems can follow.
 */
#include "pages/signalling/MdcSystemFrm.h"

#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubTabCtrl.h"
#include "model/ModelChanges.h"
#include "model/MachineData.h"
#include "model/NewRecords.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/signalling/MdcRules.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;
namespace Rules = MdcRules;

namespace {

using S = MDC_SYSTEM_DATA;
using K = FormKind;

constexpr std::uint16_t kSecondaryIdBits = 0x0FFF;  // the three hexadecimal digits shown

// The order carries meaning: each value is an index into the frame table and the places built from
// it, frames before kPlaceTiming go to the left column, and those from kPlaceDos on are hidden.
// kPlaces is the count and must stay last.
enum Place
{
    kPlaceIdentity,
    kPlaceOptions,
    kPlaceRemote,
    kPlaceTiming,
    kPlaceAlert,
    kPlaceDos,
    kPlaceRtt,
    kPlaces,
};

FORM_FIELD_DATA Check(int id, int textId, std::uint8_t S::*field, int place)
{
    return FormRow(K::Check, id, textId, FormMember(field)).In(place);
}

FORM_FIELD_DATA Spin(int id, int spinId, int labelId, int textId, std::uint8_t S::*field, FORM_NUMBER n, int place)
{
    // Four characters are enough for the longest value the rows below use, 4500.
    return FormRow(K::Spin, id, textId, FormMember(field)).SpinId(spinId).Label(labelId).Range(n).MaxLength(4).Snap().In(place);
}

// A 25 ms time shown in milliseconds, 0..max.
FORM_NUMBER Ms25(double max)
{
    // The byte holds steps of 25 ms, so the largest limit used, 4500 ms, is stored as 180 and
    // fits.
    return {0, max, 25, 25};
}

// A list whose entries are the positions of texts.
FORM_FIELD_DATA PositionList(int id, int labelId, int textId, FORM_BINDING bind, std::vector<int> texts, int place)
{
    // The position is the stored value, so the order of the texts is part of the data format: a
    // PTT ID mode of 2 shows the third text. Inserting a text in the middle would change the
    // meaning of stored records.
    std::vector<FORM_OPTION> entries;
    for (int t : texts)
        entries.push_back({.textId = t});
    return FormRow(K::List, id, textId, std::move(bind)).Label(labelId).Entries(std::move(entries)).Positions().In(place);
}

// A byte shown as entry 1 when it is not 0, else entry 0; stored as 1 / 0.
FORM_BINDING NonZeroEntry(std::uint8_t S::*field)
{
    // The original non-zero value is lost on a write: a field holding 5 shows entry 1 and is
    // stored as 1.
    return FormGetSet<S>([field](const S& s) { return s.*field != 0 ? 1 : 0; },
                         [field](S& s, std::int64_t v) { s.*field = v != 0 ? 1 : 0; });
}

// An identity shown with `digits` upper-case hexadecimal digits.
FORM_BINDING Identity(std::uint16_t S::*field, int digits)
{
    return FormTextGetSet<S>(
        [field, digits](const S& s) { return Rules::IdentityText(s.*field, digits); },
        [field](S& s, const QString& text) {
            // Text that cannot be read as hexadecimal is stored as 0. Only the digits shown come
            // back, so a secondary identity of 0x1234 shows as "234" and a store makes it 0x0234.
            bool ok = false;
            const int v = text.toInt(&ok, 16);
            s.*field = static_cast<std::uint16_t>(ok ? v : 0);
        });
}

// A list-spin value: 0 shows the off text (2250), else value * scale.
FORM_BINDING OffOrValue(std::uint8_t S::*field, int scale)
{
    return FormTextGetSet<S>(
        [field, scale](const S& s) {
            return s.*field == 0 ? Lang(TextId::AccCountUnlimited) : QString::number(s.*field * scale);
        },
        [field, scale](S& s, const QString& text) {
            // The off text is tested first because it stands for 0 and is not meant to be read as
            // a number.
            if (text == Lang(TextId::AccCountUnlimited)) {
                s.*field = 0;
                return;
            }
            bool ok = false;
            const int v = text.toInt(&ok);
            // The division drops the remainder and the clamp keeps the result in a byte: with
            // scale 25, a stored 4 shows "100", and "110" would also be stored as 4.
            s.*field = static_cast<std::uint8_t>(ok ? std::clamp(v / scale, 0, 255) : 0);
        });
}

} // namespace

CMdcSystemFrm::CMdcSystemFrm()
{
    setObjectName(QStringLiteral("CMdcSystemFrm"));
}

// After a system was switched on or off, its contacts and messages move to
// the first system in use and the pages that show them reload.
void CMdcSystemFrm::AfterSwitch(int index, bool)
{
    // The pager counts systems from 0 and SignallingRefs from 1, hence the + 1. The call changes
    // the model first, and its answer is what gets announced.
    NotifyModelChanges(SignallingRefs::MdcSystemSwitched(*g_pMachineData, index + 1), this);
}

std::vector<FORM_FIELD_DATA> CMdcSystemFrm::FormRows()
{
    // In() names the frame a row belongs to, and Label() the ID of its caption. Lists made by
    // PositionList store the position, while the acknowledge list stores its own data 0, 2 or 3; a
    // stored 1 is not offered there and so falls under its repair rule. Rows that are never shown
    // are still listed, because their fields are bound through the form like the others.
    return {
        FormRow(K::Edit, kIdPrimaryId, TextId::MdcPrimaryId, Identity(&S::primaryId, 4))
            .Label(1260).MaxLength(4).In(kPlaceIdentity),
        FormRow(K::Edit, kIdSecondaryId, TextId::MdcSecondaryId, Identity(&S::secondaryId, 3))
            .Label(1261).MaxLength(3).In(kPlaceIdentity),
        PositionList(kIdPttIdMode, 1263, TextId::MdcPttIdMode, FormMember(&S::pttIdMode),
                     {TextId::ToneOff, TextId::MdcPttIdPre, TextId::MdcPttIdPost, TextId::MdcPttIdBoth}, kPlaceIdentity),
        Check(kIdPttFlag, TextId::MdcPttSidetone, &S::pttFlag, kPlaceIdentity),
        Check(kIdToneFlag, TextId::MdcToneFlag, &S::toneFlag, kPlaceIdentity),
        Check(kIdIdFlag, TextId::MdcSendId, &S::idFlag, kPlaceIdentity),
        Check(kIdPttFlag2, TextId::MdcPttFlag2, &S::pttFlag2, kPlaceIdentity),
        Check(kIdIdentity1, TextId::MdcIdentityOption1, &S::identityFlag1, kPlaceIdentity),
        Check(kIdIdentity2, TextId::MdcIdentityOption2, &S::identityFlag2, kPlaceIdentity),

        FormRow(K::List, kIdChoiceA, TextId::MdcAcknowledge, FormMember(&S::choiceA))
            .Label(1264)
            .Entries({{.textId = TextId::ToneOff, .data = 0},
                      {.textId = TextId::MdcAcknowledge, .data = 2},
                      {.textId = TextId::MdcAcknowledgeTwice, .data = 3}})
            // A choice the list does not offer is written as off.
            .RepairUnlisted()
            .In(kPlaceOptions),
        PositionList(kIdChoiceB, 1016, TextId::MdcDecodeType, FormMember(&S::choiceB),
                     {TextId::MdcDecodeType1, TextId::MdcDecodeType2, TextId::MdcDecodeType3, TextId::MdcDecodeType4},
                     kPlaceOptions),
        Check(kIdOption1, TextId::MdcSelectiveCall, &S::optionFlag1, kPlaceOptions),
        Check(kIdOption2, TextId::MdcCallAlert, &S::optionFlag2, kPlaceOptions),
        Check(kIdOption3, TextId::MdcRadioCheck, &S::optionFlag3, kPlaceOptions),
        Check(kIdHiddenFlag1, TextId::MdcHiddenOption1, &S::hiddenFlag1, kPlaceOptions),
        PositionList(kIdHiddenChoice, 1017, TextId::MdcHiddenChoice, NonZeroEntry(&S::hiddenChoice),
                     {TextId::MdcDecodeType1, TextId::MdcHiddenChoiceSecond}, kPlaceOptions),

        Check(kIdExtra1, TextId::MdcRemoteMonitor, &S::extraFlag1, kPlaceRemote),
        Check(kIdExtra2, TextId::MdcRadioDisable, &S::extraFlag2, kPlaceRemote),
        Check(kIdExtra3, TextId::MdcRadioEnable, &S::extraFlag3, kPlaceRemote),
        Check(kIdExtra4, TextId::MdcEmergencyDecode, &S::extraFlag4, kPlaceRemote),

        Spin(kIdDelay1, 1099, 1020, TextId::MdcPreSendDelay, &S::delay1, Ms25(4500), kPlaceTiming),
        FormRow(K::Spin, kIdCount1, TextId::MdcRetries, FormMember(&S::count1))
            .SpinId(1100).Label(1021).Range({0, 96, 1}).MaxLength(2).Snap().In(kPlaceTiming),
        Spin(kIdHiddenDelay, 1101, 1038, TextId::MdcHiddenDelay, &S::hiddenDelay, Ms25(4500), kPlaceTiming),
        Spin(kIdDelay2, 1102, 1022, TextId::MdcAckDelay, &S::delay2, Ms25(4500), kPlaceTiming),
        Spin(kIdDelay3, 1103, 1023, TextId::MdcRepeatDelay, &S::delay3, Ms25(4500), kPlaceTiming),
        Spin(kIdPeriod1, 1105, 1039, TextId::MdcPeriod1, &S::period1, {10, 120, 10, 10}, kPlaceTiming),
        Spin(kIdPeriod2, 1106, 1843, TextId::MdcPeriod2, &S::period2, {10, 120, 10, 10}, kPlaceTiming),

        Spin(kIdDuration, 1104, 1024, TextId::MdcAlertDuration, &S::durationTenths, {0, 17.0, 0.1, 1, 0, 1},
             kPlaceAlert),
        PositionList(kIdChoiceC, 1025, TextId::MdcAlertType, FormMember(&S::choiceC),
                     {TextId::MdcAlertNone, TextId::MdcAlertSingle, TextId::MdcAlertRepeat,
                      TextId::MdcAlertContinuous},
                     kPlaceAlert),
        Check(kIdOption4, TextId::MdcAlertTone, &S::optionFlag4, kPlaceAlert),
        FormRow(K::List, kIdToneFrequency, TextId::MdcToneFrequency, NonZeroEntry(&S::toneFrequencyMode))
            .Label(1026)
            .Entries({{.text = "1200Hz & 1800Hz"}, {.text = "1200Hz | 1800Hz"}})
            .Positions()
            .In(kPlaceAlert),
        Check(kIdHiddenFlag2, TextId::MdcHiddenOption2, &S::hiddenFlag2, kPlaceAlert),

        Spin(kIdDosDelay, 1097, 1030, TextId::MdcDosDelay, &S::dosDelay, Ms25(4500), kPlaceDos),
        Spin(kIdDosCoast, 1098, 1031, TextId::MdcDosCoast, &S::dosCoastDuration, Ms25(500), kPlaceDos),
        // The RTT values are shown (0 as the off text) and never written:
        // the record keeps what it holds.
        FormRow(K::Edit, kIdRttDelay, TextId::MdcRttDelay, OffOrValue(&S::rttDelay, 25)).Label(1032).MaxLength(4).ReadOnly().In(kPlaceRtt),
        FormRow(K::Edit, kIdRttValue, TextId::MdcRttValue, OffOrValue(&S::rttValue, 1)).Label(1033).MaxLength(4).ReadOnly().In(kPlaceRtt),
    };
}

void CMdcSystemFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EdMdcSystem));
    CMachineData& md = *g_pMachineData;
    AddSnapshotRecord(md.m_MdcSystems);

    // The rules the pager gets for a record: how to tell that it is in use, how to fill one that
    // is switched on, and how to stamp its number and flag.
    RECORD_PAGER_FORM records = MakeRecordPagerForm<S>(
        md.m_MdcSystems, [](const S& s) { return Rules::SystemInUse(s); },
        [](S& s, int index) {
            // A system switched on here starts with identity option 1 off and
            // no acknowledge choice, unlike the new configuration's system 1.
            NewMdcSystem(s, index);
            // These two must come after NewMdcSystem, which sets the starting values they replace.
            s.identityFlag1 = 0;
            s.choiceA = 0;
        },
        [](S& s, int index) {
            // Numbers count from 1, and a flag of 0 is what SystemInUse tests.
            s.number = static_cast<std::uint8_t>(index + 1);
            s.unusedFlag = 0;
        });
    // All eight systems fit on one page of tabs, so the paging controls are left out.
    BuildPager(std::make_unique<CPageForm<S>>(FormRows()), std::move(records),
               {.tabsPerPage = Rules::kSystems, .pagingControls = false, .tabControlId = kIdTabs,
                .tabFormat = "MDC %1", .helpId = kIdHelp});

    // The identities: hexadecimal digits in either case, shown in capitals,
    // a keystroke leaving the range refused.
    CPageFormBase* form = PageFormBase();
    if (auto* primary = qobject_cast<CSubEdit*>(form->Control(kIdPrimaryId))) {
        // F is missing from the primary digits but allowed in the secondary ones below.
        primary->SetAllowedChars(u"0123456789ABCDE", false);
        // The limits are the ones NormaliseIdentity applies on leaving the box, 0xDEEE here and
        // 0xEEE for the secondary identity. Change them in both places, or a value accepted while
        // typing would be altered afterwards.
        primary->SetRangeCheck(true, u"DEEE", u"0001", false, true);
        // Without the filter, eventFilter would not see the box lose the focus, and a short or
        // empty entry would stay as typed.
        primary->installEventFilter(this);
    }
    if (auto* secondary = qobject_cast<CSubEdit*>(form->Control(kIdSecondaryId))) {
        secondary->SetAllowedChars(u"0123456789ABCDEF", false);
        secondary->SetRangeCheck(true, u"EEE", u"001", false, true);
        secondary->installEventFilter(this);
    }

    // Comes last, so that the identity boxes already have their limits and filters when the pager
    // starts.
    Pager()->Reset();
}

void CMdcSystemFrm::BuildFrames(QVBoxLayout* top)
{
    // The frames: identity, options, remote functions, timing, alert, and
    // the DOS and RTT frames, which are never shown.
    struct FRAME
    {
        int id;
        int textId;
        const char* caption;
    };
    // One entry for each Place, in the same order. An ID of 0 leaves the box without an object
    // name, and a text ID of 0 takes the fixed caption instead of a language text.
    const FRAME frames[kPlaces] = {{0, TextId::MdcIdentityFrame, nullptr},
                                   {kIdOptionsFrame, TextId::MdcOptionsFrame, nullptr},
                                   {kIdRemoteFrame, TextId::MdcRemoteFrame, nullptr},
                                   {kIdTimingFrame, TextId::MdcTimingFrame, nullptr},
                                   {kIdAlertFrame, TextId::MdcAlertFrame, nullptr},
                                   {kIdDosFrame, 0, "DOS"},
                                   {kIdRttFrame, 0, "RTT"}};
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    std::vector<CPageFormBase::Place> places;
    for (int p = 0; p < kPlaces; ++p) {
        const FRAME& f = frames[p];
        auto* box = new QGroupBox(f.textId != 0 ? Lang(f.textId) : QString::fromLatin1(f.caption), this);
        if (f.id != 0)
            box->setObjectName(QString::number(f.id));
        (p < kPlaceTiming ? left : right)->addWidget(box);
        // Appended in Place order, so places[p] is the frame that a row with In(p) goes to.
        places.push_back({box, new QGridLayout(box)});
        // The hidden boxes still get a place, since the form has rows assigned to them.
        if (p >= kPlaceDos)
            box->hide();
    }
    // The stretch takes up the spare height, so the frames stay at the top when the columns differ
    // in length.
    left->addStretch();
    right->addStretch();
    // The rows have to be built into their frames before the visibility calls below can act on
    // them.
    PageFormBase()->Build(places);

    // Controls the page never shows; their fields pass through.
    for (int id : {kIdToneFlag, kIdPttFlag2, kIdHiddenChoice, kIdHiddenFlag1, kIdHiddenDelay, kIdToneFrequency,
                   kIdHiddenFlag2, kIdDosDelay, kIdDosCoast, kIdRttDelay, kIdRttValue})
        PageFormBase()->SetRowVisible(id, false);
    // Models without the remote functions and the ID flag.
    if (ModelCaps::Current().mdcSystemNoRemoteOptions) {
        // The ID flag sits in the identity frame, which stays visible; the other four are all the
        // rows of the remote frame.
        for (int id : {kIdIdFlag, kIdExtra1, kIdExtra2, kIdExtra3, kIdExtra4})
            PageFormBase()->SetRowVisible(id, false);
        // With its rows hidden the frame would be left as an empty box, so it goes too.
        places[kPlaceRemote].parent->hide();
    }
}

bool CMdcSystemFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The form is checked first because the comparisons below ask it for the controls.
    if (event->type() == QEvent::FocusOut && PageFormBase() != nullptr) {
        if (watched == PageFormBase()->Control(kIdPrimaryId))
            NormaliseIdentity(kIdPrimaryId);
        else if (watched == PageFormBase()->Control(kIdSecondaryId))
            NormaliseIdentity(kIdSecondaryId);
    }
    // The event is passed on after the text was corrected, so the box still does its own work on
    // losing the focus.
    return CPageBase::eventFilter(watched, event);
}

void CMdcSystemFrm::NormaliseIdentity(int id)
{
    auto* edit = qobject_cast<QLineEdit*>(PageFormBase()->Control(id));
    // A disabled box cannot have been edited, so its text is left as it is.
    if (edit == nullptr || !edit->isEnabled())
        return;
    const bool primary = id == kIdPrimaryId;
    const int digits = primary ? 4 : 3;
    // An empty primary box becomes "0001" and "E000" becomes "DEEE"; in the secondary box "FFF"
    // becomes "EEE" and "5" becomes "005".
    const int value = Rules::NormaliseIdentity(edit->text(), digits, primary ? 0xDEEE : 0xEEE);
    edit->setText(Rules::IdentityText(value, digits));
}

void CMdcSystemFrm::AfterLoad(int index)
{
    // The secondary identity is the three digits its box shows: bits above
    // them are cleared by the record's next store, a visit's included.
    const S& s = g_pMachineData->m_MdcSystems[index];
    // Marking the row makes the cleared bits count as a change: 0x1234 is shown as "234" and
    // stored as 0x0234. Systems not in use are left alone.
    if (Rules::SystemInUse(s) && s.secondaryId > kSecondaryIdBits)
        PageFormBase()->MarkRowChanged(kIdSecondaryId);
}

void CMdcSystemFrm::StoreControls()
{
    // Until the pager is built there are no controls to store.
    if (Pager() == nullptr)
        return;
    // Leaving the page takes the focus from an identity box: it is brought
    // into range as leaving the box does.
    for (int id : {kIdPrimaryId, kIdSecondaryId})
        if (QWidget* edit = PageFormBase()->Control(id); edit != nullptr && edit->hasFocus())
            NormaliseIdentity(id);
    // Runs after the identities were brought into range, so the record receives the corrected text
    // and not the half-typed one.
    CFormPagerPage::StoreControls();
    // The notice follows the store, so pages that reload on it read the new values. It is left out
    // once the page has closed.
    if (!HasClosed())
        NotifyModelChanges({ModelTable::MdcSystems}, this);
}
