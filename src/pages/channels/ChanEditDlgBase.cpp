/*
 * Moves the boxes the channel editors share between the screen and a CHANNEL_DATA record, and
 * checks them as they are left. ShowSharedFields fills the boxes and marks them with the text
 * shown, the handlers correct a box and mark its new text as accepted, and StoreSharedFields
 * writes back the boxes whose text differs from the shown one. Both marks are dynamic properties
 * of the line edits, so a record has to be shown before it is stored. The dialog finds its record
 * through the current slot globals, which the list page sets before opening an editor.
 */
#include "pages/channels/ChanEditDlgBase.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsChannels.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/UfApp.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "radiolink/RadioModelDlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace ChanEdit {

double ClampFrequencyText(QLineEdit* edit)
{
    // Runs before the text is read, so the value below comes from whatever this call leaves in the
    // box.
    NumberText::RefuseTypedDecimal(edit, TextId::TypedFrequencyUnreadable);
    double value = g_dRadioMinRxFreq;
    if (!edit->text().trimmed().isEmpty())
        value = ChannelTable::KeptFrequency(ReadNumber(edit));
    edit->setText(FormatMHz(value));
    return value;
}

void ClampOffsetText(QLineEdit* edit)
{
    NumberText::RefuseTypedDecimal(edit, TextId::TypedFrequencyUnreadable);
    double value = ReadNumber(edit);
    // The limits themselves pass. A value beyond them falls back to 10 and not to the nearer
    // limit: 70.5 becomes 10.000000.
    if (value < -70.0 || value > 70.0)
        value = 10.0;
    edit->setText(FormatMHz(value));
    // The offset belongs to no channel. The reformatted text is kept globally, and
    // ShowSharedFields puts it into the offset box of the next record shown.
    g_strFrequencyOffset = edit->text().toStdU16String();
}

QString ToneToShown(const char (&tone)[6])
{
    const std::string text = ChannelTable::ToneText(tone);
    if (text.empty())
        return Lang(TextId::ToneOff);
    QString shown = QString::fromLatin1(text.c_str());
    // The record holds a point whatever the interface uses: with a comma as the mark, "88.5" is
    // shown as "88,5", and ShownToTone turns it back.
    shown.replace(QLatin1Char('.'), QChar(g_UfApp.ToneDecimalSeparator()));
    return shown;
}

std::string ShownToTone(const QString& shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty() || t == Lang(TextId::ToneOff))
        return {};
    QString text = t;
    text.replace(QChar(g_UfApp.ToneDecimalSeparator()), QLatin1Char('.'));
    // A tone field has six chars, so five characters and the closing zero fill it; "254.1" just
    // fits.
    return text.left(5).toStdString();
}

void SetToneShown(QComboBox* combo, const QString& text)
{
    // The match is exact, so "88.5" does not find an entry "88,5". A tone outside the list goes in
    // as free text, which Qt accepts only on an editable combo.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(text);
}

void FillScanLists(QComboBox* combo)
{
    combo->clear();
    AddItem(combo, Lang(TextId::ToneOff), 0);
    // An in_use of 0 admits a list here. The item data carries the list number and not the
    // position, with 0 for the entry that names no list.
    for (const SCAN_LIST_DATA& list : g_pMachineData->m_ScanLists)
        if (list.in_use == 0)
            AddItem(combo, RecordName(list.name), list.list_number);
}

TimerControls MakeTimerControls(QWidget* parent)
{
    TimerControls t{};
    t.timeout = Make<QLineEdit>(parent, kIdTimeout);
    t.timeoutSpin = Make<CSubSpin>(parent, kIdTimeoutSpin);
    t.preAlert = Make<QLineEdit>(parent, kIdPreAlert);
    t.preAlertSpin = Make<CSubSpin>(parent, kIdPreAlertSpin);
    t.rekey = Make<QLineEdit>(parent, kIdRekey);
    t.rekeySpin = Make<CSubSpin>(parent, kIdRekeySpin);
    t.reset = Make<QLineEdit>(parent, kIdReset);
    t.resetSpin = Make<CSubSpin>(parent, kIdResetSpin);
    // The lengths fit the largest values the spins offer: 495, 10, 60 and 255.
    t.timeout->setMaxLength(3);
    t.preAlert->setMaxLength(2);
    t.rekey->setMaxLength(2);
    t.reset->setMaxLength(3);
    t.timeoutSpin->AddListValue(CLangText::GetLangString(TextId::EdTimeoutOff));
    // The record counts the timeout in steps of five, so these entries stand for 3 (15) to 99
    // (495), and the off text stands for 0.
    for (int s = 15; s <= 495; s += 5)
        t.timeoutSpin->AddListValue(QString::number(s).toStdU16String());
    t.preAlertSpin->SetRange(0, 10, 1);
    t.rekeySpin->SetRange(0, 60, 1);
    t.resetSpin->SetRange(0, 255, 1);
    return t;
}

void ShowTimeout(const QWidget* dlg, int txTimeout)
{
    const std::u16string text = txTimeout == 0 ? CLangText::GetLangString(TextId::EdTimeoutOff)
                                               : QString::number(txTimeout * 5).toStdU16String();
    // Spin and box get the same text, so that they agree from the start; a record value of 12 puts
    // 60 into both.
    dlg->findChild<CSubSpin*>(QString::number(kIdTimeoutSpin))->SetText(text);
    ShowWhole(dlg->findChild<QLineEdit*>(QString::number(kIdTimeout)), QString::fromStdU16String(text));
}

std::uint8_t ReadTimeout(const QWidget* dlg)
{
    // The division rounds down: 62 gives 12, which is shown as 60 next time. Three typed digits
    // give at most 199, which fits the byte.
    const QString timeout = dlg->findChild<QLineEdit*>(QString::number(kIdTimeout))->text().trimmed();
    return timeout == Lang(TextId::EdTimeoutOff) ? 0
                                                 : static_cast<std::uint8_t>(NumberText::LeadingInteger(timeout) / 5);
}

namespace {

// The text ShowSharedFields put into a shared box, and the text the box was
// last accepted with.
constexpr const char* kShownText = "chanEditShownText";
// The shown text stays fixed until the next record is shown, while the accepted text moves on with
// each check. A box already clamped is therefore not checked again, yet still counts as changed
// when the record is stored.
constexpr const char* kAcceptedText = "chanEditAcceptedText";

} // namespace

std::vector<FORM_FIELD_DATA> KeepingUnlisted(std::vector<FORM_FIELD_DATA> rows)
{
    // Works on its own copy of the rows. A list row with repairUnlisted set is passed over, since
    // keeping its unlisted value would defeat the repair.
    for (FORM_FIELD_DATA& row : rows)
        if (row.kind == FormKind::List && !row.repairUnlisted)
            row.KeepUnlisted();
    return rows;
}

bool LeftAsAccepted(const QLineEdit* edit)
{
    // A box that was never marked has no such property. The invalid variant then counts as an
    // edit, so the box is checked and not skipped.
    const QVariant accepted = edit->property(kAcceptedText);
    return accepted.isValid() && edit->text() == accepted.toString();
}

void TakeAsAccepted(QLineEdit* edit)
{
    edit->setProperty(kAcceptedText, edit->text());
}

void ShowSharedFields(const QWidget* dlg, const CHANNEL_DATA& ch)
{
    auto edit = [dlg](int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); };
    ShowTimeout(dlg, ch.txTimeout);
    ShowWhole(edit(kIdPreAlert), QString::number(ch.totPreAlert));
    ShowWhole(edit(kIdRekey), QString::number(ch.totRekeyTime));
    ShowWhole(edit(kIdReset), QString::number(ch.totResetTime));
    edit(kIdRxFreq)->setText(FormatMHz(ch.rxFrequency));
    edit(kIdTxFreq)->setText(FormatMHz(ch.txFrequency));
    ShowWhole(edit(kIdName), RecordName(ch.name));
    edit(kIdOffset)->setText(QString::fromStdU16String(g_strFrequencyOffset));
    // The offset box is left out because no record field stands behind it.
    for (int id : {kIdTimeout, kIdPreAlert, kIdRekey, kIdReset, kIdRxFreq, kIdTxFreq, kIdName}) {
        QLineEdit* box = edit(id);
        // Reads the text back from the box instead of using the text sent to it: a line edit may
        // shorten what it is given, and an untouched box would then look changed.
        box->setProperty(kShownText, box->text());
        TakeAsAccepted(box);
    }
}

void StoreSharedFields(const QWidget* dlg, CHANNEL_DATA& ch)
{
    auto edit = [dlg](int id) { return dlg->findChild<QLineEdit*>(QString::number(id)); };
    // Compares texts, not keystrokes: a box changed and typed back to the shown text leaves the
    // record alone. A box without the mark counts as changed and is stored.
    auto changed = [&edit](int id) {
        const QLineEdit* box = edit(id);
        const QVariant shown = box->property(kShownText);
        return !shown.isValid() || box->text() != shown.toString();
    };
    if (changed(kIdTimeout))
        ch.txTimeout = ReadTimeout(dlg);
    if (changed(kIdPreAlert))
        ch.totPreAlert = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(kIdPreAlert)->text()));
    if (changed(kIdRekey))
        ch.totRekeyTime = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(kIdRekey)->text()));
    if (changed(kIdReset))
        ch.totResetTime = static_cast<std::uint8_t>(NumberText::LeadingInteger(edit(kIdReset)->text()));
    // The frequency the record keeps (whole 10 Hz, as the file holds it),
    // whether or not the box was left before OK.
    if (changed(kIdRxFreq))
        ch.rxFrequency = ChannelTable::KeptFrequency(ReadNumber(edit(kIdRxFreq)));
    if (changed(kIdTxFreq))
        ch.txFrequency = ChannelTable::KeptFrequency(ReadNumber(edit(kIdTxFreq)));
    if (changed(kIdName))
        ChannelTable::SetRecordName(ch, edit(kIdName)->text().toStdU16String());
}

NameCheck CheckChannelName(std::u16string_view name, ChannelTable::Kind kind, int selfSlot)
{
    // Walks the whole table, as both kinds lie in it. A channel of the other kind may carry the
    // same name, and without the selfSlot test a channel would clash with its own name. A selfSlot
    // of -1 excludes no channel.
    return ::CheckName(name, [kind, selfSlot](std::u16string_view n) {
        for (int s = 0; s < kChannelCapacity; ++s) {
            const CHANNEL_DATA& ch = g_pMachineData->m_Channels[s];
            if (s != selfSlot && ChannelTable::IsRecordOfKind(ch, kind) && ChannelTable::RecordName(ch) == n)
                return true;
        }
        return false;
    });
}

void ConnectTimerChecks(QWidget* context, const TimerControls& t)
{
    const std::pair<QLineEdit*, CSubSpin*> boxes[] = {
        {t.timeout, t.timeoutSpin}, {t.preAlert, t.preAlertSpin}, {t.rekey, t.rekeySpin}, {t.reset, t.resetSpin}};
    for (const auto& [edit, spin] : boxes) {
        // The timeout box is checked against its list (the off text first).
        const int mode = edit == t.timeout ? 1 : 0;
        // The lambda copies both pointers, because the array they come from ends with this
        // function. With context as receiver, Qt drops the connection when that widget goes.
        QObject::connect(edit, &QLineEdit::editingFinished, context, [edit, spin, mode] {
            if (LeftAsAccepted(edit))
                return;
            ValidateSpinBuddy(edit, spin, mode);
            // Has to follow the check, so that the text accepted is the one the check left in the
            // box.
            TakeAsAccepted(edit);
        });
    }
}

} // namespace ChanEdit

using namespace ChanEdit;

CChanEditDlgBase::CChanEditDlgBase(IRowListOwner* owner, ChannelTable::Kind kind, QWidget* parent)
    : CRowEditDialog(owner, parent), m_Kind(kind)
{
}

int CChanEditDlgBase::ShownSlot() const
{
    // Read afresh on each call, so it follows the globals as they change. The list page sets them
    // to channel number minus one; a row without a channel gives -1, which is why PageForms and
    // StoreRow test the range.
    return m_Kind == ChannelTable::Kind::Analog ? g_nCurAnalogChannelSlot : g_nCurDigitalChannelSlot;
}

std::vector<IFormPage::Bound> CChanEditDlgBase::PageForms()
{
    const int slot = ShownSlot();
    if (!m_pForm || g_pMachineData == nullptr || slot < 0 || slot >= kChannelCapacity)
        return {};
    // The binding points straight into the channel table. It holds for the slot current at this
    // call and has to be asked for again once another channel is shown.
    return {{m_pForm.get(), &g_pMachineData->m_Channels[slot]}};
}

CChanEditDlgBase::FREQUENCY_CONTROLS CChanEditDlgBase::MakeFrequencyControls(QWidget* buttonParent)
{
    FREQUENCY_CONTROLS c{};
    // Qt's default tab order is the order of creation, so moving these lines also changes how the
    // Tab key walks the boxes.
    c.name = Make<CSubEdit>(this, kIdName);
    c.name->setMaxLength(16);
    const std::u16string freqChars = std::u16string(u"0123456789.,") + g_UfApp.ToneDecimalSeparator();  // both marks: the reader decides
    c.rxFreq = Make<CSubEdit>(this, kIdRxFreq);
    c.txFreq = Make<CSubEdit>(this, kIdTxFreq);
    for (CSubEdit* e : {c.rxFreq, c.txFreq}) {
        e->SetAllowedChars(freqChars, true);
        // Ten characters hold three digits, the mark and six decimals, as in 438.500000; an offset
        // of -70.000000 needs ten as well.
        e->setMaxLength(10);
    }
    c.offset = Make<QLineEdit>(this, kIdOffset);
    c.offset->setMaxLength(10);
    c.copyTx = Make<QPushButton>(buttonParent, kIdCopyRxToTx);
    c.copyTx->setText(Lang(TextId::EdCopyRxToTx));
    c.copyRx = Make<QPushButton>(buttonParent, kIdCopyTxToRx);
    c.copyRx->setText(Lang(TextId::EdCopyTxToRx));
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter in a
    // box could then press it and overwrite a frequency.
    for (QPushButton* b : {c.copyTx, c.copyRx})
        b->setAutoDefault(false);
    return c;
}

void CChanEditDlgBase::ConnectFrequencyControls(const FREQUENCY_CONTROLS& c)
{
    CSubEdit* name = c.name;
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        // (Escape or the close box keeps nothing: a name left as the editor
        // goes is checked by nobody.)
        if (m_bFilling || !isVisible() || IsEnding())
            return;
        // A refused name pulls the focus back to the box, provided it is on screen, and
        // NameAccepted does not run.
        if (!CheckName()) {
            if (name->isVisible())
                name->setFocus();
            return;
        }
        NameAccepted();
    });
    CSubEdit* rxFreq = c.rxFreq;
    CSubEdit* txFreq = c.txFreq;
    connect(rxFreq, &QLineEdit::editingFinished, this, [this, rxFreq] { ClampFrequencyEdit(rxFreq); });
    connect(txFreq, &QLineEdit::editingFinished, this, [this, txFreq] { ClampFrequencyEdit(txFreq); });
    connect(c.offset, &QLineEdit::editingFinished, this, [this] { ClampOffsetEdit(); });
    connect(c.copyTx, &QPushButton::clicked, this, [this] { CopyRxPlusOffsetToTx(); });
    connect(c.copyRx, &QPushButton::clicked, this, [this] { CopyTxPlusOffsetToRx(); });
}

QPushButton* CChanEditDlgBase::AddButtonRow(QBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    auto* help = Make<QPushButton>(this, kIdHelp);
    help->setText(Lang(TextId::ButtonHelp));
    help->setAutoDefault(false);
    ReadingOrder::PutLast(help);
    auto* cancel = Make<QPushButton>(this, kIdCancel);
    cancel->setText(Lang(TextId::ButtonCancel));
    // Hidden but still a child under its id, so a click made by code reaches reject().
    cancel->setVisible(false);
    OkButton()->setText(Lang(TextId::AboutOk));
    buttons->addStretch();
    buttons->addWidget(OkButton());
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    return help;
}

void CChanEditDlgBase::ClampFrequencyEdit(QLineEdit* edit)
{
    // A box left with the text it was accepted with is no edit: neither the
    // band clamp nor the editor's rules run (a talk-around tick stays); nor
    // does a box left as the editor goes.
    if (m_bFilling || LeftAsAccepted(edit) || IsEnding())
        return;
    ClampFrequencyText(edit);
    // Comes after the clamp and before the rules. Enter and then leaving the box can both signal
    // the end of editing, and the second signal now finds the text already accepted.
    TakeAsAccepted(edit);
    FrequencyChanged();
}

void CChanEditDlgBase::ClampOffsetEdit()
{
    if (IsEnding())
        return;
    ClampOffsetText(Ctl<QLineEdit>(kIdOffset));
}

void CChanEditDlgBase::CopyRxPlusOffsetToTx()
{
    // Works from the texts in the boxes, not from the record: 430.5 with an offset of 10 asks
    // KeptFrequency for 440.5.
    const double v = ReadNumber(Ctl<QLineEdit>(kIdRxFreq)) + ReadNumber(Ctl<QLineEdit>(kIdOffset));
    Ctl<QLineEdit>(kIdTxFreq)->setText(FormatMHz(ChannelTable::KeptFrequency(v)));
    // setText does not signal the end of editing, so ClampFrequencyEdit will not run for this box.
    // Accepting the text and running the rules is done by hand here.
    TakeAsAccepted(Ctl<QLineEdit>(kIdTxFreq));
    FrequencyChanged();
}

void CChanEditDlgBase::CopyTxPlusOffsetToRx()
{
    // The offset is added in this direction too: 440.5 with an offset of 10 asks for 450.5, so
    // going back to 430.5 takes an offset of -10.
    const double v = ReadNumber(Ctl<QLineEdit>(kIdTxFreq)) + ReadNumber(Ctl<QLineEdit>(kIdOffset));
    Ctl<QLineEdit>(kIdRxFreq)->setText(FormatMHz(ChannelTable::KeptFrequency(v)));
    TakeAsAccepted(Ctl<QLineEdit>(kIdRxFreq));
    FrequencyChanged();
}

bool CChanEditDlgBase::CheckName()
{
    // Takes the name from the box, since the record still holds the old one until StoreRow runs.
    const std::u16string name = Ctl<QLineEdit>(kIdName)->text().toStdU16String();
    return ReportNameCheck(CheckChannelName(name, m_Kind, ShownSlot()));
}

bool CChanEditDlgBase::ValidateRow()
{
    // The name is the one thing checked here that can hold a row back; the frequency and offset
    // boxes correct themselves when left.
    return CheckName();
}

void CChanEditDlgBase::StoreRow()
{
    const int slot = ShownSlot();
    if (slot < 0 || slot >= kChannelCapacity)
        return;
    CHANNEL_DATA& ch = g_pMachineData->m_Channels[slot];
    // The form stores second, so a field that both of them wrote would end up with the form's
    // value.
    StoreSharedFields(this, ch);
    m_pForm->Store(ch);
}
