/*
 * Lets one loaded firmware image go to several radios in parallel, with the user-interface thread
 * in charge of the slots and one worker thread sending for each. Both start handlers go through
 * StartSlot, which has PrepareRadio open and start the radio and then launches ProgramRadio on a
 * worker. The worker posts its widget changes and finally OnSlotFinished, which joins it, closes
 * the handle and frees the slot for another start. Slot state 1 spans that whole path and locks
 * Browse and Close, because the workers read m_Image without a lock.
 */
#include "radiolink/MulProgramDlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "radiolink/Download.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"

using namespace RadioDownload;

namespace {

CMulProgramDlg* g_pCurrentMulProgramDlg = nullptr;

// Hands back the same pointer with its own type, so creating and naming a control fit into one
// assignment; IDC_PATH gives the name "3502".
template <class T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CMulProgramDlg* CMulProgramDlg::Current()
{
    return g_pCurrentMulProgramDlg;
}

CMulProgramDlg::CMulProgramDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    m_pPathEdit = Named(new QLineEdit(this), IDC_PATH);
    m_pPathEdit->setReadOnly(true);
    m_pBrowse = Named(new QPushButton(this), IDC_BROWSE);
    m_pStartAll = Named(new QPushButton(this), IDC_START_ALL);
    m_pClose = Named(new QPushButton(this), IDC_CLOSE);
    auto* note = Named(new QLabel(this), IDC_NOTE);
    note->setText(LangQString(TextId::BatchNote));
    // In a QDialog, Enter presses an auto-default button; with this off, a stray Enter does not
    // start a transfer.
    for (QPushButton* button : {m_pBrowse, m_pStartAll, m_pClose})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    // Nothing in it could use more room: the window keeps its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pPathEdit, 1);
    pathRow->addWidget(m_pBrowse);
    layout->addLayout(pathRow);
    auto* grid = new QGridLayout;
    for (int i = 0; i < kSlotCount; ++i) {
        m_Labels[i] = Named(new QLabel(this), kLabelIds[i]);
        m_Bars[i] = Named(new QProgressBar(this), kBarIds[i]);
        m_Bars[i]->setTextVisible(true);
        // The bar's format string doubles as the slot's status text, so Qt's default percentage is
        // cleared.
        m_Bars[i]->setFormat(QString());
        m_Bars[i]->setAlignment(Qt::AlignCenter);
        m_Starts[i] = Named(new QPushButton(this), kStartIds[i]);
        m_Starts[i]->setAutoDefault(false);
        grid->addWidget(m_Labels[i], i, 0);
        grid->addWidget(m_Bars[i], i, 1);
        grid->addWidget(m_Starts[i], i, 2);
        // Handlers count slots from 1, the arrays from 0. The lambda holds its own copy, so row 0
        // still calls OnStartRadio(1) after the loop has ended.
        const int slot = i + 1;
        connect(m_Starts[i], &QPushButton::clicked, this, [this, slot] { OnStartRadio(slot); });
    }
    layout->addLayout(grid);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pStartAll);
    buttons->addWidget(m_pClose);
    layout->addLayout(buttons);

    connect(m_pBrowse, &QPushButton::clicked, this, &CMulProgramDlg::OnBrowse);
    connect(m_pStartAll, &QPushButton::clicked, this, &CMulProgramDlg::OnStartAll);
    connect(m_pClose, &QPushButton::clicked, this, &CMulProgramDlg::reject);

    SetTexts();
    // The slots must be filled before UpdateRadioSlots turns their presence into labels and
    // enabled buttons.
    InitRadioSlots();
    UpdateRadioSlots();
    SetFontForChildren(this);
    g_pCurrentMulProgramDlg = this;
}

CMulProgramDlg::~CMulProgramDlg()
{
    // A dialog created later may have taken over the pointer; then it must stay.
    if (g_pCurrentMulProgramDlg == this)
        g_pCurrentMulProgramDlg = nullptr;
    // Destroying a joinable std::thread ends the program, and the workers still use the handles
    // and the image, so joining comes before everything else is released.
    for (std::thread& worker : m_Workers) {
        if (worker.joinable())
            worker.join();
    }
    // A handle is still open here when its OnSlotFinished was never delivered, since Qt drops
    // queued calls to a destroyed receiver.
    for (RADIO_SLOT_THREAD_DATA& record : m_Threads) {
        if (record.handle != kInvalidRadioHandle) {
            CurrentRadioTransport().Close(record.handle);
            record.handle = kInvalidRadioHandle;
        }
    }
}

void CMulProgramDlg::SetTexts()
{
    const QString download = LangQString(TextId::DlDownloadWord);
    setWindowTitle(LangQString(TextId::DlFirmwareTitle) + QStringLiteral(" ") + download);
    m_pBrowse->setText(LangQString(TextId::DlBrowse));
    m_pStartAll->setText(LangQString(TextId::BatchStartAll));
    m_pClose->setText(LangQString(TextId::BatchClose));
    for (QPushButton* start : m_Starts)
        start->setText(download);
}

QString CMulProgramDlg::SlotText(int slot) const
{
    return m_Bars[slot - 1]->format();
}

QString CMulProgramDlg::SlotLabel(int slot) const
{
    return m_Labels[slot - 1]->text();
}

void CMulProgramDlg::SetSlotText(int slot, const QString& text)
{
    m_Bars[slot - 1]->setFormat(text);
}

bool CMulProgramDlg::AnySlotRunning() const
{
    // State 1 lasts until OnSlotFinished has run, so a worker that has sent everything but is not
    // yet joined still counts.
    for (const RADIO_SLOT_DATA& slot : m_Slots) {
        if (slot.state == 1)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Slots and radios

void CMulProgramDlg::InitRadioSlots()
{
    const std::vector<std::string> paths = CurrentRadioDrives()->DeviceList();
    // With 3 radios, slots 1 to 3 are filled; with 12, the last two get none.
    const int n = std::min<int>(static_cast<int>(paths.size()), kSlotCount);
    for (int i = 0; i < kSlotCount; ++i) {
        m_Slots[i] = RADIO_SLOT_DATA{};
        if (i < n) {
            m_Slots[i].path = paths[i];
            m_Slots[i].present = 1;
        }
        m_Threads[i].slot = static_cast<std::uint8_t>(i + 1);
    }
    m_nUsedSlots = n;
    m_bImageLoaded = false;
}

void CMulProgramDlg::UpdateRadioSlots()
{
    for (int i = 0; i < kSlotCount; ++i) {
        const bool present = m_Slots[i].present != 0;
        m_Labels[i]->setText(present ? QStringLiteral("USB(OK)") : QStringLiteral("USB(XX)"));
        m_Labels[i]->setEnabled(present);
        // A finished slot (state 2) can be started again; only a running one is blocked.
        m_Starts[i]->setEnabled(present && m_Slots[i].state != 1);
        m_Bars[i]->setEnabled(present);
        if (!present)
            m_Bars[i]->setValue(m_Bars[i]->minimum());
    }
    UpdateCommonControls();
}

void CMulProgramDlg::UpdateCommonControls()
{
    bool anyPresent = false;
    for (const RADIO_SLOT_DATA& slot : m_Slots)
        anyPresent = anyPresent || slot.present != 0;
    // Start All stays available during transfers because StartSlot passes over slots that are
    // busy.
    m_pStartAll->setEnabled(anyPresent);
    const bool running = AnySlotRunning();
    m_pBrowse->setEnabled(!running);
    m_pClose->setEnabled(!running);
}

void CMulProgramDlg::OnRadioListChanged()
{
    RematchRadioSlots();
    UpdateRadioSlots();
}

void CMulProgramDlg::RematchRadioSlots()
{
    // The list is an immutable snapshot; the lock keeps the re-match whole
    // against the other holders of the radio lock.
    std::lock_guard lock(g_CommLock);
    const std::vector<std::string> paths = CurrentRadioDrives()->DeviceList();
    // Presence is rebuilt from nothing, while path and state stay. A slot whose radio vanished in
    // mid-transfer therefore remains busy until its worker reports.
    for (RADIO_SLOT_DATA& slot : m_Slots)
        slot.present = 0;
    for (const std::string& path : paths) {
        bool matched = false;
        for (RADIO_SLOT_DATA& slot : m_Slots) {
            if (!slot.path.empty() && slot.path == path) {
                slot.present = 1;
                matched = true;
            }
        }
        // Slots are handed out in order and not given back. With A and B known and a list of B and
        // C, A becomes absent, B keeps slot 2 and C takes slot 3; once all ten are used, a new
        // path is ignored.
        if (!matched && m_nUsedSlots < kSlotCount) {
            RADIO_SLOT_DATA& slot = m_Slots[m_nUsedSlots++];
            slot.path = path;
            slot.present = 1;
            slot.state = 0;
        }
    }
}

// ---------------------------------------------------------------------------
// The image

void CMulProgramDlg::OnBrowse()
{
    if (AnySlotRunning())
        return;
    FileChoice choice;
    choice.parent = this;
    choice.filter = FileFilterFromMfc(u"Bin Files(*.Bin)|*.Bin|");
    choice.defaultSuffix = QStringLiteral("bin");
    const QString path = UserPrompts().OpenFileName(choice);
    // Cancelling the file choice keeps the earlier image and path.
    if (path.isEmpty())
        return;
    // LoadFirmwareFile takes the path from this edit, so it has to be set first.
    m_pPathEdit->setText(path);
    // The old image goes before the new one is tried, so after a failed load nothing can be
    // started under the new file's name.
    m_Image.clear();
    m_bImageLoaded = false;
    m_bImageLoaded = LoadFirmwareFile();
}

bool CMulProgramDlg::LoadFirmwareFile()
{
    const std::u16string path = m_pPathEdit->text().toStdU16String();
    if (path.empty()) {
        AppMessageBox(LangQString(TextId::BatchNoImage));
        return false;
    }
    const int loaded = FirmwareFile::LoadImageFile(path, TextId::DownloadFileOpenFailed, m_Trailer, m_Image);
    if (loaded != 0) {
        // A file that cannot be read is a failure; one that holds no image
        // is refused.
        if (loaded == TextId::DownloadFileOpenFailed)
            ShowFailure(LangQString(loaded) + QString::fromStdU16String(path), this);
        else
            AppMessageBox(LangQString(loaded), PromptButtons::Ok, PromptIcon::Warning, this);
        return false;
    }
    // Reached only after a successful load; PrepareRadio later passes m_nVariant to StartFirmware
    // along with the trailer.
    FirmwareFile::ApplyVariantCharacter(m_Trailer.variant, m_nVariant);
    return true;
}

// ---------------------------------------------------------------------------
// Starting and programming

void CMulProgramDlg::OnStartAll()
{
    if (!m_bImageLoaded) {
        AppMessageBox(LangQString(TextId::BatchNoImage));
        return;
    }
    // Slots are prepared one after another here, while workers of the earlier ones may already be
    // sending; that overlap is what the gate is for.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        StartSlot(slot);
    UpdateRadioSlots();
}

void CMulProgramDlg::OnStartRadio(int slot)
{
    // This is a public slot, and the number becomes an array index after subtracting 1.
    if (slot < 1 || slot > kSlotCount)
        return;
    if (!m_bImageLoaded) {
        AppMessageBox(LangQString(TextId::BatchNoImage));
        return;
    }
    StartSlot(slot);
    UpdateRadioSlots();
}

void CMulProgramDlg::StartSlot(int slot)
{
    RADIO_SLOT_DATA& data = m_Slots[slot - 1];
    // A slot whose worker has not been joined yet counts as running too.
    if (!data.present || data.state == 1 || m_Workers[slot - 1].joinable())
        return;
    {
        // Workers test the flag under the same lock and stop at their next chunk callback. Closing
        // the gate does not wait for a chunk already being sent.
        std::lock_guard lock(m_GateLock);
        m_bGateClosed = true;
    }
    const bool prepared = PrepareRadio(slot);
    {
        // The gate opens again whether or not the preparation succeeded; otherwise the other
        // workers would wait forever.
        std::lock_guard lock(m_GateLock);
        m_bGateClosed = false;
    }
    m_GateCv.notify_all();
    if (!prepared)
        return;
    // The worker gets its own copy of the handle and need not read m_Threads, which belongs to the
    // user-interface thread. The joinable test above matters here too: assigning over a joinable
    // std::thread ends the program.
    const RadioHandle handle = m_Threads[slot - 1].handle;
    m_Workers[slot - 1] = std::thread([this, slot, handle] { ProgramRadio(slot, handle); });
}

bool CMulProgramDlg::PrepareRadio(int slot)
{
    RADIO_SLOT_DATA& data = m_Slots[slot - 1];
    RADIO_SLOT_THREAD_DATA& record = m_Threads[slot - 1];
    SetSlotText(slot, QString());
    // The slot's own radio must be in the drive list, not merely some radio.
    if (!data.present || data.path.empty()) {
        SetSlotText(slot, LangQString(TextId::RwNoRadio));
        return false;
    }
    const RadioHandle handle = CurrentRadioTransport().Open(data.path);
    if (handle == kInvalidRadioHandle) {
        SetSlotText(slot, LangQString(TextId::RwNoRadio));
        return false;
    }
    record.slot = static_cast<std::uint8_t>(slot);
    record.handle = handle;
    // From here the slot counts as running. A failed start below sets state 2 itself; after a
    // success, OnSlotFinished does it.
    data.state = 1;
    const int start = StartFirmware(handle, m_Trailer, m_Image.size(), m_nVariant, FamilyRules::Batch);
    if (start != 0) {
        data.state = 2;
        SetSlotText(slot, LangQString(start));
        // No worker will exist to bring about OnSlotFinished, so the handle is closed here.
        CurrentRadioTransport().Close(handle);
        record.handle = kInvalidRadioHandle;
        return false;
    }
    return true;
}

// Runs on the slot's worker, so each widget change is posted to the dialog's thread instead of
// being made directly.
void CMulProgramDlg::ProgramRadio(int slot, RadioHandle handle)
{
    QProgressBar* bar = m_Bars[slot - 1];
    const int count = ChunkCount(m_Image.size());
    QMetaObject::invokeMethod(
        this,
        [bar, count] {
            // A range of 0 to 0 would make Qt show a busy indicator, hence at least 1.
            bar->setRange(0, std::max(count, 1));
            bar->setValue(0);
        },
        Qt::QueuedConnection);

    bool finishingShown = false;
    const ChunkCallback onChunk = [this, bar, slot, count, &finishingShown](int counter, int) {
        {
            std::unique_lock lock(m_GateLock);
            // Returns at once while the gate is open; the predicate also covers spurious wake-ups.
            m_GateCv.wait(lock, [this] { return !m_bGateClosed; });
        }
        // With 100 chunks, counter 95 still moves the bar; 96 is above the share and posts the
        // finishing text, once per transfer.
        if (count > 0 && static_cast<double>(counter) / count <= kFinishingShare) {
            QMetaObject::invokeMethod(this, [bar, counter] { bar->setValue(counter); }, Qt::QueuedConnection);
        } else if (!finishingShown) {
            finishingShown = true;
            QMetaObject::invokeMethod(
                this, [this, slot] { SetSlotText(slot, LangQString(TextId::BatchAlmostDone)); }, Qt::QueuedConnection);
        }
    };
    bool ok = false;
    if (SendBlocks(handle, m_Image, onChunk)) {
        const END_STATUS_DATA end = ReadEndStatuses(handle, EndWaitsFor(DownloadKind::BatchFirmware));
        // The first matching status fills the bar, but success is decided by end.Ok() alone.
        if (end.firstMatched)
            QMetaObject::invokeMethod(this, [bar, count] { bar->setValue(count); }, Qt::QueuedConnection);
        ok = end.Ok();
    }
    // Posted last: Qt delivers one thread's queued calls to the same object in order, so the final
    // text replaces the finishing text.
    QMetaObject::invokeMethod(this, [this, slot, ok] { OnSlotFinished(slot, ok); }, Qt::QueuedConnection);
}

void CMulProgramDlg::OnSlotFinished(int slot, bool ok)
{
    std::thread& worker = m_Workers[slot - 1];
    // The wait is short, as posting this call was the worker's last step. Joining also makes the
    // slot startable again, and the handle may be closed only after it.
    if (worker.joinable())
        worker.join();
    RADIO_SLOT_THREAD_DATA& record = m_Threads[slot - 1];
    CurrentRadioTransport().Close(record.handle);
    record.handle = kInvalidRadioHandle;
    SetSlotText(slot, LangQString(ok ? TextId::BatchSlotDone : TextId::BatchSlotFailed));
    // Must precede UpdateRadioSlots, which re-enables the start button and, after the last
    // transfer, Browse and Close.
    m_Slots[slot - 1].state = 2;
    UpdateRadioSlots();
}

// ---------------------------------------------------------------------------
// Closing

void CMulProgramDlg::closeEvent(QCloseEvent* event)
{
    if (AnySlotRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CMulProgramDlg::reject()
{
    if (AnySlotRunning())
        return;
    QDialog::reject();
}
