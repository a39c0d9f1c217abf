/*
 * Runs a service dialog that drives a radio in test mode over m_link, where nearly each user
 * action becomes one Transact exchange and the screen follows once it succeeds. The normal page
 * picks channel, mode, pattern and selectors and keys the transmitter. The alignment page picks a
 * parameter, reads it, and writes back edits after a short delay. Timers on the dialog's thread
 * poll BER, RSSI and parameter values, while one long read runs on a worker thread. Start must
 * succeed before the dialog is executed, and a joinable worker blocks each way of closing it.
 */
#include "tuning/TestModeDlg.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/DialogFit.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "common/controls/UiHelpers.h"
#include "common/ByteOrder.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "radiolink/RadioComm.h"
#include "shell/MainFrame.h"
#include "tuning/BerRecorder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

using Form::Lang;
using namespace TestModeRules;

namespace {

// Icons of the icon buttons: idle, active (keyed, polling, reading).
constexpr int kIconIdle = 1409;
// SetIcon also stores this number in the button's iconId property, so the value is more than a key
// for IconFile.
constexpr int kIconActive = 1419;

// Any id other than kIconActive gives the idle picture, so an unknown number never yields an empty
// path.
const char16_t* IconFile(int iconId)
{
    return iconId == kIconActive ? u"pic/test_active.ico" : u"pic/test_idle.ico";
}

// Six decimals resolve a frequency in MHz to 1 Hz: 458.0 becomes 458.000000, the same form as the
// fixed texts in OnSelectParameter.
QString MhzText(double mhz)
{
    return QString::asprintf("%.6f", mhz);
}

// The controls of the BER group: five labels, five value fields, Begin, End.
constexpr std::initializer_list<int> kBerGroup = {
    CTestModeDlg::kIdValueLabel, CTestModeDlg::kIdValue,     CTestModeDlg::kIdMeanLabel,
    CTestModeDlg::kIdMean,       CTestModeDlg::kIdRatioLabel, CTestModeDlg::kIdRatio,
    CTestModeDlg::kIdFailLabel,  CTestModeDlg::kIdFails,     CTestModeDlg::kIdCountLabel,
    CTestModeDlg::kIdCount,      CTestModeDlg::kIdBegin,     CTestModeDlg::kIdEnd};

// Hidden as a block in alignment mode. kIdAutoPtt is deliberately absent: it stays visible on both
// pages, and ShowPageForMode only enables or disables it.
constexpr std::initializer_list<int> kNormalPage = {
    CTestModeDlg::kIdExit,           CTestModeDlg::kIdChannelLabel,   CTestModeDlg::kIdChannel,
    CTestModeDlg::kIdPatternLabel,   CTestModeDlg::kIdPattern,        CTestModeDlg::kIdSelector1Label,
    CTestModeDlg::kIdSelector1,      CTestModeDlg::kIdSelector2Label, CTestModeDlg::kIdSelector2,
    CTestModeDlg::kIdSelector3Label, CTestModeDlg::kIdSelector3,      CTestModeDlg::kIdModeLabel,
    CTestModeDlg::kIdMode,           CTestModeDlg::kIdRxLabel,        CTestModeDlg::kIdTxLabel,
    CTestModeDlg::kIdRxText,         CTestModeDlg::kIdTxText,         CTestModeDlg::kIdPtt};

// Shown and hidden as a block by ShowValueGroup. kIdAlignPtt is in the list, so whoever shows the
// block has to hide that button again afterwards.
constexpr std::initializer_list<int> kValuePage = {
    CTestModeDlg::kIdTabs,        CTestModeDlg::kIdAlignPtt,       CTestModeDlg::kIdLongRead,
    CTestModeDlg::kIdOk,          CTestModeDlg::kIdCancel,         CTestModeDlg::kIdPoll,
    CTestModeDlg::kIdMinLabel,    CTestModeDlg::kIdMaxLabel,       CTestModeDlg::kIdSlider,
    CTestModeDlg::kIdLevel,       CTestModeDlg::kIdValueEdit,      CTestModeDlg::kIdValueSpin,
    CTestModeDlg::kIdFreqRxLabel, CTestModeDlg::kIdFreqTxLabel,    CTestModeDlg::kIdFreqRx,
    CTestModeDlg::kIdFreqTx,      CTestModeDlg::kIdReadValueLabel, CTestModeDlg::kIdReadValue};

// Kept apart from kValuePage because only parameters whose info has the scaling flag show these
// controls.
constexpr std::initializer_list<int> kScalingGroup = {CTestModeDlg::kIdScaleFromLabel, CTestModeDlg::kIdScaleToLabel,
                                                      CTestModeDlg::kIdScaleFrom, CTestModeDlg::kIdScaleTo,
                                                      CTestModeDlg::kIdScale};

// Shown only for parameter id 20, which displays the frequencies of the first and the eighth test
// channel side by side.
constexpr std::initializer_list<int> kChannel8Texts = {CTestModeDlg::kIdCh8RxLabel, CTestModeDlg::kIdCh8Rx,
                                                       CTestModeDlg::kIdCh8TxLabel, CTestModeDlg::kIdCh8Tx};

} // namespace

// Builds all widgets, connects them, prepares the timers and hides what depends on a mode. It
// sends nothing to the radio; that begins in Start, which also fills most of the texts and lists.
CTestModeDlg::CTestModeDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CTestModeDlg"));
    setWindowTitle(Lang(TextId::TestModeCaption));

    // The decimal id becomes the object name, and Control finds a widget again by that name. Two
    // widgets with the same id would therefore make the lookup ambiguous.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto label = [&](int id) { return static_cast<QLabel*>(named(new QLabel(this), id)); };
    auto button = [&](int id) {
        auto* b = new QPushButton(this);
        // A focused auto-default button is clicked by Enter. With this off, Enter reaches
        // keyPressEvent, which gives it its own meaning.
        b->setAutoDefault(false);
        named(b, id);
        return b;
    };
    auto combo = [&](int id) { return static_cast<QComboBox*>(named(new QComboBox(this), id)); };

    // Normal page.
    m_pChannel = combo(kIdChannel);
    m_pMode = combo(kIdMode);
    m_pPattern = combo(kIdPattern);
    m_pSelector1 = combo(kIdSelector1);
    m_pSelector2 = combo(kIdSelector2);
    m_pSelector3 = combo(kIdSelector3);
    auto* normal = new QGridLayout;
    const std::pair<int, QComboBox*> rows[] = {{kIdChannelLabel, m_pChannel},     {kIdModeLabel, m_pMode},
                                               {kIdPatternLabel, m_pPattern},     {kIdSelector1Label, m_pSelector1},
                                               {kIdSelector2Label, m_pSelector2}, {kIdSelector3Label, m_pSelector3}};
    // The row counter carries on past the loop, so a new entry in rows moves the frequency and PTT
    // lines down by itself.
    int row = 0;
    for (const auto& [labelId, box] : rows) {
        normal->addWidget(label(labelId), row, 0);
        normal->addWidget(box, row, 1);
        ++row;
    }
    normal->addWidget(label(kIdRxLabel), row, 0);
    normal->addWidget(label(kIdRxText), row++, 1);
    normal->addWidget(label(kIdTxLabel), row, 0);
    normal->addWidget(label(kIdTxText), row++, 1);
    QPushButton* ptt = button(kIdPtt);
    ptt->setText(QStringLiteral("PTT"));
    m_pAutoPtt = static_cast<QCheckBox*>(named(new QCheckBox(this), kIdAutoPtt));
    normal->addWidget(ptt, row, 0);
    normal->addWidget(m_pAutoPtt, row++, 1);

    // BER and RSSI readout.
    auto* ber = new QGridLayout;
    const std::pair<int, int> berRows[] = {{kIdValueLabel, kIdValue}, {kIdMeanLabel, kIdMean},
                                           {kIdRatioLabel, kIdRatio}, {kIdFailLabel, kIdFails},
                                           {kIdCountLabel, kIdCount}};
    row = 0;
    for (const auto& [labelId, valueId] : berRows) {
        ber->addWidget(label(labelId), row, 0);
        ber->addWidget(label(valueId), row++, 1);
    }
    QPushButton* begin = button(kIdBegin);
    begin->setText(Lang(TextId::TestModeBegin));
    QPushButton* end = button(kIdEnd);
    end->setText(Lang(TextId::TestModeEnd));
    ber->addWidget(begin, row, 0);
    ber->addWidget(end, row, 1);

    // Alignment page: the parameter list and the value page.
    m_pParameters = static_cast<QListWidget*>(named(new QListWidget(this), kIdParameters));
    QPushButton* choose = button(kIdChoose);
    m_pTabs = static_cast<CSubTabCtrl*>(named(new CSubTabCtrl(this), kIdTabs));
    m_pValueEdit = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdValueEdit));
    m_pValueSpin = static_cast<CSubSpin*>(named(new CSubSpin(this), kIdValueSpin));
    m_pValueSpin->SetKeyEdit(m_pValueEdit);
    m_pSlider = static_cast<QSlider*>(named(new QSlider(Qt::Horizontal, this), kIdSlider));
    m_pLevel = static_cast<QProgressBar*>(named(new QProgressBar(this), kIdLevel));
    m_pLevel->setTextVisible(false);
    m_pScaleFrom = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdScaleFrom));
    m_pScaleTo = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdScaleTo));
    auto* value = new QGridLayout;
    value->addWidget(m_pTabs, 0, 0, 1, 4);
    value->addWidget(label(kIdReadValueLabel), 1, 0);
    value->addWidget(label(kIdReadValue), 1, 1);
    value->addWidget(m_pValueEdit, 2, 0, 1, 2);
    value->addWidget(m_pValueSpin, 2, 2);
    value->addWidget(label(kIdMinLabel), 3, 0);
    value->addWidget(m_pSlider, 3, 1, 1, 2);
    value->addWidget(label(kIdMaxLabel), 3, 3);
    value->addWidget(m_pLevel, 4, 0, 1, 4);
    value->addWidget(label(kIdFreqRxLabel), 5, 0);
    value->addWidget(label(kIdFreqRx), 5, 1);
    value->addWidget(label(kIdFreqTxLabel), 5, 2);
    value->addWidget(label(kIdFreqTx), 5, 3);
    value->addWidget(label(kIdCh8RxLabel), 6, 0);
    value->addWidget(label(kIdCh8Rx), 6, 1);
    value->addWidget(label(kIdCh8TxLabel), 6, 2);
    value->addWidget(label(kIdCh8Tx), 6, 3);
    value->addWidget(label(kIdScaleFromLabel), 7, 0);
    value->addWidget(m_pScaleFrom, 7, 1);
    value->addWidget(label(kIdScaleToLabel), 7, 2);
    value->addWidget(m_pScaleTo, 7, 3);
    value->addWidget(button(kIdScale), 8, 3);
    QPushButton* poll = button(kIdPoll);
    QPushButton* longRead = button(kIdLongRead);
    QPushButton* alignPtt = button(kIdAlignPtt);
    value->addWidget(poll, 9, 0);
    value->addWidget(longRead, 9, 1);
    value->addWidget(alignPtt, 9, 2);
    value->addWidget(button(kIdOk), 10, 2);
    value->addWidget(button(kIdCancel), 10, 3);
    alignPtt->hide();   // never shown: the auto PTT rule keys and releases it
    auto* alignment = new QVBoxLayout;
    alignment->addWidget(m_pParameters, 1);
    alignment->addWidget(choose);

    // Traffic log and the buttons below.
    m_pLog = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), kIdLog));
    m_pLog->setReadOnly(true);
    m_pLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(button(kIdExit));
    bottom->addWidget(button(kIdAlignment));
    bottom->addWidget(button(kIdClearLog));
    bottom->addStretch(1);
    bottom->addWidget(button(kIdBusy));

    auto* top = new QHBoxLayout;
    top->addLayout(normal);
    top->addLayout(alignment);
    top->addLayout(value);
    top->addLayout(ber);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pLog, 1);
    layout->addLayout(bottom);
    resize(860, 620);

    // Handlers.
    connect(m_pChannel, &QComboBox::activated, this, [this] { OnTestChannelChange(); });
    connect(m_pMode, &QComboBox::activated, this, [this] { OnModeChange(); });
    connect(m_pPattern, &QComboBox::activated, this, [this] { OnPatternChange(); });
    connect(m_pSelector1, &QComboBox::activated, this, [this] { OnSelector1Change(); });
    connect(m_pSelector2, &QComboBox::activated, this, [this] { OnSelector2Change(); });
    connect(m_pSelector3, &QComboBox::activated, this, [this] { OnSelector3Change(); });
    connect(ptt, &QPushButton::clicked, this, &CTestModeDlg::OnPtt);
    // Control returns null until the widget exists, so these connections have to stay below the
    // creation of the buttons they look up.
    connect(static_cast<QPushButton*>(Control(kIdAlignment)), &QPushButton::clicked, this,
            &CTestModeDlg::OnAlignmentMode);
    connect(static_cast<QPushButton*>(Control(kIdExit)), &QPushButton::clicked, this, &CTestModeDlg::OnExit);
    connect(static_cast<QPushButton*>(Control(kIdClearLog)), &QPushButton::clicked, this, &CTestModeDlg::OnClearLog);
    connect(begin, &QPushButton::clicked, this, &CTestModeDlg::OnBerBegin);
    connect(end, &QPushButton::clicked, this, &CTestModeDlg::OnBerEnd);
    connect(choose, &QPushButton::clicked, this, &CTestModeDlg::OnSelectParameter);
    connect(m_pParameters, &QListWidget::itemDoubleClicked, this, [this] { OnSelectParameter(); });
    connect(m_pTabs, &CSubTabCtrl::SelChanged, this, [this] { OnChannelTabChange(m_pTabs->currentIndex()); });
    connect(m_pValueSpin->UpButton(), &QToolButton::clicked, this, [this] { OnValueSpin(1); });
    connect(m_pValueSpin->DownButton(), &QToolButton::clicked, this, [this] { OnValueSpin(-1); });
    // Unlike activated on the combos, valueChanged also fires when code moves the slider. Code
    // that sets its range or value therefore blocks its signals, or the change would be taken for
    // a user's edit and written to the radio.
    connect(m_pSlider, &QSlider::valueChanged, this, &CTestModeDlg::OnSliderMoved);
    connect(poll, &QPushButton::clicked, this, &CTestModeDlg::OnPollToggle);
    connect(static_cast<QPushButton*>(Control(kIdOk)), &QPushButton::clicked, this, &CTestModeDlg::OnParameterOk);
    connect(static_cast<QPushButton*>(Control(kIdCancel)), &QPushButton::clicked, this,
            &CTestModeDlg::OnParameterCancel);
    connect(longRead, &QPushButton::clicked, this, &CTestModeDlg::OnLongRead);
    connect(static_cast<QPushButton*>(Control(kIdScale)), &QPushButton::clicked, this, &CTestModeDlg::OnScaleValue);
    // Lets eventFilter see the field lose focus, which is when typed text is brought into range.
    m_pValueEdit->installEventFilter(this);

    m_timerPoll.setInterval(kPollPeriodMs);
    m_timerWrite.setInterval(kWritePeriodMs);
    // Single shot, and restarted by each edit, so a quick series of changes ends in one write.
    m_timerWrite.setSingleShot(true);
    m_timerBlink.setInterval(kBlinkPeriodMs);
    m_timerBer.setInterval(kBerPeriodMs);
    m_timerRssi.setInterval(kRssiPeriodMs);
    connect(&m_timerPoll, &QTimer::timeout, this, &CTestModeDlg::OnPollTick);
    connect(&m_timerWrite, &QTimer::timeout, this, &CTestModeDlg::OnWriteTick);
    connect(&m_timerBlink, &QTimer::timeout, this, &CTestModeDlg::OnBlinkTick);
    connect(&m_timerBer, &QTimer::timeout, this, &CTestModeDlg::OnBerTick);
    connect(&m_timerRssi, &QTimer::timeout, this, &CTestModeDlg::OnRssiTick);

    // The link's lines and its failure stop may come from the long-read
    // worker: both reach the dialog on its own thread.
    m_link.SetMessageParent(this);
    m_link.SetLogSink([this](const std::string& line) {
        // With AutoConnection a line from the dialog's own thread is appended at once, and one
        // from the worker is queued. The line is captured by value because the reference may be
        // gone by the time a queued call runs.
        QMetaObject::invokeMethod(this, [this, line] { AppendLog(line); }, Qt::AutoConnection);
    });
    m_link.SetAlignmentStopped([this] {
        QMetaObject::invokeMethod(this, [this] { OnAlignmentStopped(); }, Qt::AutoConnection);
    });

    // Hides the value page, the channel 8 texts and the scaling controls, so the dialog starts
    // from the same state that later closes a parameter.
    ShowValueGroup(0);
    ShowControls(kBerGroup, false);
    ShowControls({kIdBusy, kIdChoose, kIdParameters}, false);
    SetFontForChildren(this);
}

CTestModeDlg::~CTestModeDlg()
{
    // A std::thread destroyed while joinable ends the program, and the worker uses m_link and
    // this, so it is joined before anything else goes.
    if (m_worker.joinable())
        m_worker.join();
    // The two callbacks capture this and are dropped while the dialog is still whole, so m_link
    // cannot call into a half-destroyed object.
    m_link.SetLogSink({});
    m_link.SetAlignmentStopped({});
}

// Returns 0 without showing the window when test mode cannot be started. A rejected dialog also
// returns 0, so the caller cannot tell the two apart.
int CTestModeDlg::Run(QWidget* parent)
{
    CTestModeDlg dialog(parent);
    if (!dialog.Start())
        return 0;
    return dialog.exec();
}

// Searches the child tree by object name and gives null for an id that has no widget, which the
// helpers below tolerate.
QWidget* CTestModeDlg::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

// Sets each widget's own hidden flag, so it also works before the dialog is on screen. Ids without
// a widget are skipped.
void CTestModeDlg::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        if (QWidget* w = Control(id))
            w->setHidden(!show);
}

void CTestModeDlg::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        if (QWidget* w = Control(id))
            w->setEnabled(enable);
}

void CTestModeDlg::SetText(int id, const QString& text)
{
    // The kind of widget decides which setter is used. A missing control or another kind of widget
    // matches none of the casts, and the call does nothing.
    QWidget* w = Control(id);
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
}

void CTestModeDlg::SetIcon(int id, int iconId)
{
    // Push buttons and check boxes both pass this cast; an id of any other kind is ignored.
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
        b->setIcon(QIcon(QString::fromStdU16String(AppFilePath(IconFile(iconId)))));
        b->setProperty("iconId", iconId);
    }
}

void CTestModeDlg::ShowText(int textId)
{
    PromptMessage message;
    message.text = Lang(textId);
    message.caption = MessageCaption();
    // Each of its messages is a failure: no radio, or no answer.
    message.icon = PromptIcon::Critical;
    message.parent = this;
    UserPrompts().Message(message);
}

void CTestModeDlg::AppendLog(const std::string& line)
{
    // The box holds at most kLogLimit characters; what does not fit is cut.
    std::string text = line;
    // Drops one trailing CR LF, because the box puts its own line break between entries and would
    // otherwise show empty lines.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    // The room is asked for the full line, with its CR LF, while the shown text is shorter. For a
    // line of 4 characters that ends in CR LF, 4 are asked for and 2 are shown.
    const auto room = static_cast<qsizetype>(LogRoom(m_logChars, static_cast<std::int64_t>(line.size()), kLogLimit));
    if (room <= 0)
        return;
    // Latin-1 maps each byte to one character, so cutting by characters agrees with the byte count
    // used for the room.
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    shown.truncate(room);
    m_logChars += room;
    // The user may have clicked or selected text in the log. Moving the cursor to the end first
    // keeps the insertion from landing there or replacing the selection.
    QTextCursor cursor = m_pLog->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_pLog->setTextCursor(cursor);
    if (!m_pLog->document()->isEmpty())
        m_pLog->insertPlainText(QStringLiteral("\n"));
    m_pLog->insertPlainText(shown);
    m_pLog->ensureCursorVisible();
}

void CTestModeDlg::OnClearLog()
{
    m_pLog->clear();
    // The count has to be reset together with the text; otherwise a full log would stay closed to
    // new lines after being cleared.
    m_logChars = 0;
}

bool CTestModeDlg::PresetModel() const
{
    return ModelCaps::Current().testModePresets;
}

int CTestModeDlg::Mode() const
{
    // An empty combo reports -1, which is read as mode 0. The index is also the byte that
    // OnModeChange sends, so the order of the entries matters.
    return std::max(m_pMode->currentIndex(), 0);
}

int CTestModeDlg::PatternCode() const
{
    // Returns the code stored with the entry, not its position, and -1 when nothing is selected.
    return m_pPattern->currentIndex() < 0 ? -1 : m_pPattern->currentData().toInt();
}

int CTestModeDlg::Selector1Data() const
{
    // The stored data differs from the index here: after InitCombos removes the middle entry,
    // index 1 carries the value 2.
    return m_pSelector1->currentIndex() < 0 ? -1 : m_pSelector1->currentData().toInt();
}

// --- opening ------------------------------------------------------------------

bool CTestModeDlg::Start()
{
    // The flags are cleared before the link is opened, so a failed start leaves nothing marked as
    // keyed or polling.
    m_bPttKeyed = m_bAlignPttKeyed = m_bPollOn = m_bWritePending = m_bBerPoll = m_bRssiPoll = false;
    m_link.SetAlignmentMode(false);
    SetIcon(kIdBusy, kIconIdle);
    CBerRecorder::Recorder().ClearCounters();
    if (!m_link.StartTestMode())
        return false;
    // The channels come with the start of test mode, and InitTexts shows the first of them, so the
    // conversion has to come before it.
    m_channels = ConvertTestChannels(m_link.Channels());
    ShowPageForMode();
    InitTexts();
    FillParameterList();
    SetIcon(kIdPtt, kIconIdle);
    m_bStarted = true;
    return true;
}

void CTestModeDlg::InitTexts()
{
    const std::pair<int, int> texts[] = {
        {kIdExit, TextId::TestModeExit},
        {kIdAlignment, TextId::TestModeAlignmentOn},
        {kIdChannelLabel, TextId::CsvChanColNumber},
        {kIdPatternLabel, TextId::TestModePattern},
        {kIdSelector1Label, TextId::TestModeSelector1},
        {kIdSelector2Label, TextId::TestModeSelector2},
        {kIdSelector3Label, TextId::TestModeSelector3},
        {kIdReadValueLabel, TextId::TestModeValueRead},
        {kIdChoose, TextId::TestModeChoose},
        {kIdPoll, TextId::TestModeStart},
        {kIdLongRead, TextId::TestModeStart},
        {kIdClearLog, TextId::TestModeClearLog},
        {kIdRxLabel, TextId::TestModeRxFrequency},
        {kIdTxLabel, TextId::TestModeTxFrequency},
        {kIdOk, TextId::ButtonOk},
        {kIdCancel, TextId::ButtonCancel},
        {kIdModeLabel, TextId::TestModeMode},
        {kIdValueLabel, TextId::TestModeBer},
        {kIdFreqRxLabel, TextId::EdRxGroup},
        {kIdFreqTxLabel, TextId::EdTxGroup},
        {kIdAutoPtt, TextId::TestModeAutoPtt},
        {kIdCh8RxLabel, TextId::TestModeCh8Rx},
        {kIdCh8TxLabel, TextId::TestModeCh8Tx},
        {kIdScaleFromLabel, TextId::TestModeScaleFrom},
        {kIdScaleToLabel, TextId::TestModeScaleTo},
        {kIdScale, TextId::TestModeScale},
    };
    for (const auto& [id, textId] : texts)
        SetText(id, Lang(textId));
    // Begin and End belong to the BER group and appear again when StartBerDisplay shows that group
    // as a whole.
    ShowControls({kIdBegin, kIdEnd}, false);
    InitCombos();
}

void CTestModeDlg::InitCombos()
{
    // Puts the normal page back to its defaults. It runs at the start and again when alignment
    // mode is left, so each combo is cleared before it is filled.
    m_pSelector1->clear();
    m_pSelector1->addItem(Lang(TextId::TxPowerLow), 0);
    m_pSelector1->addItem(Lang(TextId::TxPowerMiddle), 1);
    m_pSelector1->addItem(Lang(TextId::TxPowerHigh), 2);
    // Takes out the middle power level. Low and high keep their data 0 and 2, which is why the
    // selection goes through findData and the command sends the data.
    m_pSelector1->removeItem(1);
    m_pSelector1->setCurrentIndex(m_pSelector1->findData(kSelector1Ber));

    m_pSelector2->clear();
    m_pSelector2->addItem(Lang(TextId::TestModeWide));
    m_pSelector2->addItem(Lang(TextId::TestModeNarrow));
    m_pSelector2->setCurrentIndex(0);

    FillChannelList(PresetModel() ? kPresetCount : kNormalChannelCount, 0);
    SetText(kIdRxText, MhzText(m_channels[0].rxMhz));
    SetText(kIdTxText, MhzText(m_channels[0].txMhz));

    m_pMode->clear();
    m_pMode->addItem(Lang(TextId::AlertChoiceMedium));
    m_pMode->addItem(Lang(TextId::AlertChoiceShort));
    m_pMode->setCurrentIndex(0);

    m_pSelector3->clear();
    for (int i = 0; i <= 9; ++i)
        m_pSelector3->addItem(QString::number(i));
    m_pSelector3->setCurrentIndex(3);
    // These two selectors are usable only outside mode 0, and the mode combo has just been set to
    // 0.
    EnableControls({kIdSelector2, kIdSelector3}, false);
    // Has to come after the mode combo is set, because the pattern entries depend on Mode.
    FillPatternCombo();
}

void CTestModeDlg::FillChannelList(int count, int index)
{
    m_pChannel->clear();
    for (int i = 1; i <= count; ++i)
        m_pChannel->addItem(QString::number(i));
    // Keeps the index inside the new list: index 20 with a count of 16 selects entry 15, the
    // channel labelled 16. A count of at least 1 is required.
    m_pChannel->setCurrentIndex(std::clamp(index, 0, count - 1));
}

void CTestModeDlg::FillPatternCombo()
{
    m_pPattern->clear();
    // The entries depend on the mode, on the tones reported by the link and on whether the model
    // has presets, so the list is rebuilt whenever the mode changes.
    for (const PATTERN_ENTRY& entry :
         PatternEntries(Mode(), m_link.Tones(), PresetModel(), CLangText::GetLangString(TextId::ToneOff)))
        m_pPattern->addItem(QString::fromStdU16String(entry.text), entry.code);
    // Selects the entry with code 0. If there were none, findData would give -1 and nothing would
    // be selected.
    m_pPattern->setCurrentIndex(m_pPattern->findData(0));
}

void CTestModeDlg::ShowChannelFrequencies()
{
    // With no selection the frequencies of the first channel are shown.
    const int c = std::max(m_pChannel->currentIndex(), 0);
    // Presets replace the radio's own frequencies, with one text for both receive and transmit.
    // The index check keeps c inside the preset table.
    if (PresetsApply(PresetModel(), Mode(), PatternCode()) && c < kPresetCount) {
        const QString preset = QString::fromStdU16String(Presets()[static_cast<std::size_t>(c)]);
        SetText(kIdRxText, preset);
        SetText(kIdTxText, preset);
        return;
    }
    // The radio holds 16 test channels; list entries beyond them show 0.
    const TEST_CHANNEL channel = c < 16 ? m_channels[static_cast<std::size_t>(c)] : TEST_CHANNEL{};
    SetText(kIdRxText, MhzText(channel.rxMhz));
    SetText(kIdTxText, MhzText(channel.txMhz));
}

void CTestModeDlg::ShowPageForMode()
{
    // The scaling controls are hidden in both modes; choosing a parameter that needs them brings
    // them back.
    ShowControls(kScalingGroup, false);
    if (m_link.AlignmentMode()) {
        // OnAlignmentMode takes over the state of the box when the mode is switched, so a change
        // made during alignment would have no effect.
        EnableControls({kIdAutoPtt}, false);
        ShowControls({kIdParameters, kIdChoose}, true);
        EnableControls({kIdParameters, kIdChoose}, true);
        ShowControls(kNormalPage, false);
    } else {
        EnableControls({kIdAutoPtt}, true);
        ShowControls(kNormalPage, true);
        ShowControls({kIdChoose, kIdParameters}, false);
        ShowValueGroup(0);
    }
}

// --- normal page ----------------------------------------------------------------

void CTestModeDlg::OnTestChannelChange()
{
    // List indexes start at 0 and the radio's channel numbers at 1, so entry 0 sends channel 1.
    const auto channel = static_cast<std::uint8_t>(m_pChannel->currentIndex() + 1);
    // The frequencies change only after the radio has accepted the channel, so the texts do not
    // run ahead of it.
    if (m_link.Transact(TestCommand::kChannel, {channel}))
        ShowChannelFrequencies();
}

// Rebuilds the channel list for a mode and pattern. When the rule asks for a reset, channel 1 is
// also sent to the radio, since setting the index alone sends nothing.
void CTestModeDlg::ApplyChannelListRule(bool fromModeHandler, int mode, int patternCode)
{
    const CHANNEL_LIST_RESULT rule =
        ChannelListRule(PresetModel(), mode, patternCode, fromModeHandler, m_pChannel->currentIndex());
    if (rule.resetToChannel1) {
        m_pChannel->setCurrentIndex(0);
        OnTestChannelChange();
    }
    FillChannelList(rule.count, rule.resetToChannel1 ? 0 : rule.index);
}

void CTestModeDlg::OnModeChange()
{
    const int mode = Mode();
    // The pattern combo still holds the entries of the previous mode at this point, so PatternCode
    // gives the old pattern; the new list is filled only after the radio has accepted the mode.
    ApplyChannelListRule(true, mode, PatternCode());
    // Both displays stop before the command goes out, so no reading from the previous mode stays
    // on screen, even when the exchange fails.
    StopRssiDisplay();
    StopBerDisplay();
    if (!m_link.Transact(TestCommand::kMode, {static_cast<std::uint8_t>(mode)}))
        return;
    if (mode == 0) {
        EnableControls({kIdSelector2, kIdSelector3}, false);
        SetText(kIdRxText, MhzText(m_channels[0].rxMhz));
        SetText(kIdTxText, MhzText(m_channels[0].txMhz));
    } else {
        EnableControls({kIdSelector2, kIdSelector3}, true);
    }
    // These resets are not sent to the radio.
    m_pChannel->setCurrentIndex(0);
    m_pSelector1->setCurrentIndex(m_pSelector1->findData(kSelector1Ber));
    m_pSelector2->setCurrentIndex(0);
    m_pSelector3->setCurrentIndex(3);
    FillPatternCombo();
    ShowChannelFrequencies();
}

void CTestModeDlg::OnPatternChange()
{
    const int mode = Mode();
    const int code = PatternCode();
    // The list is adapted before the pattern is sent, so a reset to channel 1 reaches the radio
    // ahead of the pattern command.
    ApplyChannelListRule(false, mode, code);
    if (!m_link.Transact(TestCommand::kPattern, {static_cast<std::uint8_t>(code)}))
        return;
    if (mode == 1)
        ShowChannelFrequencies();
    // While the transmitter is keyed neither display is started or stopped; the pattern itself has
    // already been sent.
    if (m_bPttKeyed)
        return;
    if (mode == 0) {
        // RSSI is stopped first because it shares the value field and label with BER. In the other
        // order its hiding would remove fields that StartBerDisplay has just shown.
        StopRssiDisplay();
        if (BerCondition(mode, code, Selector1Data()))
            StartBerDisplay(true);
        else
            StopBerDisplay();
    } else {
        // Here too the stop comes first: it hides the whole group, after which StartRssiDisplay
        // shows the two fields it needs.
        StopBerDisplay();
        if (code == kPatternRssi)
            StartRssiDisplay();
        else
            StopRssiDisplay();
    }
}

void CTestModeDlg::OnSelector1Change()
{
    if (!m_link.Transact(TestCommand::kSelector3, {static_cast<std::uint8_t>(Selector1Data())}))
        return;
    if (m_bPttKeyed)
        return;
    if (Mode() == 0) {
        // Passing false keeps the recorder's collected figures when the display resumes; a change
        // of pattern passes true and starts afresh.
        if (BerCondition(0, PatternCode(), Selector1Data()))
            StartBerDisplay(false);
        else
            StopBerDisplay();
    } else {
        m_timerBer.stop();
        m_bBerPoll = false;
        // A running RSSI display uses two fields of the BER group, so the group is hidden only
        // when RSSI is off.
        if (!m_bRssiPoll)
            ShowBerGroup(false);
    }
}

void CTestModeDlg::OnSelector2Change()
{
    // The list position is the byte sent: 0 for wide, 1 for narrow.
    m_link.Transact(TestCommand::kSelector1, {static_cast<std::uint8_t>(m_pSelector2->currentIndex())});
}

void CTestModeDlg::OnSelector3Change()
{
    // The entries are the digits 0 to 9, so position and value are the same number.
    m_link.Transact(TestCommand::kSelector2, {static_cast<std::uint8_t>(m_pSelector3->currentIndex())});
}

void CTestModeDlg::OnPtt()
{
    // One button both keys and releases. The flag and the icon change only after a successful
    // exchange, so a failed one leaves the button ready to try the same step again.
    const bool key = !m_bPttKeyed;
    if (!m_link.Transact(TestCommand::kPtt, {static_cast<std::uint8_t>(key ? 1 : 0)}))
        return;
    m_bPttKeyed = key;
    SetIcon(kIdPtt, key ? kIconActive : kIconIdle);
}

void CTestModeDlg::OnAlignmentMode()
{
    // Switches alignment mode on or off. Displays, both kinds of PTT and the value poll are ended
    // first, and each failed exchange returns at once, which leaves the mode as it was.
    StopBerDisplay();
    StopRssiDisplay();
    // Taken over here for use on the alignment page, where the box itself is disabled.
    m_bAutoPtt = m_pAutoPtt->isChecked();
    if (m_bPttKeyed) {
        if (!m_link.Transact(TestCommand::kPtt, {0}))
            return;
        SetIcon(kIdPtt, kIconIdle);
        m_bPttKeyed = false;
    }
    if (m_bPollOn)
        StopValuePoll();
    if (m_bAlignPttKeyed && !SendAlignPtt(false))
        return;
    if (m_link.AlignmentMode()) {
        if (!m_link.Transact(TestCommand::kLeaveAlignment, {0}))
            return;
        // The link's flag follows only after the radio has accepted the command, because
        // ShowPageForMode picks the page from it.
        m_link.SetAlignmentMode(false);
        // The normal page comes back with its defaults, not with the settings it had before
        // alignment.
        InitCombos();
        SetText(kIdAlignment, Lang(TextId::TestModeAlignmentOn));
    } else {
        if (!m_link.Transact(TestCommand::kEnterAlignment, {}))
            return;
        m_link.SetAlignmentMode(true);
        SetText(kIdAlignment, Lang(TextId::TestModeAlignmentOff));
    }
    ShowPageForMode();
}

void CTestModeDlg::OnAlignmentStopped()
{
    // The link has left alignment mode after a failed exchange.
    if (m_bPollOn) {
        // No command is sent here. Only the dialog's own state is brought in line: poll, PTT flag,
        // pending write, button text and page.
        m_timerPoll.stop();
        SetPollLook(false);
        EnableControls({kIdOk, kIdCancel}, true);
        m_bPollOn = false;
    }
    SetIcon(kIdAlignPtt, kIconIdle);
    m_bAlignPttKeyed = false;
    // A write still waiting would otherwise go out after alignment mode has ended.
    m_timerWrite.stop();
    m_bWritePending = false;
    SetText(kIdAlignment, Lang(TextId::TestModeAlignmentOn));
    ShowPageForMode();
}

void CTestModeDlg::OnExit()
{
    // The long-read worker holds the dialog, whatever way out is taken:
    // nothing is stopped or sent while it runs.
    if (m_worker.joinable())
        return;
    m_timerPoll.stop();
    m_timerWrite.stop();
    m_timerBer.stop();
    m_timerRssi.stop();
    // This way out sends the link's exit, whereas the close box and Escape end the dialog without
    // it.
    m_link.ExitTestMode();
    // The base version is called directly, which skips the PTT release in this class's reject. It
    // still ends in done.
    QDialog::reject();
}

// Returns true when a release was attempted, whatever the radio answered. The flags are cleared
// even if the exchange fails, so closing is never held up.
bool CTestModeDlg::ReleaseAnyPtt()
{
    // A keyed transmitter is released before the window goes, without a
    // message; nothing else is sent.
    bool released = false;
    if (m_bPttKeyed) {
        // The release is sent with the link's alignment flag lowered, and the earlier state is
        // restored right after, so the caller finds the link as it was.
        const bool alignment = m_link.AlignmentMode();
        m_link.SetAlignmentMode(false);
        m_link.Transact(TestCommand::kPtt, {0}, nullptr, false);
        m_link.SetAlignmentMode(alignment);
        m_bPttKeyed = false;
        released = true;
    }
    if (m_bAlignPttKeyed) {
        const bool alignment = m_link.AlignmentMode();
        m_link.SetAlignmentMode(false);
        m_link.Transact(TestCommand::kPtt, {0}, nullptr, false);
        m_link.SetAlignmentMode(alignment);
        m_bAlignPttKeyed = false;
        released = true;
    }
    return released;
}

void CTestModeDlg::reject()
{
    // Reached by the window's close box and by Escape.
    if (m_worker.joinable())
        return;
    ReleaseAnyPtt();
    m_timerPoll.stop();
    m_timerWrite.stop();
    m_timerBer.stop();
    m_timerRssi.stop();
    QDialog::reject();
}

void CTestModeDlg::done(int result)
{
    // Every end of the dialog passes here: none while the worker runs.
    if (m_worker.joinable())
        return;
    QDialog::done(result);
}

void CTestModeDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open. Otherwise QDialog's handler calls reject, which
    // releases a keyed transmitter.
    if (m_worker.joinable()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CTestModeDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // As the close box: refused while the worker runs, else the keyed
        // transmitter is released and the dialog ends without the exit
        // command.
        event->accept();
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is consumed in each case, so it never reaches QDialog, where it could press a
        // default button.
        event->accept();
        // Enter writes only when the value field has the focus and is usable on the alignment
        // page; elsewhere it does nothing.
        if (m_link.AlignmentMode() && focusWidget() == m_pValueEdit && m_pValueEdit->isEnabled()
            && !m_pValueEdit->isHidden()) {
            // The text is clamped before it is written, so the radio gets a value inside the
            // parameter's range. This write goes out at once, without the delay used for slider
            // and spin.
            ApplyValueEdit();
            m_pValueEdit->setCursorPosition(static_cast<int>(m_pValueEdit->text().size()));
            m_pValueEdit->setFocus();
            WriteParameterValue();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CTestModeDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the field only tidies the text and sends nothing. The id test skips the time before
    // a parameter has been chosen, when no range is set yet.
    if (watched == m_pValueEdit && event->type() == QEvent::FocusOut && m_parameterId >= 0)
        ApplyValueEdit();
    return QDialog::eventFilter(watched, event);
}

// --- BER and RSSI ---------------------------------------------------------------

void CTestModeDlg::ShowBerGroup(bool show)
{
    ShowControls(kBerGroup, show);
}

void CTestModeDlg::StartBerDisplay(bool reset)
{
    // A reset clears old figures when the measurement itself has changed; without it the recorder
    // carries on counting.
    if (reset)
        CBerRecorder::Recorder().ResetForDisplay();
    m_bBerPoll = true;
    const std::pair<int, int> fields[] = {{kIdValueLabel, TextId::TestModeBer},
                                          {kIdMeanLabel, TextId::TestModeBerMean},
                                          {kIdRatioLabel, TextId::TestModeBerRatio},
                                          {kIdFailLabel, TextId::TestModeBerFails},
                                          {kIdCountLabel, TextId::TestModeBerCount}};
    for (const auto& [labelId, textId] : fields)
        SetText(labelId, Lang(textId));
    // Emptied so that no old figure stands beside the new labels until the first tick brings a
    // value.
    for (int id : {kIdValue, kIdMean, kIdRatio, kIdFails, kIdCount})
        SetText(id, QString());
    ShowBerGroup(true);
    m_timerBer.start(kBerPeriodMs);
}

void CTestModeDlg::StopBerDisplay()
{
    m_timerBer.stop();
    m_bBerPoll = false;
    ShowBerGroup(false);
}

void CTestModeDlg::StartRssiDisplay()
{
    m_bRssiPoll = true;
    SetText(kIdValue, QString());
    // RSSI borrows the BER value field, so the label is rewritten here, and StartBerDisplay writes
    // its own label back.
    SetText(kIdValueLabel, Lang(TextId::TestModeRssi));
    ShowControls({kIdValue, kIdValueLabel}, true);
    m_timerRssi.start(kRssiPeriodMs);
}

void CTestModeDlg::StopRssiDisplay()
{
    m_timerRssi.stop();
    m_bRssiPoll = false;
    // These two fields are shared with BER, so a caller that wants BER shown has to start it after
    // this call.
    ShowControls({kIdValue, kIdValueLabel}, false);
}

void CTestModeDlg::ShowRecorderTexts()
{
    const CBerRecorder& recorder = CBerRecorder::Recorder();
    SetText(kIdMean, QString::fromStdU16String(recorder.MeanText()));
    SetText(kIdRatio, QString::fromStdU16String(recorder.RatioText()));
    SetText(kIdFails, QString::fromStdU16String(recorder.FailCountText()));
    SetText(kIdCount, QString::fromStdU16String(recorder.SampleCountText()));
}

void CTestModeDlg::OnBerBegin()
{
    CBerRecorder::Recorder().Begin();
    SetText(kIdValue, QString());
    // Stands in the mean field until ShowRecorderTexts replaces it.
    SetText(kIdMean, QStringLiteral("-1"));
    SetText(kIdRatio, QString());
    SetText(kIdFails, QString());
}

void CTestModeDlg::OnBerEnd()
{
    CBerRecorder::Recorder().End();
}

void CTestModeDlg::OnBerTick()
{
    // No measurement is asked for while transmitting. The timer keeps running, so readings resume
    // by themselves after the release.
    if (m_bPttKeyed)
        return;
    CTestModeLink::Reply reply;
    // The exchange runs without the link's own message. On failure the timer is stopped before
    // ShowText, because a modal message keeps the event loop alive and further ticks would pile up
    // messages behind it.
    if (!m_link.Transact(TestCommand::kMeasure, {2}, &reply, false, 5)) {
        m_timerBer.stop();
        m_bBerPoll = false;
        ShowBerGroup(false);
        ShowText(TextId::RwCommFailed);
        return;
    }
    // The reading is four bytes from offset 1, so the reply needs the 5 bytes asked for above.
    const std::uint32_t v = byte_order::GetU32(reply.payload.data() + 1);
    SetText(kIdValue, QString::fromStdU16String(CBerRecorder::PercentText(v)));
    // The summary texts are refreshed only when the recorder reports the sample as taken.
    if (CBerRecorder::Recorder().RecordBerSample(v))
        ShowRecorderTexts();
}

void CTestModeDlg::OnRssiTick()
{
    CTestModeLink::Reply reply;
    if (!m_link.Transact(TestCommand::kMeasure, {7}, &reply, false, 2)) {
        m_timerRssi.stop();
        m_bRssiPoll = false;
        ShowControls({kIdValue, kIdValueLabel}, false);
        ShowText(TextId::RwCommFailed);
        return;
    }
    // The RSSI reading is the single byte at offset 1, which is why 2 bytes are enough here. It
    // goes to the same recorder as the BER samples.
    const std::uint32_t v = reply.payload[1];
    SetText(kIdValue, QString::number(v));
    if (CBerRecorder::Recorder().RecordBerSample(v))
        ShowRecorderTexts();
}

// --- alignment page ---------------------------------------------------------------

void CTestModeDlg::FillParameterList()
{
    m_pParameters->clear();
    for (const PARAMETER_ENTRY& entry : ParameterList(ModelCaps::Current())) {
        auto* item = new QListWidgetItem(Lang(entry.textId), m_pParameters);
        // The parameter id travels with the item. The list depends on the model, so a row number
        // says nothing about which parameter it holds.
        item->setData(Qt::UserRole, entry.id);
    }
}

// Moves the alignment page between its states: 0 closes the value page, 1 opens it, 2 locks the
// parameter list, 3 unlocks it, 4 opens the reduced page of id 20 and 5 adds the scaling controls.
// Groups 4 and 5 only show and never hide, so they rely on group 0 having cleared the page before.
void CTestModeDlg::ShowValueGroup(int group)
{
    switch (group) {
    case 0:
        ShowControls(kValuePage, false);
        ShowControls(kChannel8Texts, false);
        ShowControls(kScalingGroup, false);
        break;
    case 1:
        ShowControls(kValuePage, true);
        ShowControls({kIdAlignPtt}, false);
        break;
    case 2:
        EnableControls({kIdChoose, kIdParameters}, false);
        break;
    case 3:
        EnableControls({kIdChoose, kIdParameters}, true);
        break;
    case 4:
        ShowControls({kIdTabs, kIdOk, kIdCancel, kIdLongRead, kIdFreqRxLabel, kIdFreqTxLabel, kIdFreqRx, kIdFreqTx},
                     true);
        ShowControls(kChannel8Texts, true);
        break;
    case 5:
        ShowControls(kScalingGroup, true);
        break;
    default:
        break;
    }
}

void CTestModeDlg::SetupChannelTabs(int id)
{
    // Removing, adding and selecting tabs could signal a change of selection, and
    // OnChannelTabChange would answer it with a read. Blocked signals keep the rebuild silent.
    const QSignalBlocker block(m_pTabs);
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    if (ParameterInfo(id).perChannel) {
        // Eight tabs named F1 to F8 match the eight entries of m_channelValues and the first eight
        // test channels by position.
        for (int k = 1; k <= 8; ++k)
            m_pTabs->InsertTab(-1, QString::asprintf("%s%d", "F", k));
    } else {
        // A parameter with a single value gets one unnamed tab, so the tab index is still 0.
        m_pTabs->InsertTab(-1, QString());
    }
    m_pTabs->setCurrentIndex(0);
    SetText(kIdFreqRx, MhzText(m_channels[0].rxMhz));
    SetText(kIdFreqTx, MhzText(m_channels[0].txMhz));
}

void CTestModeDlg::SetParameterRange(int id)
{
    const PARAMETER_INFO info = ParameterInfo(id);
    m_min = info.min;
    m_max = info.max;
    // A narrower range can push the slider to a new position, which would signal a move and
    // schedule a write of a value nobody chose.
    const QSignalBlocker block(m_pSlider);
    m_pSlider->setRange(m_min, m_max);
    m_pLevel->setRange(m_min, m_max);
    m_pValueSpin->SetRange(m_min, m_max, 1);
    SetText(kIdMinLabel, QString::number(m_min));
    SetText(kIdMaxLabel, QString::fromStdU16String(MaxLabel(id, m_max)));
}

void CTestModeDlg::EnableValueControls(bool enable)
{
    // The spin is not touched.
    EnableControls({kIdValueEdit, kIdLevel, kIdSlider}, enable);
}

void CTestModeDlg::ShowParameterButtons(int id)
{
    const PARAMETER_INFO info = ParameterInfo(id);
    EnableValueControls(info.valueEnabled);
    ShowControls({kIdAlignPtt}, false);
    // A parameter has at most one extra action, so poll and long read are never shown together.
    ShowControls({kIdPoll}, info.extra == ParameterExtra::Poll);
    ShowControls({kIdLongRead}, info.extra == ParameterExtra::LongRead);
    if (info.extra == ParameterExtra::Poll)
        SetIcon(kIdPoll, kIconIdle);
    if (info.extra == ParameterExtra::LongRead)
        SetIcon(kIdLongRead, kIconIdle);
    if (info.autoPttOnChoose)
        SetIcon(kIdAlignPtt, kIconIdle);
}

void CTestModeDlg::ShowValue(std::int64_t value)
{
    // The single way to display a value in edit field, slider and level bar. With the slider's
    // signal blocked, showing a value read from the radio does not write it back.
    m_pValueEdit->setText(QString::number(value));
    const QSignalBlocker block(m_pSlider);
    m_pSlider->setValue(static_cast<int>(value));
    m_pLevel->setValue(static_cast<int>(value));
}

void CTestModeDlg::OnSelectParameter()
{
    QListWidgetItem* item = m_pParameters->currentItem();
    // A list can have a current item that is not selected, so both are checked before anything is
    // opened.
    if (item == nullptr || !item->isSelected())
        return;
    const int id = item->data(Qt::UserRole).toInt();
    m_parameterId = id;
    // The list stays locked from here until OK or Cancel succeeds, so no second parameter can be
    // chosen over an open one.
    ShowValueGroup(2);
    SetupChannelTabs(id);
    const PARAMETER_INFO info = ParameterInfo(id);
    if (id == 20) {
        ShowValueGroup(4);
        SetText(kIdFreqRxLabel, Lang(TextId::TestModeLongRx));
        SetText(kIdFreqTxLabel, Lang(TextId::TestModeLongTx));
    } else {
        if (info.scaling)
            ShowValueGroup(5);
        ShowValueGroup(1);
        SetParameterRange(id);
        if (info.scalePreset != nullptr)
            m_pScaleFrom->setText(QString::fromStdU16String(info.scalePreset));
        SetText(kIdFreqRxLabel, Lang(TextId::EdRxGroup));
        SetText(kIdFreqTxLabel, Lang(TextId::EdTxGroup));
    }
    ShowParameterButtons(id);

    CTestModeLink::Reply reply;
    // Sent after the page has been set up. If the read fails, the page stays open without fresh
    // values.
    if (!m_link.Transact(TestCommand::kReadParameter, {static_cast<std::uint8_t>(id)}, &reply, true, 4))
        return;
    const std::vector<std::uint8_t>& p = reply.payload;
    // The reply repeats the parameter id at offset 1. Another id means the answer belongs to a
    // different request and is not shown.
    if (p[1] != id) {
        ShowText(TextId::RwCommFailed);
        return;
    }
    m_channelValues.fill(0);
    // The length tells the layout after two leading bytes: 18 is 2 + 8 x 2, one 16-bit value per
    // channel, and 6 is 2 + 4, one 32-bit value. For k = 7 the value sits at offset 2 + 14 = 16,
    // the last two bytes.
    if (p.size() == 18) {
        for (std::size_t k = 0; k < 8; ++k)
            m_channelValues[k] = byte_order::GetU16(p.data() + 2 + 2 * k);
    } else if (p.size() == 6) {
        m_channelValues[0] = static_cast<std::int32_t>(byte_order::GetU32(p.data() + 2));
    } else {
        m_channelValues[0] = byte_order::GetU16(p.data() + 2);
    }
    // Ids 16 and 17 show the value unsigned.
    const std::int64_t first = info.wide ? static_cast<std::int64_t>(static_cast<std::uint32_t>(m_channelValues[0]))
                                         : m_channelValues[0];
    SetText(kIdReadValue, QString::number(first));
    ShowValue(first);
    if (info.fixedFrequency) {
        SetText(kIdFreqRx, QStringLiteral("458.000000"));
        SetText(kIdFreqTx, QStringLiteral("458.000000"));
    } else {
        SetText(kIdFreqRx, MhzText(m_channels[0].rxMhz));
        SetText(kIdFreqTx, MhzText(m_channels[0].txMhz));
    }
    if (id == 20) {
        SetText(kIdCh8Rx, MhzText(m_channels[7].rxMhz));
        SetText(kIdCh8Tx, MhzText(m_channels[7].txMhz));
    }
    m_bPollOn = false;
    m_bAlignPttKeyed = false;
    // Keying comes last, after a successful read, so a failed choice never starts the transmitter.
    if (m_bAutoPtt && info.autoPttOnChoose)
        SendAlignPtt(true);
}

bool CTestModeDlg::SendAlignPtt(bool key)
{
    if (!m_link.Transact(TestCommand::kPtt, {static_cast<std::uint8_t>(key ? 1 : 0)}))
        return false;
    // As in OnPtt, flag and icon follow only a successful exchange. Callers stop on false instead
    // of going on with the transmitter still keyed.
    m_bAlignPttKeyed = key;
    SetIcon(kIdAlignPtt, key ? kIconActive : kIconIdle);
    return true;
}

void CTestModeDlg::SetPollLook(bool polling)
{
    SetIcon(kIdPoll, polling ? kIconActive : kIconIdle);
    SetText(kIdPoll, Lang(polling ? TextId::TestModeStop : TextId::TestModeStart));
}

void CTestModeDlg::StopValuePoll()
{
    // Local only: polling is driven by the dialog's timer, so there is nothing to tell the radio.
    SetPollLook(false);
    EnableControls({kIdOk, kIdCancel}, true);
    m_timerPoll.stop();
    m_bPollOn = false;
}

void CTestModeDlg::OnChannelTabChange(int tab)
{
    // Tabs give -1 for no selection, and the arrays used below are indexed by tab, so only 0 to 7
    // may pass.
    if (tab < 0 || tab > 7)
        return;
    if (m_bPollOn)
        StopValuePoll();
    // The transmitter is released before the next channel is read and, if the parameter wants it,
    // keyed again at the end.
    if (m_bAlignPttKeyed && !SendAlignPtt(false))
        return;
    CTestModeLink::Reply reply;
    // The radio counts from 1: the first tab, index 0, asks for value 1.
    if (!m_link.Transact(TestCommand::kReadTabValue, {static_cast<std::uint8_t>(tab + 1)}, &reply))
        return;
    const std::vector<std::uint8_t>& p = reply.payload;
    // A reply of neither layout carries no value: nothing shown changes.
    if (p.size() != 3 && p.size() != 5)
        return;
    // One leading byte and then the value: 3 bytes carry an unsigned 16-bit number, 5 bytes a
    // signed 32-bit one.
    const std::int64_t value = p.size() == 3 ? static_cast<std::int64_t>(byte_order::GetU16(p.data() + 1))
                                             : static_cast<std::int64_t>(static_cast<std::int32_t>(byte_order::GetU32(p.data() + 1)));
    // The read field shows what was read when the parameter was chosen, while the edit field gets
    // the value just fetched, so the two can differ after an edit.
    SetText(kIdReadValue, QString::number(m_channelValues[static_cast<std::size_t>(tab)]));
    ShowValue(value);
    SetText(kIdFreqRx, MhzText(m_channels[static_cast<std::size_t>(tab)].rxMhz));
    SetText(kIdFreqTx, MhzText(m_channels[static_cast<std::size_t>(tab)].txMhz));
    if (m_bAutoPtt && ParameterInfo(m_parameterId).autoPttOnTab)
        SendAlignPtt(true);
}

void CTestModeDlg::ApplyValueEdit()
{
    // Brings typed text into the parameter's range: with limits 0 and 255, an entry of 300 becomes
    // 255. It changes the display only; writing is up to the caller.
    const std::int32_t value = ClampValue(ParseNumber(m_pValueEdit->text().toStdU16String()), m_min, m_max);
    ShowValue(value);
}

void CTestModeDlg::RestartWriteTimer()
{
    // Starting a running timer begins its period anew, so during a drag the write waits until the
    // slider has rested for kWritePeriodMs.
    m_timerWrite.start(kWritePeriodMs);
    m_bWritePending = true;
}

void CTestModeDlg::OnSliderMoved(int position)
{
    // When the field already holds this number there is nothing to show and no write to schedule.
    if (position == ParseNumber(m_pValueEdit->text().toStdU16String()))
        return;
    m_pValueEdit->setText(QString::number(position));
    m_pLevel->setValue(position);
    RestartWriteTimer();
}

void CTestModeDlg::OnValueSpin(int delta)
{
    // The step starts from the text of the field, so a number typed but not yet applied counts as
    // the base.
    const std::int32_t value = StepValue(ParseNumber(m_pValueEdit->text().toStdU16String()), delta, m_min, m_max);
    // ShowValue keeps the slider silent, so the write timer has to be started here by hand.
    ShowValue(value);
    RestartWriteTimer();
}

void CTestModeDlg::OnWriteTick()
{
    m_timerWrite.stop();
    // The value is taken from the field now, not when the timer started, so the latest edit is the
    // one sent.
    WriteParameterValue();
    m_bWritePending = false;
}

void CTestModeDlg::WriteParameterValue()
{
    const auto v = static_cast<std::uint32_t>(ParseNumber(m_pValueEdit->text().toStdU16String()));
    const bool wide = ParameterInfo(m_parameterId).wide;
    // Wide parameters travel as 4 bytes, the others as 2. The reply has to hold one leading byte
    // and the same number of value bytes, hence 1 plus the payload size.
    std::vector<std::uint8_t> payload(wide ? 4 : 2);
    byte_order::PutUnsigned(payload.data(), payload.size(), v);
    CTestModeLink::Reply reply;
    if (!m_link.Transact(TestCommand::kWriteValue, payload, &reply, true, 1 + payload.size()))
        return;
    const std::uint32_t echo = wide ? byte_order::GetU32(reply.payload.data() + 1) : byte_order::GetU16(reply.payload.data() + 1);
    // A 16-bit echo can only match the low half of v. With v = 0x12345 the comparison is made with
    // 0x2345; unmasked, the two could never be equal.
    if (echo != (wide ? v : (v & 0xFFFF)))
        ShowText(TextId::RwCommFailed);
}

void CTestModeDlg::OnScaleValue()
{
    std::int64_t result = 0;
    // When ScaleValue reports no result, the field and the radio stay as they are.
    if (!ScaleValue(ParseNumber(m_pValueEdit->text().toStdU16String()),
                    ParseNumber(m_pScaleFrom->text().toStdU16String()),
                    ParseNumber(m_pScaleTo->text().toStdU16String()), result))
        return;
    m_pValueEdit->setText(QString::number(result));
    // The scaled result may lie outside the range, so it is clamped before the write that follows
    // at once.
    ApplyValueEdit();
    WriteParameterValue();
}

void CTestModeDlg::OnPollToggle()
{
    if (m_bPollOn) {
        StopValuePoll();
        return;
    }
    SetPollLook(true);
    // OK and Cancel would close the page under a running poll, so they are locked until it stops.
    EnableControls({kIdOk, kIdCancel}, false);
    m_timerPoll.start(kPollPeriodMs);
    m_bPollOn = true;
}

void CTestModeDlg::OnPollTick()
{
    CTestModeLink::Reply reply;
    const bool ok = m_link.Transact(TestCommand::kPollValue, {static_cast<std::uint8_t>(m_parameterId)}, &reply,
                                    false, 4);
    // The order of the tests matters: the payload is only looked at when the exchange succeeded.
    if (!ok || reply.payload[1] != m_parameterId) {
        // After a wrong id the button keeps its polling look until pressed.
        m_timerPoll.stop();
        // Gives the user a way off the page although the poll did not end by its button.
        EnableControls({kIdOk, kIdCancel}, true);
        ShowText(TextId::RwCommFailed);
        return;
    }
    ShowValue(byte_order::GetU16(reply.payload.data() + 2));
}

void CTestModeDlg::OnParameterOk()
{
    // The page closes only after the radio has taken the confirmation; on failure it stays open
    // for another try.
    if (!m_link.Transact(TestCommand::kConfirmValue, {static_cast<std::uint8_t>(m_parameterId)}))
        return;
    ShowValueGroup(3);
    // Group 3 only unlocks the list, so group 0 has to follow to hide the value page.
    ShowValueGroup(0);
}

void CTestModeDlg::OnParameterCancel()
{
    // Works like OnParameterOk but tells the radio to drop the value.
    if (!m_link.Transact(TestCommand::kDropValue, {static_cast<std::uint8_t>(m_parameterId)}))
        return;
    ShowValueGroup(3);
    ShowValueGroup(0);
}

void CTestModeDlg::OnLongRead()
{
    // The thread stays joinable after its work is done, until OnBlinkTick joins it. This test
    // therefore also covers the short time between the two.
    if (m_worker.joinable())
        return;
    SetIcon(kIdLongRead, kIconActive);
    SetText(kIdLongRead, Lang(TextId::TestModeStop));
    EnableControls({kIdLongRead, kIdOk, kIdCancel, kIdAlignment}, false);
    // Set before the thread starts. Set afterwards, it could overwrite the worker's own reset, and
    // the dialog would wait for ever.
    m_workerBusy = true;
    m_worker = std::thread([this] {
        // The reply's contents are not used; its message reaches the dialog
        // on the dialog's thread, after the lines of the exchange.
        if (!m_link.Transact(TestCommand::kPollValue, {20}, nullptr, false))
            QMetaObject::invokeMethod(this, [this] { ShowText(TextId::RwCommFailed); }, Qt::QueuedConnection);
        // The worker's last step, so the join in OnBlinkTick has next to nothing to wait for. The
        // worker touches no widget itself.
        m_workerBusy = false;
    });
    m_blinkState = false;
    m_timerBlink.start(kBlinkPeriodMs);
    ShowControls({kIdBusy}, true);
}

void CTestModeDlg::OnBlinkTick()
{
    // The blink timer has two jobs: it toggles the busy icon and watches for the end of the
    // worker.
    m_blinkState = !m_blinkState;
    SetIcon(kIdBusy, m_blinkState ? kIconActive : kIconIdle);
    if (m_workerBusy)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_timerBlink.stop();
    ShowControls({kIdBusy}, false);
    SetIcon(kIdLongRead, kIconIdle);
    SetText(kIdLongRead, Lang(TextId::TestModeStart));
    // The same four controls that OnLongRead disabled; the two lists have to stay equal, or a
    // button would remain locked.
    EnableControls({kIdLongRead, kIdOk, kIdCancel, kIdAlignment}, true);
}
