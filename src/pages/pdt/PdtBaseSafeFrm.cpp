/*
 * Edits one security record through a table-driven form, with the lock time and the key handled
 * beside it as separate widgets. Opening the page builds the rows and widgets, installs the change
 * handler and then loads the controls; loading ends by taking the shown state as the loaded one. A
 * later change of a mode list or of a check box the rules read works out again which controls are
 * enabled. Storing writes the form's rows first, then the lock time and the key, each only if its
 * text differs from the remembered one.
 */
#include "pages/pdt/PdtBaseSafeFrm.h"

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseSafeRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <limits>

using Form::Lang;
using R = PDT_SECURITY_DATA;

namespace {

constexpr int kPlaceMain = 0;    // group 2007
constexpr int kPlaceOptions = 1; // group 1992
// A list by position without a selection.
constexpr std::int64_t kNoIndex = 0xFF;

// A small number beside a spin; a typed number outside the range is brought
// into it when the edit is left.
FORM_ROW<R> SpinRow(int id, int spinId, int textId, std::uint8_t R::*member, int minimum, int maximum,
                    int maxLength)
{
    return FormRow(FormKind::Spin, id, textId, FormMember(member))
        .SpinId(spinId)
        .Range({.minimum = static_cast<double>(minimum), .maximum = static_cast<double>(maximum), .step = 1})
        .Snap()
        .MaxLength(maxLength)
        .In(kPlaceMain);
}

// A check box bound to a single bit of the switches byte. The bit is a position counted from 0, so
// bit 4 is the mask 0x10 that LoadControls tests.
FORM_ROW<R> BitRow(int id, int textId, int bit)
{
    return FormRow(FormKind::Check, id, textId, FormBits(&R::switches, bit, 1));
}

} // namespace

CPdtBaseSafeFrm::CPdtBaseSafeFrm(QWidget* parent)
    : CRecordFormPage(parent,
                      [] { CMachineData* d = TrunkingData(); return d ? &d->m_PdtBaseSettings.security : nullptr; })
{
    setObjectName(QStringLiteral("CPdtBaseSafeFrm"));
}

// Cuts the connections to this page before the base classes delete the child widgets, whose late
// signals would otherwise run the lambdas on a half-destroyed object. The pointers are still null
// if OnInitialUpdate never ran.
CPdtBaseSafeFrm::~CPdtBaseSafeFrm()
{
    // The edits lose the focus while the window goes; this page is gone by then.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pKey, m_pLockTime, m_pShowKey})
        if (w != nullptr)
            w->disconnect(this);
}

FormPageRows<PDT_SECURITY_DATA> CPdtBaseSafeFrm::Rows() const
{
    const bool tierThree = IsTierThree();
    std::vector<FORM_OPTION> checkModes;
    // Leaving out the first entry shifts the positions: position 0 carries data 0 on PDT but data
    // 1 on Tier III. The check mode therefore has to be read by its item data, as ApplyRules does,
    // not by its index.
    if (!tierThree)
        checkModes.push_back({.textId = TextId::TrunkSafeCheckOff, .data = 0});
    checkModes.push_back({.textId = TextId::TrunkSafeCheckOn, .data = 1});
    std::vector<FORM_OPTION> lockModes = {{.textId = TextId::TrunkSafeLockNone, .data = 0},
                                          {.textId = TextId::TrunkSafeLockOnFailure, .data = 1}};
    // Here the last entry is the one dropped, so positions 0 and 1 mean the same in both families
    // and the index can serve as the stored value.
    if (!tierThree)
        lockModes.push_back({.textId = TextId::TrunkSafeLockAlways, .data = 2});
    // The range is given in doubles, which hold each 32-bit integer exactly, so neither limit is
    // rounded.
    constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();

    FormPageRows<R> rows;
    // A check mode the list lacks (0 on Tier III) shows the first entry and is stored so.
    rows.push_back(FormRow(FormKind::List, kIdCheckMode, TextId::TrunkSafeCheckMode, FormMember(&R::check_selection))
                       .Entries(checkModes).RepairUnlisted().In(kPlaceMain).At(0, 0));
    // The lock and authentication modes are list positions: a stored index
    // the list lacks selects none, which a store writes as 0xFF.
    rows.push_back(FormRow(FormKind::List, kIdLockMode, TextId::TrunkSafeLockMode, FormMember(&R::lock_selection))
                       .Entries(lockModes).Positions(false).NoSelection(kNoIndex).RepairUnlisted()
                       .In(kPlaceMain).At(0, 1));
    // The security number: any signed 32-bit number; a number outside is
    // refused with its message.
    rows.push_back(FormRow(FormKind::Number, kIdNumber, TextId::TrunkSafeNumber,
                           FormGetSet<R>(
                               [](const R& r) {
                                   // The four bytes are copied as they are, so the bit pattern
                                   // survives whatever the member's signedness: FF FF FF FF reads
                                   // as -1. The member must be four bytes wide.
                                   std::int32_t v = 0;
                                   std::memcpy(&v, &r.security_number, sizeof v);
                                   return static_cast<std::int64_t>(v);
                               },
                               [](R& r, std::int64_t v) {
                                   // The narrowing loses nothing for values inside the row's
                                   // range, which is that of a signed 32-bit number.
                                   const auto s = static_cast<std::int32_t>(v);
                                   std::memcpy(&r.security_number, &s, sizeof s);
                               }))
                       .Range({.minimum = kInt32Min, .maximum = kInt32Max, .step = 1})
                       .MaxLength(14)
                       .In(kPlaceMain)
                       .At(1, 0));
    // Set the message before the next push_back: a container that grows may move its rows and
    // leave this reference dangling.
    FORM_FIELD_DATA& number = rows.back();
    number.messageId = TextId::TrunkSafeNumberRange;
    rows.push_back(SpinRow(kIdCheckTime, 2015, TextId::TrunkSafeCheckTime, &R::check_time, 0, 30, 2).At(2, 0));
    rows.push_back(SpinRow(kIdCheckCount, 2024, TextId::TrunkSafeCheckCount, &R::check_count, 0, 10, 2).At(2, 1));
    rows.push_back(BitRow(kIdRetry, TextId::TrunkSafeRetry, 4).In(kPlaceMain).At(3, 0));
    // 255 is the most the one-byte member can hold, so a higher maximum would need a wider field.
    rows.push_back(SpinRow(kIdRetryCount, 2018, TextId::TrunkSafeRetryCount, &R::retry_count, 1, 255, 3).At(4, 0));
    rows.push_back(SpinRow(kIdRetryTime, 2021, TextId::TrunkSafeRetryTime, &R::retry_time, 10, 60, 2).At(4, 1));
    rows.push_back(SpinRow(kIdWaitTime, 2027, TextId::TrunkSafeWaitTime, &R::wait_time, 1, 60, 2).At(5, 0));

    rows.push_back(BitRow(kIdStunRevive, TextId::TrunkSafeStunRevive, 0).In(kPlaceOptions).At(0, 0));
    rows.push_back(BitRow(kIdRemoteCheck, TextId::TrunkSafeRemoteCheck, 1).In(kPlaceOptions).At(1, 0));
    // This row has no caption and OnInitialUpdate hides it in both families, so the user cannot
    // change bit 2 here.
    rows.push_back(BitRow(kIdHiddenBit2, 0, 2).In(kPlaceOptions).At(1, 1));
    rows.push_back(BitRow(kIdReportResult, TextId::TrunkSafeReportResult, 3).In(kPlaceOptions).At(2, 0));
    rows.push_back(FormRow(FormKind::List, kIdAuthMode, TextId::TrunkSafeAuthMode, FormMember(&R::auth_selection))
                       .Entries({{.textId = TextId::TrunkSafeAuthMode1, .data = 0},
                                 {.textId = TextId::TrunkSafeAuthMode2, .data = 1},
                                 {.textId = TextId::TrunkSafeAuthMode3, .data = 2}})
                       .Positions(false).NoSelection(kNoIndex).RepairUnlisted()
                       .Label(kIdAuthModeLabel).In(kPlaceOptions).At(3, 0));
    rows.push_back(BitRow(kIdAuthSwitch, TextId::TrunkSafeAuthSwitch, 5).In(kPlaceOptions).At(4, 0));
    return rows;
}

// The order matters: the form is built first, the separate widgets are added below its rows, and
// LoadControls comes last because it needs them all. The change handler is already installed by
// then, so loading may trigger it.
void CPdtBaseSafeFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavSecurity);
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_PdtBaseSettings.security);
    const bool tierThree = IsTierThree();

    auto* main = new QGroupBox(Lang(tierThree ? TextId::NavSecurity : TextId::TrunkSafeGroupPdt), this);
    main->setObjectName(QString::number(kIdGroupMain));
    auto* mainGrid = new QGridLayout(main);
    auto* options = new QGroupBox(Lang(tierThree ? TextId::TrunkSafeStunRevive : TextId::TrunkSafeOptionsPdt), this);
    options->setObjectName(QString::number(kIdGroupOptions));
    auto* optionsGrid = new QGridLayout(options);
    MakeRecordForm(Rows());
    Form()->Build({{main, mainGrid}, {options, optionsGrid}});

    // The lock time: an edit beside a list spin (off, 30, 60 ... 15300).
    auto* lockLabel = new QLabel(Lang(TextId::TrunkSafeLockTime), main);
    lockLabel->setObjectName(QString::number(kIdLockTimeLabel));
    m_pLockTime = new QLineEdit(main);
    m_pLockTime->setObjectName(QString::number(kIdLockTime));
    // The highest list value, 15300, has five digits.
    m_pLockTime->setMaxLength(5);
    m_pLockSpin = new CSubSpin(main);
    m_pLockSpin->setObjectName(QString::number(kIdLockTimeSpin));
    // The off text must be entry 0 so that a list position equals the stored word: entry 1 shows
    // 30, entry 2 shows 60 and entry 510 shows 15300.
    m_pLockSpin->AddListValue(Lang(TextId::EdTimeoutOff).toStdU16String());
    for (int n = 1; n < PdtBaseSafeRules::kLockTimeEntries; ++n)
        m_pLockSpin->AddListValue(QString::number(n * PdtBaseSafeRules::kLockTimeUnit).toStdU16String());
    m_pLockSpin->SetBuddy(m_pLockTime);
    auto* lockBox = new QHBoxLayout;
    lockBox->setContentsMargins(0, 0, 0, 0);
    lockBox->setSpacing(0);
    lockBox->addWidget(m_pLockTime);
    lockBox->addWidget(m_pLockSpin);
    // Build has already placed the form's rows, so this is the first row below them; taken
    // earlier, it would collide with them.
    const int lockRow = mainGrid->rowCount();
    mainGrid->addWidget(lockLabel, lockRow, 0);
    mainGrid->addLayout(lockBox, lockRow, 1);
    connect(m_pLockTime, &QLineEdit::editingFinished, this, [this] { OnLockTimeLeft(); });

    // The authentication key: masked until "Show key" is checked.
    auto* keyLabel = new QLabel(Lang(TextId::TrunkSafeAuthKey), options);
    keyLabel->setObjectName(QString::number(kIdKeyLabel));
    m_pKey = new CSubEdit(options);
    m_pKey->setObjectName(QString::number(kIdKey));
    m_pKey->SetAllowedChars(u"0123456789ABCDEF", false);
    m_pKey->SetRangeCheck(false, u"", u"", false, true);
    m_pKey->setMaxLength(PdtBaseSafeRules::kKeyDigits);
    m_pKey->setEchoMode(QLineEdit::Password);
    // The width of 34 letters D, two more than the key's 32 digits, leaves room for the frame
    // around a full key.
    m_pKey->setMinimumWidth(m_pKey->fontMetrics().horizontalAdvance(QString(PdtBaseSafeRules::kKeyDigits + 2, QLatin1Char('D'))));
    m_pShowKey = new QCheckBox(Lang(TextId::TrunkSafeShowKey), options);
    m_pShowKey->setObjectName(QString::number(kIdShowKey));
    const int keyRow = optionsGrid->rowCount();
    optionsGrid->addWidget(keyLabel, keyRow, 0);
    optionsGrid->addWidget(m_pKey, keyRow, 1, 1, 3);
    optionsGrid->addWidget(m_pShowKey, keyRow + 1, 1);
    connect(m_pKey, &QLineEdit::editingFinished, this, [this] { OnKeyLeft(); });
    // The echo mode changes only what is drawn; text() still returns the real digits, so comparing
    // and storing the key work while it is masked.
    connect(m_pShowKey, &QCheckBox::toggled, this, [this](bool on) {
        m_pKey->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });

    // Which fields each family sees.
    Form()->SetRowVisible(kIdHiddenBit2, false);
    for (QWidget* w : std::initializer_list<QWidget*>{keyLabel, m_pKey, m_pShowKey})
        w->setVisible(tierThree);
    Form()->SetRowVisible(kIdAuthSwitch, tierThree);
    // What remains visible on Tier III is the check and lock modes, the security number, the
    // stun/revive box, the authentication switch and the key.
    for (int id : {kIdRetry, kIdRemoteCheck, kIdReportResult, kIdAuthMode, kIdCheckCount, kIdRetryCount, kIdRetryTime,
                   kIdCheckTime, kIdWaitTime})
        Form()->SetRowVisible(id, !tierThree);
    for (QWidget* w : std::initializer_list<QWidget*>{lockLabel, m_pLockTime, m_pLockSpin})
        w->setVisible(!tierThree);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main);
    layout->addWidget(options);
    layout->addStretch(1);
    layout->addLayout(buttons);

    Form()->SetChangeHandler([this](int id) {
        // The box is cleared before ApplyRules reads it, so the retry count and times are disabled
        // by the same change of mode.
        if (id == kIdLockMode) {
            // A new lock mode clears the retry box.
            if (auto* retry = Form::Ctl<QCheckBox>(this, kIdRetry))
                retry->setChecked(false);
        }
        // These are exactly the five controls ApplyRules reads. A control added to the rules must
        // be added here too, or its change has no effect until one of the others changes.
        if (id == kIdLockMode || id == kIdCheckMode || id == kIdRetry || id == kIdRemoteCheck || id == kIdStunRevive)
            ApplyRules();
    });
    LoadControls();
}

// A box that cannot be found counts as unchecked.
bool CPdtBaseSafeFrm::Checked(int id) const
{
    const auto* box = Form::Ctl<QCheckBox>(this, id);
    return box != nullptr && box->isChecked();
}

void CPdtBaseSafeFrm::LoadControls()
{
    if (g_pMachineData == nullptr)
        return;
    const R& block = g_pMachineData->m_PdtBaseSettings.security;
    Form()->Load(block);
    m_pLockTime->setText(PdtBaseSafeRules::LockTimeText(block.lock_time, Lang(TextId::EdTimeoutOff)));
    m_pLockSpin->SetText(m_pLockTime->text().toStdU16String());
    PdtBaseSafeRules::AuthKey key{};
    // The copy writes as many elements as auth_key has, so that array must not be longer than the
    // 16 bytes of AuthKey.
    std::copy(std::begin(block.auth_key), std::end(block.auth_key), key.begin());
    m_pKey->setText(PdtBaseSafeRules::KeyText(key));
    // The lock mode's rule clears the retry box; the box then shows bit 4.
    if (auto* retry = Form::Ctl<QCheckBox>(this, kIdRetry))
        retry->setChecked((block.switches & 0x10) != 0);
    // Runs after the retry box is restored, since the rules read it. With lock mode 1 and bit 4
    // set, the retry box and its count and times are enabled and the check time and count are
    // disabled.
    ApplyRules();
    // What the page shows now is what it loaded: a visit stores nothing.
    Form()->MarkAllLoaded();
    // Read back from the edits, not worked out from the record, so that a text the edit changed is
    // not taken for the user's. A stored word of 4000 gives 120000, which the five-character limit
    // cuts to 12000; the word is kept as long as that text stands.
    m_LoadedLockTime = m_pLockTime->text();
    m_LoadedKey = m_pKey->text();
}

// Gathers the choices from the widgets, lets PdtBaseSafeRules::Enabled decide and applies the
// flags. It only enables and disables: a control that is switched off keeps its value.
void CPdtBaseSafeFrm::ApplyRules()
{
    // A list that cannot be found leaves its default here: checking on, lock index 0.
    PdtBaseSafeRules::SAFE_CHOICES c;
    if (const auto* check = Form::Ctl<QComboBox>(this, kIdCheckMode))
        c.checkSelection = check->currentIndex() < 0 ? 0 : check->currentData().toInt();
    // Without a selection the index is -1, which is not the lock-on-failure mode, so the check
    // fields are enabled and the retry box is not.
    if (const auto* lock = Form::Ctl<QComboBox>(this, kIdLockMode))
        c.lockIndex = lock->currentIndex();
    c.stunRevive = Checked(kIdStunRevive);
    c.remoteCheck = Checked(kIdRemoteCheck);
    c.retry = Checked(kIdRetry);
    const PdtBaseSafeRules::SAFE_ENABLED e = PdtBaseSafeRules::Enabled(c);
    Form()->SetRowEnabled(kIdNumber, e.number);
    Form()->SetRowEnabled(kIdCheckTime, e.checkFields);
    Form()->SetRowEnabled(kIdCheckCount, e.checkFields);
    Form()->SetRowEnabled(kIdRetry, e.retryBox);
    for (int id : {kIdRetryCount, kIdRetryTime, kIdWaitTime})
        Form()->SetRowEnabled(id, e.retryFields);
    Form()->SetRowEnabled(kIdReportResult, e.reportFields);
    Form()->SetRowEnabled(kIdAuthMode, e.reportFields);
    Form()->SetRowEnabled(kIdAuthSwitch, e.authFields);
    m_pKey->setEnabled(e.authFields);
}

// Shows the user the key that will be stored: 12AB becomes 12AB followed by 28 times F, and an
// emptied edit becomes 32 times F. An unchanged text is not set again, as setText would reset the
// cursor and the undo history.
void CPdtBaseSafeFrm::OnKeyLeft()
{
    const QString padded = PdtBaseSafeRules::PadKeyText(m_pKey->text());
    if (padded != m_pKey->text())
        m_pKey->setText(padded);
}

void CPdtBaseSafeFrm::OnLockTimeLeft() { ValidateSpinBuddy(m_pLockTime, m_pLockSpin, 1); }

void CPdtBaseSafeFrm::StoreControls()
{
    // Nothing can be stored without a record or before the form is made. The lock time and key
    // edits are created in the same OnInitialUpdate, so this test covers their pointers too.
    R* record = FormRecord();
    if (record == nullptr || Form() == nullptr)
        return;
    R& block = *record;
    Form()->Store(block);
    // The lock time and the key are stored once the user edited them; what
    // is stored is what the next store compares with, so a text typed back
    // to the one shown at loading is an edit too.
    if (m_pLockTime->text() != m_LoadedLockTime) {
        // Rounds down to whole steps: a text of 100 gives 100 / 30 = 3, which is shown as 90 at
        // the next load.
        block.lock_time = PdtBaseSafeRules::LockTimeWord(m_pLockTime->text(), Lang(TextId::EdTimeoutOff));
        m_LoadedLockTime = m_pLockTime->text();
    }
    if (m_pKey->text() != m_LoadedKey) {
        // KeyFromText completes a short text itself, so the stored key is full even if the store
        // comes before the edit is left.
        const PdtBaseSafeRules::AuthKey key = PdtBaseSafeRules::KeyFromText(m_pKey->text());
        std::copy(key.begin(), key.end(), std::begin(block.auth_key));
        m_LoadedKey = m_pKey->text();
    }
}
