/*
 * Drives the page for the user-defined alerts, where one set of controls shows the alert held in
 * m_Current. Choosing a tab stores the alert being left through StoreAlert and then shows the new
 * one through ShowAlert, so m_Current has to change between those two steps. Cell edits stay in
 * the grid until StoreAlert collects the grid, repeat box and interval into a MELODY and writes it
 * to g_pMachineData. Playback reads its steps from the grid, not from the record, so an edited
 * melody sounds before it is stored. OnInitialUpdate has to run before the controls, editors and
 * playback exist.
 */
#include "pages/menus/UserDefinedAlertFrm.h"
#include "common/TextIdsShared.h"

#include "common/controls/GridHelpers.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMenus.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "model/ModelChanges.h"
#include "model/MachineData.h"
#include "model/SignallingRefs.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"
#include "pages/base/GridCellEditors.h"
#include "pages/menus/AlertPlayback.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

namespace {

using R = ALERT_TONE_DATA;
using F = CUserDefinedAlertFrm;

constexpr int kColTwips[3] = {800, 1600, 1600};
constexpr int kRowTwips = 320;
// The largest value the cell rules let stand, 2500, has four digits.
constexpr int kCellChars = 4;

QString Endless()
{
    return Lang(TextId::UserAlertEndless);
}

// Zero is the stored form of the endless entry, so it is shown as that text and not as "0".
// RepeatFromText is the way back.
QString RepeatText(int repeat)
{
    return repeat == 0 ? Endless() : QString::number(repeat);
}

// Reads from the grid text, so the result is in Hz or ms as shown. A blank cell, as in an alert
// out of use, counts as 0.
int Cell(const CMSHFlexGrid* grid, int row, int col)
{
    return UserAlert::CellNumber(grid->TextMatrix(row, col).toStdU16String());
}

} // namespace

CUserDefinedAlertFrm::CUserDefinedAlertFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CUserDefinedAlertFrm"));
}

CUserDefinedAlertFrm::~CUserDefinedAlertFrm()
{
    // The playback goes first, without its end handler reaching the page.
    m_playback.reset();
    // The commit handler captures this page, so it is removed before the members go. The editors
    // are null if OnInitialUpdate never ran.
    if (m_editors)
        m_editors->SetCommitHandler({});
}

void CUserDefinedAlertFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::UserAlertCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_AlertTones);
    m_playback = std::make_unique<CAlertPlayback>();
    // The reader looks at m_grid when it is called, not now, so it can be set before BuildControls
    // creates the grid. Column 1 gives the frequency and column 2 the length.
    m_playback->SetRowReader([this](int row) {
        return CAlertPlayback::STEP{Cell(m_grid, row, 1), Cell(m_grid, row, 2)};
    });
    m_playback->SetEndHandler([this] { OnPlaybackEnded(); });
    // The controls come first: LayoutGrid needs m_grid and ShowIcon needs m_pIcon. Without machine
    // data the page stops after these steps and has no tabs.
    BuildControls();
    LayoutGrid();
    ShowIcon(kIconPlaying);
    if (g_pMachineData == nullptr)
        return;
    for (int k = 0; k < UserAlert::kAlerts; ++k)
        m_tabs->InsertTab(k, Form::Lang(TextId::TabDef).arg(k + 1), UserAlert::InUse(g_pMachineData->m_AlertTones, k));
    // Selecting tab 0 need not signal a change, so ShowAlert(0) is called directly to fill the
    // controls.
    m_tabs->setCurrentIndex(0);
    ShowAlert(0);
    SetTabGrid(m_grid);
}

void CUserDefinedAlertFrm::BuildControls()
{
    m_tabs = new CSubTabCtrl(this);
    m_tabs->setObjectName(QString::number(kIdTabs));
    // Runs while m_Current still names the alert being left, so its controls are stored under the
    // right index. SelChanged then moves m_Current on through ShowAlert.
    connect(m_tabs, &CSubTabCtrl::SelChanging, this, [this](CSubTabCtrl*, int, int*) {
        if (g_pMachineData != nullptr)
            StoreAlert(m_Current);
    });
    connect(m_tabs, &CSubTabCtrl::SelChanged, this, [this](CSubTabCtrl*, int) {
        if (g_pMachineData != nullptr && m_tabs->currentIndex() >= 0)
            ShowAlert(m_tabs->currentIndex());
    });

    m_pInUse = new QCheckBox(Lang(TextId::PagerInUse), this);
    m_pInUse->setObjectName(QString::number(kIdInUse));
    // Uses clicked, which Qt sends for the user's action but not for setChecked. ShowAlert and the
    // refusal in OnInUseClicked can therefore set the box without starting a switch.
    connect(m_pInUse, &QCheckBox::clicked, this, [this](bool checked) { OnInUseClicked(checked); });

    // The repeat count: a list spin of the endless entry and "1" .. "255".
    auto* fields = new QWidget(this);
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->setContentsMargins(0, 0, 0, 0);
    m_pRepeatLabel = new QLabel(Lang(TextId::UserAlertRepeat), fields);
    m_pRepeatLabel->setObjectName(QString::number(kIdRepeatLabel));
    auto* repeatBox = new QWidget(fields);
    auto* h = new QHBoxLayout(repeatBox);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_pRepeat = new QLineEdit(repeatBox);
    m_pRepeat->setObjectName(QString::number(kIdRepeat));
    // No length limit: the endless entry's text is longer than the three
    // digits a count takes; a longer number is refused when the box is left.
    m_pRepeat->setFixedWidth(m_pRepeat->fontMetrics().horizontalAdvance(Endless() + QStringLiteral("00")) + 8);
    m_pRepeatSpin = new CSubSpin(repeatBox);
    m_pRepeatSpin->setObjectName(QString::number(kIdRepeatSpin));
    m_pRepeatSpin->SetRange(0, 0, 0);
    // The endless entry goes in first, so the position of an entry in the list equals its count:
    // position 0 is endless, position 5 is "5".
    m_pRepeatSpin->AddListValue(Endless().toStdU16String());
    for (int i = 1; i <= UserAlert::kMaxCount; ++i)
        m_pRepeatSpin->AddListValue(QString::number(i).toStdU16String());
    m_pRepeatSpin->SetBuddy(m_pRepeat);
    h->addWidget(m_pRepeat);
    h->addWidget(m_pRepeatSpin);
    fieldGrid->addWidget(m_pRepeatLabel, 0, 0);
    fieldGrid->addWidget(repeatBox, 0, 1, Qt::AlignLeft);
    // Leaving the box reports a refused count. StoreAlert makes the same check without a message.
    connect(m_pRepeat, &QLineEdit::editingFinished, this, [this] { CheckRepeat(true); });

    // The interval of the shown alert, as a form row over the alert block.
    std::vector<FORM_FIELD_DATA> rows;
    // One form row serves all the alerts, because both accessors use m_Current at the time they
    // are called. It must be set before the form loads or stores. The range ends at 255, so the
    // cast to one byte loses nothing.
    FORM_FIELD_DATA interval =
        FormRow(FormKind::Spin, kIdInterval, TextId::UserAlertInterval,
                FormGetSet<R>([this](const R& r) { return static_cast<std::int64_t>(r.tone_steps[UserAlert::kIntervalRow][m_Current]); },
                              [this](R& r, std::int64_t v) {
                                  r.tone_steps[UserAlert::kIntervalRow][m_Current] = static_cast<std::uint8_t>(v);
                              }))
            .SpinId(kIdIntervalSpin).Label(kIdIntervalLabel).MaxLength(3).At(1, 0)
            .Range({.minimum = 0, .maximum = UserAlert::kMaxCount, .step = 1});
    interval.messageId = TextId::UserAlertIntervalRange;
    rows.push_back(std::move(interval));
    m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));
    m_pForm->Build(fields, fieldGrid);

    m_grid = new CMSHFlexGrid(this);
    m_grid->setObjectName(QString::number(kIdGrid));
    m_editors = std::make_unique<CGridCellEditors>(m_grid, this);
    m_editors->TextEditor()->setObjectName(QString::number(kIdCellEdit));
    // The editor hands its text to CommitCell, which decides what the cell, and sometimes the rows
    // below it, will hold.
    m_editors->SetCommitHandler([this](const CGridCellEditors::Commit& c) { return CommitCell(c.row, c.col, c.text); });
    connect(m_grid, &CMSHFlexGrid::Click, this, [this](int row, int col) { OnGridClick(row, col); });
    // A request to edit takes the same path as a click, so the zero-length rule in OnGridClick
    // holds for both.
    connect(m_grid, &CMSHFlexGrid::CellEditRequested, this, [this](int row, int col) { OnGridClick(row, col); });

    m_pPlay = new QPushButton(Lang(TextId::UserAlertPlay), this);
    m_pPlay->setObjectName(QString::number(kIdPlay));
    m_pStop = new QPushButton(Lang(TextId::UserAlertStop), this);
    m_pStop->setObjectName(QString::number(kIdStop));
    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(kIdIcon));
    m_pIcon->setFixedSize(32, 32);
    connect(m_pPlay, &QPushButton::clicked, this, [this] { OnPlay(); });
    connect(m_pStop, &QPushButton::clicked, this, [this] { OnStop(); });

    QHBoxLayout* buttons = PageButtonRow::Make(this, {kIdOk, kIdCancel, kIdHelp});

    auto* playRow = new QHBoxLayout;
    playRow->addWidget(m_pPlay);
    playRow->addWidget(m_pStop);
    playRow->addWidget(m_pIcon);
    playRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pInUse);
    layout->addWidget(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(playRow);
    layout->addLayout(buttons);
}

void CUserDefinedAlertFrm::LayoutGrid()
{
    // One row more than there are steps, for the heading. Grid row r is therefore step r, and its
    // index in the melody arrays is r - 1.
    m_grid->SetRows(UserAlert::kSteps + 1);
    m_grid->SetCols(3);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(1);
    GridCenterColumns(m_grid, kColTwips, 3);
    for (int r = 0; r <= UserAlert::kSteps; ++r)
        m_grid->SetRowHeight(r, kRowTwips);
    m_grid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_grid->SetTextMatrix(0, 1, Lang(TextId::UserAlertFrequency));
    m_grid->SetTextMatrix(0, 2, Lang(TextId::UserAlertLength));
    for (int r = 1; r <= UserAlert::kSteps; ++r)
        m_grid->SetTextMatrix(r, 0, QString::number(r));
}

// Works on the tab of m_Current, so that must be set first. Switching off also blanks the fields,
// so no values of the previously shown alert stay visible. Switching on fills nothing in: the
// caller follows with ShowMelody.
void CUserDefinedAlertFrm::EnableAlertControls(bool inUse)
{
    m_pRepeat->setEnabled(inUse);
    m_pRepeatSpin->setEnabled(inUse);
    m_pRepeatLabel->setEnabled(inUse);
    m_pForm->SetRowEnabled(kIdInterval, inUse);
    m_grid->setEnabled(inUse);
    m_pPlay->setEnabled(inUse);
    m_pStop->setEnabled(inUse);
    m_tabs->EnableTab(m_Current, inUse);
    if (!inUse) {
        m_editors->HideAll();
        m_pRepeat->clear();
        m_pForm->ClearTexts();
        for (int r = 1; r <= UserAlert::kSteps; ++r) {
            m_grid->SetTextMatrix(r, 1, QString());
            m_grid->SetTextMatrix(r, 2, QString());
        }
        // The box is blank now, so there is no accepted count left to fall back on.
        m_RepeatAccepted.clear();
    }
}

// Fills the controls from a melody without touching the stored data. The repeat text goes to the
// spin and its edit box alike, and is remembered as the one CheckRepeat restores.
void CUserDefinedAlertFrm::ShowMelody(const UserAlert::MELODY& melody)
{
    m_pRepeatSpin->SetText(RepeatText(melody.repeat).toStdU16String());
    m_pRepeat->setText(RepeatText(melody.repeat));
    m_RepeatAccepted = m_pRepeat->text();
    // The form loads from an alert record, not from a MELODY, so the melody is written into an
    // empty scratch record first. An interval of 3 lands in the interval row at column m_Current,
    // where the form's getter finds it.
    R shown{};
    UserAlert::WriteMelody(shown, m_Current, melody);
    m_pForm->Load(shown);
    for (int r = 1; r <= UserAlert::kSteps; ++r) {
        const auto s = static_cast<std::size_t>(r - 1);
        m_grid->SetTextMatrix(r, 1, QString::number(melody.frequencyHz[s]));
        m_grid->SetTextMatrix(r, 2, QString::number(melody.lengthMs[s]));
    }
    m_grid->SetRow(1);
    m_grid->SetCol(1);
}

// Needs machine data; its callers check for it. An alert out of use ends up with blank, disabled
// controls.
void CUserDefinedAlertFrm::ShowAlert(int k)
{
    m_editors->HideAll();
    // Set before anything below, since the tab, the form row and the scratch record in ShowMelody
    // all go by it.
    m_Current = k;
    const R& data = g_pMachineData->m_AlertTones;
    const bool inUse = UserAlert::InUse(data, k);
    m_pInUse->setChecked(inUse);
    EnableAlertControls(inUse);
    if (inUse) {
        // EnableAlertControls has just enabled Play for an alert in use; it is held back while a
        // playback is still running.
        m_pPlay->setEnabled(m_playback->IsIdle());
        ShowMelody(UserAlert::DefaultMelody());
        ShowMelody(UserAlert::ReadMelody(data, k));
    }
}

// Brings the repeat box to an accepted text. A count of 300 is refused and the last accepted text
// returns; "0" or a text that is no number becomes the endless entry. An alert out of use passes
// unchecked, because its box is blank on purpose.
bool CUserDefinedAlertFrm::CheckRepeat(bool showMessage)
{
    if (!m_pInUse->isChecked())
        return true;
    const std::optional<int> repeat =
        UserAlert::RepeatFromText(m_pRepeat->text().toStdU16String(), Endless().toStdU16String());
    if (!repeat) {
        m_pRepeat->setText(m_RepeatAccepted);
        if (showMessage)
            ShowMessage(Lang(TextId::UserAlertRepeatRange));
        return false;
    }
    m_pRepeatSpin->SetText(RepeatText(*repeat).toStdU16String());
    m_pRepeat->setText(RepeatText(*repeat));
    m_RepeatAccepted = m_pRepeat->text();
    return true;
}

// Moves what the controls show into the record of alert k. The form's accessors work on m_Current,
// so k has to be the alert now shown.
void CUserDefinedAlertFrm::StoreAlert(int k)
{
    if (g_pMachineData == nullptr || m_grid == nullptr)
        return;
    // Puts a cell still being typed into the grid before the grid is read below; otherwise that
    // last entry would be missing from the melody.
    m_editors->CommitOpen();
    if (!m_playback->IsIdle())
        m_playback->StopNow();
    R& data = g_pMachineData->m_AlertTones;
    if (!m_pInUse->isChecked()) {
        // An alert already out of use keeps its bytes as they are.
        if (UserAlert::InUse(data, k))
            UserAlert::TakeOutOfUse(data, k);
        return;
    }
    // After this the box holds an accepted text again, so the count read from it below is in
    // range.
    CheckRepeat(false);
    m_pForm->CheckNumber(kIdInterval);
    UserAlert::MELODY melody;
    melody.repeat = UserAlert::RepeatFromText(m_pRepeat->text().toStdU16String(), Endless().toStdU16String()).value_or(0);
    // The form stores into a copy of the record. If it writes nothing, the copy still carries the
    // interval already stored for this alert.
    R interval = data;
    m_pForm->Store(interval);
    melody.interval = interval.tone_steps[UserAlert::kIntervalRow][k];
    for (int r = 1; r <= UserAlert::kSteps; ++r) {
        const auto s = static_cast<std::size_t>(r - 1);
        melody.frequencyHz[s] = Cell(m_grid, r, 1);
        melody.lengthMs[s] = Cell(m_grid, r, 2);
    }
    // Converts back to the stored units: 2100 Hz becomes 210 and 100 ms becomes 10. The cell rules
    // stop at 2500, which gives 250 and fits in a byte.
    UserAlert::WriteMelody(data, k, melody);
}

void CUserDefinedAlertFrm::OnInUseClicked(bool checked)
{
    if (g_pMachineData == nullptr)
        return;
    R& data = g_pMachineData->m_AlertTones;
    // Counts the alerts in use besides this one, from the record, which still has the state before
    // the click. With only this alert in use the count is 1 - 1 = 0, and switching it off is
    // refused.
    const int others = UserAlert::InUseCount(data) - (UserAlert::InUse(data, m_Current) ? 1 : 0);
    if (!checked && others == 0) {
        // The box has already changed when the click arrives, so it is set back.
        m_pInUse->setChecked(true);
        ShowMessage(Lang(TextId::PhoneLastInUse));
        return;
    }
    if (!m_playback->IsIdle())
        m_playback->StopNow();
    EnableAlertControls(checked);
    if (checked) {
        ShowMelody(UserAlert::DefaultMelody());
        // The default melody switched on is stored whole.
        m_pForm->MarkRowChanged(kIdInterval);
        m_pPlay->setEnabled(true);
    }
    // StoreAlert goes by the box, so this one call either writes the default melody or takes the
    // alert out of use. The notice follows it, so that listeners find the new state. Alerts are
    // numbered from 1 there, hence the + 1.
    StoreAlert(m_Current);
    NotifyModelChanges(SignallingRefs::UserAlertSwitched(*g_pMachineData, m_Current + 1), this);
}

void CUserDefinedAlertFrm::OnGridClick(int row, int col)
{
    if (!m_grid->isEnabled())
        return;
    // A click on the heading, the step numbers or outside the steps closes the editor and opens
    // none.
    if (row <= 0 || col <= 0 || row > UserAlert::kSteps || col > 2) {
        m_editors->HideAll();
        return;
    }
    // Must come before the lengths are read: committing a length of 0 clears the rows below it and
    // so changes which row may be edited next.
    if (!m_editors->CommitOpen())
        return;
    std::array<std::u16string, UserAlert::kSteps> lengths;
    for (int r = 1; r <= UserAlert::kSteps; ++r)
        lengths[static_cast<std::size_t>(r - 1)] = m_grid->TextMatrix(r, 2).toStdU16String();
    // Keeps the melody free of gaps. With the default melody, rows 6 to 14 have length 0, so a
    // click on row 10 opens the length of row 6, whichever column was clicked.
    const auto [editRow, zeroLength] = UserAlert::EditedRow(lengths, row);
    if (zeroLength)
        col = 2;
    m_grid->SetRow(editRow);
    m_grid->SetCol(col);
    m_editors->OpenText(editRow, col, u"0123456789", kCellChars);
}

// Adjusts the typed text instead of refusing it, so it returns true on every path. A frequency of
// 443 becomes 440 and one of 399 becomes 0, a pause.
bool CUserDefinedAlertFrm::CommitCell(int row, int col, const QString& text)
{
    const std::u16string typed = text.toStdU16String();
    if (col == 1) {
        m_grid->SetTextMatrix(row, 1, QString::fromStdU16String(UserAlert::FrequencyCellText(typed)));
        return true;
    }
    // Rounding comes before the test for 0, so a typed length of 7 also ends the melody here.
    const QString length = QString::fromStdU16String(UserAlert::LengthCellText(typed));
    if (length == QStringLiteral("0")) {
        // A step of length 0 ends the melody: it and every step after it are 0.
        for (int r = row; r <= UserAlert::kSteps; ++r) {
            m_grid->SetTextMatrix(r, 1, length);
            m_grid->SetTextMatrix(r, 2, length);
        }
    } else {
        m_grid->SetTextMatrix(row, col, length);
    }
    return true;
}

void CUserDefinedAlertFrm::OnPlay()
{
    if (!m_playback->IsIdle() || !m_pInUse->isChecked())
        return;
    // The row reader takes its steps from the grid, so an open cell has to reach it before the
    // start.
    m_editors->CommitOpen();
    const int repeat =
        UserAlert::RepeatFromText(m_pRepeat->text().toStdU16String(), Endless().toStdU16String()).value_or(0);
    // Read from the edit box, since the interval shown may not be stored yet.
    const int interval = UserAlert::CellNumber(Form::Ctl<QLineEdit>(this, kIdInterval)->text().toStdU16String());
    ShowIcon(kIconPlaying);
    setCursor(Qt::ForbiddenCursor);
    m_pPlay->setEnabled(false);
    // Started last: the icon, cursor and Play button are already set, so OnPlaybackEnded can undo
    // them whenever the end comes.
    m_playback->Start(repeat, interval);
}

void CUserDefinedAlertFrm::OnStop()
{
    ShowIcon(kIconIdle);
    // With nothing playing, Stop just sets the idle icon. Otherwise Play is enabled at once, and
    // OnPlay ignores a click as long as the playback is not idle.
    if (m_playback->CurrentState() == CAlertPlayback::State::Playing) {
        m_pPlay->setEnabled(m_pInUse->isChecked());
        m_playback->RequestStop();
    }
}

// Undoes what OnPlay set. Play comes back only if the alert is still in use.
void CUserDefinedAlertFrm::OnPlaybackEnded()
{
    m_pPlay->setEnabled(m_pInUse->isChecked());
    ShowIcon(kIconIdle);
    unsetCursor();
}

void CUserDefinedAlertFrm::ShowIcon(int icon)
{
    // Kept apart from the picture, so ShownIcon gives the right state even if the image file
    // cannot be loaded.
    m_Icon = icon;
    const std::u16string file = icon == kIconPlaying ? u"pic/alert_playing.svg" : u"pic/alert_idle.svg";
    const QPixmap picture(QString::fromStdU16String(AppFilePath(file)));
    if (picture.isNull())
        m_pIcon->clear();
    else
        m_pIcon->setPixmap(picture.scaled(m_pIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pIcon->setProperty("iconResource", icon);
}

void CUserDefinedAlertFrm::RefillDecodePages()
{
    NotifyModelChanges({ModelTable::UserAlertTones}, this);
}

void CUserDefinedAlertFrm::CommitPendingEdit()
{
    // The cell editor belongs to this page, so its text is committed here before the base class
    // does its part. It is null until OnInitialUpdate has run.
    if (m_editors)
        m_editors->CommitOpen();
    CPageBase::CommitPendingEdit();
}

void CUserDefinedAlertFrm::StoreControls()
{
    if (g_pMachineData == nullptr || m_grid == nullptr)
        return;
    // Storing the shown alert is enough, as the others were stored when their tabs were left.
    StoreAlert(m_Current);
    RefillDecodePages();
}
