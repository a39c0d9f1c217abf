/*
 * Runs the repeater test dialog, which has a check mode for channels, test modes and bit error
 * rate, and an alignment mode that edits calibration values. Handlers on the GUI thread post jobs
 * to one worker thread, which talks to the repeater in posting order; what a job returns comes
 * back as a continuation on the GUI thread, where m_values and the widgets are used. Edited values
 * are sent after a short delay, then committed or reverted item by item. Closing queues its last
 * lines and ends the dialog only once they have run.
 */
#include "tuning/RepeaterTest.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsTuning.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/DialogFit.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubSpin.h"
#include "common/controls/SubTabCtrl.h"
#include "pages/base/FormHelpers.h"
#include "repeater/BaseSock.h"
#include "repeater/RepeaterLink.h"
#include "shell/RepeaterNetLink.h"
#include "tuning/TestFrequencyRules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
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
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>

using Form::Lang;
using namespace RepeaterTest;
using namespace RepeaterTestRules;

namespace {

// Closed while a link check shows its box: a second check (a timer firing
// meanwhile) gives up silently.
bool g_bLinkCheckOpen = true;

QString KeyText(const char* key)
{
    const char16_t* text = GetLangTextByKeyStatic(key);
    return text != nullptr ? QString::fromStdU16String(text) : QString();
}

std::u16string KeyTextOf(const std::string& key)
{
    const char16_t* text = GetLangTextByKeyStatic(key.c_str());
    return text != nullptr ? std::u16string(text) : std::u16string();
}

QString Q(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

constexpr std::initializer_list<int> kBerBoxes = {CRepeaterTest::kIdBer,      CRepeaterTest::kIdFrames,
                                                  CRepeaterTest::kIdMissed,   CRepeaterTest::kIdBerLabel,
                                                  CRepeaterTest::kIdFramesLabel, CRepeaterTest::kIdMissedLabel};

// These stay hidden while an item is being picked from the list and appear while it is edited;
// BrowsingLayout() and EditingLayout() switch them as one group.
constexpr std::initializer_list<int> kValueControls = {
    CRepeaterTest::kIdValueEdit, CRepeaterTest::kIdValueSpin,    CRepeaterTest::kIdSlider,
    CRepeaterTest::kIdLevel,     CRepeaterTest::kIdMinLabel,     CRepeaterTest::kIdMaxLabel,
    CRepeaterTest::kIdSaved,     CRepeaterTest::kIdSavedCaption, CRepeaterTest::kIdValueCaption};

constexpr std::initializer_list<int> kPointLabels = {CRepeaterTest::kIdPointRxCaption, CRepeaterTest::kIdPointTxCaption,
                                                     CRepeaterTest::kIdPointRx, CRepeaterTest::kIdPointTx};

constexpr std::initializer_list<int> kDcOffsetControls = {CRepeaterTest::kIdDcOffsetCaption, CRepeaterTest::kIdDcOffset,
                                                          CRepeaterTest::kIdDcOffsetSpin};

constexpr std::initializer_list<int> kRatioControls = {CRepeaterTest::kIdTarget, CRepeaterTest::kIdMeasured,
                                                       CRepeaterTest::kIdTargetCaption,
                                                       CRepeaterTest::kIdMeasuredCaption, CRepeaterTest::kIdScale};

constexpr std::initializer_list<int> kFrequencyGroups = {CRepeaterTest::kIdRxGroup, CRepeaterTest::kIdTxGroup,
                                                         CRepeaterTest::kIdVco1Rx, CRepeaterTest::kIdVco2Rx,
                                                         CRepeaterTest::kIdVco1Tx, CRepeaterTest::kIdVco2Tx};

// ModeLayout() hides these in alignment mode. The Exit button is among them, so alignment is
// normally left with the tuning button; closing the window directly is handled by StartClosing(),
// which leaves alignment itself.
constexpr std::initializer_list<int> kCheckOnly = {
    CRepeaterTest::kIdExit,    CRepeaterTest::kIdChannelLabel, CRepeaterTest::kIdChannel, CRepeaterTest::kIdRxCaption,
    CRepeaterTest::kIdTxCaption, CRepeaterTest::kIdRxText,     CRepeaterTest::kIdTxText,  CRepeaterTest::kIdPtt,
    CRepeaterTest::kIdBerGroup};

// For these codes the item button keys the transmitter. StopRunningTests() tests codes 2 and 3 on
// its own, because 9 and 10 stay keyed when the point changes.
bool IsPttItem(int code)
{
    return code == 2 || code == 3 || code == 9 || code == 10;
}

// The value of such an item sits at index code - 15 of the rssi arrays, so 15 uses entry 0 and 16
// uses entry 1.
bool IsRssiItem(int code)
{
    return code == 15 || code == 16;
}

// One receive on the link (up to capacity - 3 bytes, timeoutMs), logged as
// traffic; the text received and the receive result.
int ReceiveText(BaseSock* link, const TrafficSink& traffic, std::size_t capacity, int timeoutMs, std::string& text)
{
    std::vector<char> buffer(capacity, '\0');
    int n;
    {
        // The exchange lock covers the receive alone; it is released before the text is copied and
        // handed to the traffic sink.
        auto lock = link->LockExchange();
        n = link->Recv(buffer.data(), static_cast<int>(capacity) - 3, timeoutMs);
    }
    if (n > 0) {
        text.assign(buffer.data(), static_cast<std::size_t>(n));
        traffic(false, text);
    }
    return n;
}

} // namespace

// Builds the widgets first, then connects them, then sets the opening state, and starts the worker
// last. Filling the controls in this order matters: the band and the check frequencies must be
// known before ShowFrequencies() writes the boxes, and the item list must exist before it is
// hidden for check mode.
CRepeaterTest::CRepeaterTest(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CRepeaterTest"));
    setWindowTitle(Lang(TextId::TestModeAlignmentOn));

    // The object name is the decimal id, and Control() finds a widget by that name alone. An id
    // used twice would make Control() return just one of the two widgets.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto label = [&](int id, const QString& text = {}) {
        auto* l = new QLabel(text, this);
        named(l, id);
        return l;
    };
    auto button = [&](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box
        // would then press one of them.
        b->setAutoDefault(false);
        named(b, id);
        return b;
    };
    auto group = [&](int id, const QString& title = {}) {
        auto* g = new QGroupBox(title, this);
        named(g, id);
        return g;
    };

    // Left column: Help, Exit, tuning, the channel information or item list.
    auto* left = new QVBoxLayout;
    QPushButton* help = button(kIdHelp, Lang(TextId::ButtonHelp));
    // Help is the last stop of the Tab round, wherever it stands.
    ReadingOrder::PutLast(help);
    QPushButton* exitButton = button(kIdExit, Lang(TextId::TestModeExit));
    QPushButton* tuning = button(kIdTuning, Lang(TextId::TestModeAlignmentOn));
    m_pInfo = static_cast<QListWidget*>(named(new QListWidget(this), kIdChannelInfo));
    m_pItems = static_cast<QListWidget*>(named(new QListWidget(this), kIdItems));
    QPushButton* select = button(kIdSelect, Lang(TextId::TestModeChoose));
    left->addWidget(help);
    left->addWidget(exitButton);
    left->addWidget(tuning);
    left->addWidget(m_pInfo, 1);
    left->addWidget(m_pItems, 1);
    left->addWidget(select);

    // Middle: test modes, channel and BER boxes, tuning controls.
    auto* middle = new QVBoxLayout;
    QGroupBox* modes = group(kIdModeGroup);
    auto* modeLayout = new QGridLayout(modes);
    for (int m = 0; m < 7; ++m) {
        const std::string modeKey = "testmode" + std::to_string(m);
        auto* r = new QRadioButton(KeyText(modeKey.c_str()), modes);
        r->setObjectName(QString::number(kIdMode0 + m));
        modeLayout->addWidget(r, m / 2, m % 2);
        // The clicked signal comes from the user's click and not from setChecked(), so code that
        // only moves the mark, as OnSet() does, sends no second mode line.
        connect(r, &QRadioButton::clicked, this, [this, m] { OnTestMode(m); });
    }
    middle->addWidget(modes);

    QGroupBox* channelGroup = group(kIdChannelGroup);
    auto* channelLayout = new QGridLayout(channelGroup);
    m_pChannel = static_cast<QComboBox*>(named(new QComboBox(this), kIdChannel));
    channelLayout->addWidget(label(kIdChannelLabel, Lang(TextId::CsvChanColNumber)), 0, 0);
    channelLayout->addWidget(m_pChannel, 0, 1);
    channelLayout->addWidget(button(kIdSet, KeyText("set")), 0, 2);
    channelLayout->addWidget(label(kIdRxCaption, Lang(TextId::TestModeRxFrequency)), 1, 0);
    channelLayout->addWidget(label(kIdRxText), 1, 1, 1, 2);
    channelLayout->addWidget(label(kIdTxCaption, Lang(TextId::TestModeTxFrequency)), 2, 0);
    channelLayout->addWidget(label(kIdTxText), 2, 1, 1, 2);
    auto* ptt = new QToolButton(this);
    ptt->setText(QStringLiteral("PTT"));
    ptt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    named(ptt, kIdPtt);
    channelLayout->addWidget(ptt, 3, 0);
    middle->addWidget(channelGroup);

    QGroupBox* berGroup = group(kIdBerGroup);
    auto* berLayout = new QGridLayout(berGroup);
    const std::pair<int, const char*> berRows[] = {
        {kIdBerLabel, "ber"}, {kIdFramesLabel, "totalframe"}, {kIdMissedLabel, "missedframe"}};
    const int berBoxes[] = {kIdBer, kIdFrames, kIdMissed};
    for (int i = 0; i < 3; ++i) {
        berLayout->addWidget(label(berRows[i].first, KeyText(berRows[i].second)), i, 0);
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        named(box, berBoxes[i]);
        berLayout->addWidget(box, i, 1);
    }
    middle->addWidget(berGroup);

    // Frequency rows of the alignment points.
    auto frequencyRow = [&](int groupId, int vco1, int vco2, int box0, int spin0, QVBoxLayout* into) {
        QGroupBox* g = group(groupId);
        auto* row = new QHBoxLayout(g);
        for (int half = 0; half < 2; ++half) {
            QGroupBox* vco = group(half == 0 ? vco1 : vco2);
            auto* grid = new QGridLayout(vco);
            for (int i = 0; i < 4; ++i) {
                // Each half holds four points, so k runs from 0 to 7 over both halves and the
                // label shows k + 1.
                const int k = half * 4 + i;
                grid->addWidget(new QLabel(QStringLiteral("F%1").arg(k + 1), vco), 0, i);
                auto* box = new QLineEdit(vco);
                named(box, box0 + k);
                grid->addWidget(box, 1, i);
                auto* spin = new QWidget(vco);
                named(spin, spin0 + k);
                auto* arrows = new QHBoxLayout(spin);
                arrows->setContentsMargins(0, 0, 0, 0);
                auto* up = new QToolButton(spin);
                up->setArrowType(Qt::UpArrow);
                up->setObjectName(QStringLiteral("up"));
                auto* down = new QToolButton(spin);
                down->setArrowType(Qt::DownArrow);
                down->setObjectName(QStringLiteral("down"));
                arrows->addWidget(up);
                arrows->addWidget(down);
                grid->addWidget(spin, 2, i);
                // Boxes are numbered 0 to 7 for receive and 8 to 15 for transmit. The third box of
                // the second transmit group has half 1 and i 2, so k is 6, its label is F7 and its
                // index 14. StoreFrequency() and the other row methods get the point back with
                // index % 8.
                const int index = (box0 == kIdRxBox0 ? 0 : 8) + k;
                m_aFrequencyBoxes[static_cast<std::size_t>(index)] = box;
                connect(box, &QLineEdit::editingFinished, this, [this, index] { StoreFrequency(index); });
                // The spin's change: negative upward, positive downward.
                connect(up, &QToolButton::clicked, this, [this, index] { StepFrequency(index, -1); });
                connect(down, &QToolButton::clicked, this, [this, index] { StepFrequency(index, 1); });
            }
            row->addWidget(vco);
        }
        into->addWidget(g);
    };

    QGroupBox* tune = group(kIdTuneGroup, KeyText("tune"));
    auto* tuneLayout = new QGridLayout(tune);
    m_pTabs = static_cast<CSubTabCtrl*>(named(new CSubTabCtrl(this), kIdTabs));
    m_pValueEdit = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdValueEdit));
    m_pValueSpin = static_cast<CSubSpin*>(named(new CSubSpin(this), kIdValueSpin));
    // The spin works on its buddy's text, so a step arrives through the edit box's textChanged in
    // OnValueTyped() like a typed number.
    m_pValueSpin->SetBuddy(m_pValueEdit);
    m_pSlider = static_cast<QSlider*>(named(new QSlider(Qt::Horizontal, this), kIdSlider));
    m_pSlider->setPageStep(1);
    m_pLevel = static_cast<QProgressBar*>(named(new QProgressBar(this), kIdLevel));
    m_pLevel->setTextVisible(false);
    m_pDcOffset = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdDcOffset));
    m_pDcOffsetSpin = static_cast<CSubSpin*>(named(new CSubSpin(this), kIdDcOffsetSpin));
    m_pDcOffsetSpin->SetBuddy(m_pDcOffset);
    m_pDcOffsetSpin->SetRange(0, 4095, 1);
    m_pTarget = static_cast<QLineEdit*>(named(new QLineEdit(QStringLiteral("5000"), this), kIdTarget));
    m_pMeasured = static_cast<QLineEdit*>(named(new QLineEdit(this), kIdMeasured));
    auto* itemButton = new QToolButton(this);
    itemButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    named(itemButton, kIdItemButton);
    tuneLayout->addWidget(m_pTabs, 0, 0, 1, 4);
    tuneLayout->addWidget(label(kIdSavedCaption, Lang(TextId::TestModeValueRead)), 1, 0);
    tuneLayout->addWidget(label(kIdSaved), 1, 1);
    tuneLayout->addWidget(label(kIdValueCaption, KeyText("curprg")), 2, 0);
    tuneLayout->addWidget(m_pValueEdit, 2, 1);
    tuneLayout->addWidget(m_pValueSpin, 2, 2);
    tuneLayout->addWidget(label(kIdMinLabel), 3, 0);
    tuneLayout->addWidget(m_pSlider, 3, 1, 1, 2);
    tuneLayout->addWidget(label(kIdMaxLabel), 3, 3);
    tuneLayout->addWidget(m_pLevel, 4, 0, 1, 4);
    tuneLayout->addWidget(label(kIdPointRxCaption, Lang(TextId::EdRxGroup)), 5, 0);
    tuneLayout->addWidget(label(kIdPointRx), 5, 1);
    tuneLayout->addWidget(label(kIdPointTxCaption, Lang(TextId::EdTxGroup)), 5, 2);
    tuneLayout->addWidget(label(kIdPointTx), 5, 3);
    tuneLayout->addWidget(label(kIdDcOffsetCaption, KeyText("dcoffset")), 6, 0);
    tuneLayout->addWidget(m_pDcOffset, 6, 1);
    tuneLayout->addWidget(m_pDcOffsetSpin, 6, 2);
    tuneLayout->addWidget(label(kIdTargetCaption, Lang(TextId::TestModeScaleFrom)), 7, 0);
    tuneLayout->addWidget(m_pTarget, 7, 1);
    tuneLayout->addWidget(label(kIdMeasuredCaption, Lang(TextId::TestModeScaleTo)), 7, 2);
    tuneLayout->addWidget(m_pMeasured, 7, 3);
    tuneLayout->addWidget(button(kIdScale, Lang(TextId::TestModeScale)), 8, 3);
    tuneLayout->addWidget(itemButton, 9, 0);
    tuneLayout->addWidget(button(kIdOk, Lang(TextId::ButtonOk)), 9, 2);
    tuneLayout->addWidget(button(kIdCancel, Lang(TextId::ButtonCancel)), 9, 3);
    middle->addWidget(tune);
    frequencyRow(kIdRxGroup, kIdVco1Rx, kIdVco2Rx, kIdRxBox0, kIdRxSpin0, middle);
    frequencyRow(kIdTxGroup, kIdVco1Tx, kIdVco2Tx, kIdTxBox0, kIdTxSpin0, middle);
    middle->addStretch(1);

    // Right: the traffic log.
    auto* right = new QVBoxLayout;
    m_pLog = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), kIdLog));
    m_pLog->setReadOnly(true);
    // Zero means no limit on lines; AppendLog() limits the log by characters instead.
    m_pLog->setMaximumBlockCount(0);
    right->addWidget(m_pLog, 1);
    right->addWidget(button(kIdClearLog, Lang(TextId::TestModeClearLog)));

    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 2);
    top->addLayout(middle, 3);
    top->addLayout(right, 3);

    connect(help, &QPushButton::clicked, this, &CRepeaterTest::OnHelp);
    connect(exitButton, &QPushButton::clicked, this, &CRepeaterTest::reject);
    connect(tuning, &QPushButton::clicked, this, &CRepeaterTest::ToggleTuning);
    connect(static_cast<QPushButton*>(Control(kIdSet)), &QPushButton::clicked, this, &CRepeaterTest::OnSet);
    connect(ptt, &QToolButton::clicked, this, &CRepeaterTest::OnPtt);
    connect(static_cast<QPushButton*>(Control(kIdClearLog)), &QPushButton::clicked, this, &CRepeaterTest::OnClearLog);
    connect(select, &QPushButton::clicked, this, &CRepeaterTest::OnSelectItem);
    connect(m_pItems, &QListWidget::itemDoubleClicked, this, [this] { OnSelectItem(); });
    connect(itemButton, &QToolButton::clicked, this, &CRepeaterTest::OnItemButton);
    connect(static_cast<QPushButton*>(Control(kIdOk)), &QPushButton::clicked, this, &CRepeaterTest::CommitItem);
    connect(static_cast<QPushButton*>(Control(kIdCancel)), &QPushButton::clicked, this, &CRepeaterTest::RevertItem);
    connect(static_cast<QPushButton*>(Control(kIdScale)), &QPushButton::clicked, this, &CRepeaterTest::ScaleValue);
    connect(m_pTabs, &CSubTabCtrl::SelChanged, this, [this] { SelectPoint(m_pTabs->currentIndex()); });
    connect(m_pValueEdit, &QLineEdit::textChanged, this, &CRepeaterTest::OnValueTyped);
    connect(m_pValueEdit, &QLineEdit::editingFinished, this, &CRepeaterTest::OnValueEditDone);
    connect(m_pSlider, &QSlider::valueChanged, this, &CRepeaterTest::OnSliderMoved);
    // Text set by the program (m_bUpdating) or while the box is hidden must not send anything;
    // only an edit by the user starts the delayed apply.
    connect(m_pDcOffset, &QLineEdit::textChanged, this, [this] {
        if (!m_bUpdating && m_pDcOffset->isVisible())
            m_timerApply.start(kApplyDelayMs);
    });

    m_timerBer.setInterval(kBerPeriodMs);
    m_timerLevel.setInterval(kLevelPeriodMs);
    // Starting a running single-shot timer restarts it, so a burst of changes ends in one
    // ApplyItemValue() after the last of them.
    m_timerApply.setSingleShot(true);
    connect(&m_timerBer, &QTimer::timeout, this, &CRepeaterTest::PollBer);
    connect(&m_timerLevel, &QTimer::timeout, this, &CRepeaterTest::PollLevel);
    connect(&m_timerApply, &QTimer::timeout, this, &CRepeaterTest::ApplyItemValue);

    // The opening state.
    m_band = BandOf(g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    const double minMhz = m_band.minHz / 1000000.0;
    const double maxMhz = m_band.maxHz / 1000000.0;
    ReadCheckFrequencies();
    static_cast<QGroupBox*>(Control(kIdRxGroup))->setTitle(KeyText("recv_freq"));
    static_cast<QGroupBox*>(Control(kIdTxGroup))->setTitle(KeyText("send_freq"));
    for (int id : {kIdVco1Rx, kIdVco1Tx})
        static_cast<QGroupBox*>(Control(id))->setTitle(Q(VcoCaption(1, minMhz, maxMhz)));
    for (int id : {kIdVco2Rx, kIdVco2Tx})
        static_cast<QGroupBox*>(Control(id))->setTitle(Q(VcoCaption(2, minMhz, maxMhz)));
    static_cast<QRadioButton*>(Control(kIdMode0))->setChecked(true);
    SetIcon(kIdPtt, false);
    SetIcon(kIdItemButton, false);
    // Each row is either a language key or, where the key is null, a numeric text id. The rows are
    // matched by index with kItemCodes, so a code added or moved there needs the same change here.
    static const std::pair<const char*, int> kItemCaptions[16] = {
        {"clock128", 0}, {"bpf", 0}, {nullptr, 5222}, {nullptr, 5223}, {nullptr, 5224}, {nullptr, 5225},
        {nullptr, 5213}, {nullptr, 5214}, {nullptr, 5215}, {nullptr, 5216}, {"powl", 0}, {"powh", 0},
        {"deviationl", 0}, {"deviationh", 0}, {nullptr, 5286}, {nullptr, 5289}};
    for (std::size_t i = 0; i < kItemCodes.size(); ++i) {
        auto* entry = new QListWidgetItem(kItemCaptions[i].first != nullptr ? KeyText(kItemCaptions[i].first)
                                                                            : Lang(kItemCaptions[i].second),
                                          m_pItems);
        // The entry carries its item code, because the row in the list is not the code;
        // OnSelectItem() reads it back from here.
        entry->setData(Qt::UserRole, kItemCodes[i]);
    }
    for (int c = 1; c <= 64; ++c)
        m_pChannel->addItem(QString::number(c));
    m_pChannel->setCurrentIndex(0);
    ShowChannelInfo(std::nullopt);
    m_pLog->document()->setMaximumBlockCount(0);

    // Check mode: the alignment controls are hidden.
    ShowControls({kIdItems, kIdSelect, kIdTuneGroup, kIdOk, kIdCancel}, false);
    ShowControls(kFrequencyGroups, false);
    ShowControls({kIdPtt}, true);
    EnableControls({kIdPtt}, false);
    ShowFrequencies();

    // Started as the last step, when every member and widget that a job's continuation may use
    // already exists.
    m_worker = std::thread([this] { WorkerLoop(); });
}

// StopWorker() returns at once if closing has already joined the worker. Otherwise it waits until
// the jobs still queued have run; they use this object, so the join has to come before the members
// go. Continuations not yet delivered are dropped by Qt along with the dialog.
CRepeaterTest::~CRepeaterTest()
{
    m_timerBer.stop();
    m_timerApply.stop();
    m_timerLevel.stop();
    StopWorker();
}

int CRepeaterTest::Run(QWidget* parent)
{
    CRepeaterTest dialog(parent);
    return dialog.exec();
}

// Searches all descendants, so controls nested in group boxes are found too. An unknown id gives
// null: ShowControls() and EnableControls() skip it, while the callers that cast the result
// directly need an id created in the constructor.
QWidget* CRepeaterTest::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

void CRepeaterTest::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids) {
        if (QWidget* w = Control(id))
            w->setVisible(show);
    }
}

void CRepeaterTest::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids) {
        if (QWidget* w = Control(id))
            w->setEnabled(enable);
    }
}

// m_pLink, when set, takes precedence over the program's shared repeater socket. The result can be
// null; senders go through CheckLink() first, and DrainInput() tests it itself.
BaseSock* CRepeaterTest::Link() const
{
    return m_pLink != nullptr ? m_pLink : RepeaterLinkSock();
}

// ---------------------------------------------------------------------------
// The worker

void CRepeaterTest::WorkerLoop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_bStop || !m_jobs.empty(); });
            // After a stop the wait lets the loop through even with an empty queue, and only then
            // does the thread end. Jobs queued before the stop are thus still carried out.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Run outside the lock, so that Post() on the GUI thread never waits for a slow exchange
        // with the repeater.
        job();
    }
}

// Must be called from the GUI thread, since a thread cannot join itself. A second call finds the
// thread no longer joinable and does nothing more, which lets both the closing sequence and the
// destructor call it.
void CRepeaterTest::StopWorker()
{
    {
        std::lock_guard lock(m_lock);
        m_bStop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

// Queues work for the worker. What work returns is run on the GUI thread by a queued call, in the
// same order as the jobs; an empty continuation is allowed. Work itself must not touch widgets or
// members such as m_values, so callers copy the link, timing and traffic sink into it beforehand.
void CRepeaterTest::Post(std::function<Continuation()> work)
{
    {
        std::lock_guard lock(m_lock);
        if (m_bStop)
            return;   // the dialog has ended: nothing more goes out
        // Raised when a job is queued and lowered when its continuation is delivered, not when the
        // exchange ends, so a result still waiting in the event queue counts as outstanding.
        ++m_nOutstanding;
        m_jobs.push_back([this, work = std::move(work)] {
            Continuation then = work();
            QMetaObject::invokeMethod(
                this,
                [this, then = std::move(then)] {
                    --m_nOutstanding;
                    if (then)
                        then();
                },
                Qt::QueuedConnection);
        });
    }
    m_wake.notify_one();
}

// Posts a job that does nothing but return the continuation. As jobs and their results keep their
// order, it runs after everything posted earlier has been exchanged and its result handled.
// EnterTuning() and StartClosing() rely on this to wait without blocking the window.
void CRepeaterTest::Then(Continuation then)
{
    Post([then = std::move(then)] { return then; });
}

TrafficSink CRepeaterTest::Traffic()
{
    // Read here on the GUI thread; the sink is called on the worker, which must not read m_nMode.
    // A line keeps the mode it was posted under even if the user changes the mode meanwhile.
    const bool berMode = m_nMode == 2;
    return [this, berMode](bool sent, std::string_view text) {
        QString shown = QString::fromStdU16String(AnsiToWide(text));
        // In bit error mode, received text that does not end in a line feed gets a line end, so
        // that the next entry starts on its own line in the log.
        if (!sent && berMode && !shown.endsWith(u'\n'))
            shown += QStringLiteral("\r\n");
        // The sink runs on the worker while the log is a widget, so the text is handed over by a
        // queued call.
        QMetaObject::invokeMethod(this, [this, shown] { AppendLog(shown); }, Qt::QueuedConnection);
    };
}

// ---------------------------------------------------------------------------
// Link use

bool CRepeaterTest::CheckLink()
{
    if (!g_bLinkCheckOpen)
        return false;
    const BaseSock* link = Link();
    if (link != nullptr && CRepeaterLink::IsUp(*link))
        return true;
    // The message box runs its own event loop, in which the poll timers go on firing. A poll that
    // arrives behind the box gets false from this method and stops its timer, as it would for a
    // lost link.
    g_bLinkCheckOpen = false;
    ShowKey("checkcon");
    g_bLinkCheckOpen = true;
    return false;
}

// Posts one line to the repeater. The callback gets the send result on the GUI thread once the
// line was tried; without a link it is called at once with 0, still inside this call. Callers must
// therefore cope with both an immediate and a late callback.
void CRepeaterTest::SendTestLine(const std::string& line, std::function<void(int)> sent)
{
    if (!CheckLink()) {
        if (sent)
            sent(0);
        return;
    }
    BaseSock* link = Link();
    const TrafficSink traffic = Traffic();
    Post([link, line, traffic, sent = std::move(sent)]() -> Continuation {
        const int result = SendLine(*link, line, traffic);
        if (!sent)
            return {};
        return [sent, result] { sent(result); };
    });
}

void CRepeaterTest::SendMode(int mode)
{
    SendTestLine(ModeLine(mode), [this, mode](int sent) {
        // Polling starts only after the mode line has gone out. Every other mode, and a mode 2
        // line that could not be sent, stops the polling and empties the boxes, so no old figures
        // remain on show.
        if (mode == 2 && sent > 0) {
            m_ber.Clear();
            m_timerBer.start(kBerPeriodMs);
        } else {
            m_timerBer.stop();
            ClearBerBoxes();
        }
    });
}

// m_bPtt changes in the callback and not here. Code that reads it directly after this call still
// sees the former state until the event loop has delivered the result.
void CRepeaterTest::SendPtt(bool key)
{
    SendTestLine(ParamLine(1, key ? 1 : 0), [this, key](int sent) {
        // The transmitter state follows only a line that went out.
        if (sent > 0) {
            m_bPtt = key;
            SetPttLook(key);
        }
    });
}

void CRepeaterTest::SendSave(int number)
{
    SendTestLine(SaveLine(number));
}

// The worker sleeps, not the window. The pause takes its place in the queue, so it separates the
// line posted before it from the one posted after it.
void CRepeaterTest::Pause(int ms)
{
    Post([ms]() -> Continuation {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return {};
    });
}

// Runs behind the lines already queued and throws away what has been received by then. It skips
// CheckLink(), so a missing link is passed over without a message.
void CRepeaterTest::DrainInput()
{
    BaseSock* link = Link();
    if (link == nullptr)
        return;
    Post([link]() -> Continuation {
        auto lock = link->LockExchange();
        link->DrainInput();
        return {};
    });
}

// Asks for a channel by its zero-based number. The channel box yields 0 to 63, and 64 is used by
// StartClosing(); anything above is refused.
void CRepeaterTest::SendCheck(int channel)
{
    if (!CheckLink() || channel > 64)
        return;
    // The list is cleared while the repeater answers; no answer leaves it so.
    m_pInfo->clear();
    // Mode 0 stays usable. The other six remain disabled until ShowChannelInfo() enables those the
    // reply allows, so without a reply they stay off.
    EnableControls({kIdMode0 + 1, kIdMode0 + 2, kIdMode0 + 3, kIdMode0 + 4, kIdMode0 + 5, kIdMode0 + 6}, false);
    BaseSock* link = Link();
    const TrafficSink traffic = Traffic();
    const EXCHANGE_TIMING_DATA timing = m_timing;
    // Copied at posting time. While closing, the exchange is still carried out, but its reply is
    // no longer shown.
    const bool closing = m_bClosing;
    Post([this, link, channel, traffic, timing, closing]() -> Continuation {
        const std::optional<std::string> reply = CheckExchange(*link, channel, timing, traffic);
        if (!reply || closing)
            return {};
        return [this, reply] { ShowChannelInfo(std::string_view(*reply)); };
    });
}

// Reads the stored values of one item from the repeater. Codes without a query keyword are
// skipped. The reply is parsed in the continuation, on the GUI thread, because the handlers there
// work on m_values as well; without a reply the values stay as they are.
void CRepeaterTest::QueryAlignItem(int code)
{
    const char* keyword = QueryKeyword(code);
    if (keyword == nullptr || !CheckLink())
        return;
    BaseSock* link = Link();
    const TrafficSink traffic = Traffic();
    const EXCHANGE_TIMING_DATA timing = m_timing;
    const std::string word = keyword;
    Post([this, link, word, traffic, timing]() -> Continuation {
        const std::optional<std::string> reply = QueryExchange(*link, word, timing, traffic);
        if (!reply)
            return {};
        return [this, reply] { ParseTestReply(*reply, m_values); };
    });
}

// Switches the squelch test of the current item on or off. A negative point means the selected one
// and a negative value means the one held in m_values: OnItemButton() starts a test with -1 and
// stops it with the value on show. The item, bandwidth and frequency come from the members, so the
// call must precede any change of m_nItem.
void CRepeaterTest::SquelchCommand(bool on, int value, int point)
{
    if (point < 0)
        point = m_nPoint;
    const int row = SquelchRow(m_nItem);
    // An out-of-range point is pulled to the nearest valid index before it is used on the arrays
    // below.
    const auto p = static_cast<std::size_t>(std::clamp(point, 0, kPoints - 1));
    const std::uint32_t v = value >= 0 ? static_cast<std::uint32_t>(value)
                                       : (row >= 0 ? m_values.squelch[static_cast<std::size_t>(row)][p] : 0u);
    const std::array<std::uint32_t, 7> args = {on ? 1u : 0u,
                                               static_cast<std::uint32_t>(m_nBandwidth),
                                               static_cast<std::uint32_t>(SquelchLevelFlag(m_nItem)),
                                               static_cast<std::uint32_t>(SquelchLevelNumber(m_nItem)),
                                               static_cast<std::uint32_t>(p),
                                               static_cast<std::uint32_t>(m_values.points[0][p].frequency),
                                               v};
    // With the link up, the first poll can be posted only after control returns to the event loop,
    // so its receive queues behind the line sent below.
    if (on)
        m_timerLevel.start(kLevelPeriodMs);
    else
        m_timerLevel.stop();
    SendTestLine(SquelchLine(args));
}

// The counterpart of SquelchCommand() for codes 15 and 16. RSSI items have no point tabs, so the
// frequency is that of the first receive point. Item 16 uses the second stored value and sends 3
// as its second argument, where item 15 sends 0.
void CRepeaterTest::RssiCommand(bool on, int value)
{
    const int index = m_nItem == 16 ? 1 : 0;
    const std::uint32_t v = value >= 0 ? static_cast<std::uint32_t>(value) : m_values.rssi[static_cast<std::size_t>(index)];
    const std::array<std::uint32_t, 5> args = {on ? 1u : 0u, m_nItem == 16 ? 3u : 0u, 0u,
                                               static_cast<std::uint32_t>(m_values.points[0][0].frequency), v};
    if (on)
        m_timerLevel.start(kLevelPeriodMs);
    else
        m_timerLevel.stop();
    SendTestLine(RssiLine(args));
}

// The frequency is taken from point set 1, which the transmit boxes fill. Item 10 has no offset
// box and passes 0xFFFF in that place.
void CRepeaterTest::DeviationCommand(std::uint16_t value, std::uint16_t dcOffset)
{
    const auto p = static_cast<std::size_t>(m_nPoint);
    SendTestLine(DeviationLine(static_cast<std::uint32_t>(m_nPoint),
                               static_cast<std::uint32_t>(m_values.points[1][p].frequency), value, dcOffset));
}

// ---------------------------------------------------------------------------
// Display

void CRepeaterTest::AppendLog(const QString& text)
{
    QTextCursor cursor = m_pLog->textCursor();
    // Moving the copied cursor to the end drops any selection in it, so new text is added after
    // the log and never replaces what the user has marked.
    cursor.movePosition(QTextCursor::End);
    // The text is cut to the characters left. Once the log is full, further traffic is not shown
    // until the log is cleared. Qt counts one character even for an empty document, so the room is
    // one less than kLogLimit at the start.
    const qsizetype room = kLogLimit - m_pLog->document()->characterCount();
    if (room <= 0)
        return;
    cursor.insertText(text.left(room));
    m_pLog->setTextCursor(cursor);
    m_pLog->ensureCursorVisible();
}

void CRepeaterTest::ShowKey(const char* key)
{
    PromptMessage message;
    message.text = KeyText(key);
    message.caption = MessageCaption();
    message.parent = this;
    UserPrompts().Message(message);
}

// Fills the list, the mode buttons and the frequency labels from a check reply. With nullopt, as
// at start-up and after alignment, ChannelInfo() supplies the content for having no reply.
void CRepeaterTest::ShowChannelInfo(std::optional<std::string_view> reply)
{
    const CHANNEL_INFO_DATA info = ChannelInfo(reply, KeyTextOf);
    m_pInfo->clear();
    for (const std::u16string& line : info.lines)
        m_pInfo->addItem(Q(line));
    for (int m = 1; m <= 6; ++m)
        Control(kIdMode0 + m)->setEnabled(info.modeEnabled[static_cast<std::size_t>(m)]);
    // An empty receive text means there is nothing new for either label, and both keep their last
    // frequencies.
    if (!info.rxText.empty()) {
        static_cast<QLabel*>(Control(kIdRxText))->setText(Q(info.rxText));
        static_cast<QLabel*>(Control(kIdTxText))->setText(Q(info.txText));
    }
}

void CRepeaterTest::ClearBerBoxes()
{
    for (int id : {kIdBer, kIdFrames, kIdMissed})
        static_cast<QLineEdit*>(Control(id))->clear();
}

// Does nothing when the id is missing or is not a button. The iconId property states which picture
// is set, 1419 for active and 1409 for idle, and can be read without comparing icons.
void CRepeaterTest::SetIcon(int id, bool active)
{
    if (auto* b = qobject_cast<QAbstractButton*>(Control(id))) {
        b->setIcon(QIcon(Q(AppFilePath(active ? u"pic/test_active.ico" : u"pic/test_idle.ico"))));
        b->setProperty("iconId", active ? 1419 : 1409);
    }
}

void CRepeaterTest::SetPttLook(bool keyed)
{
    SetIcon(kIdPtt, keyed);
    // In alignment mode the item button doubles as the PTT button for the keying items, so both
    // must show the same state; for other items its icon belongs to the squelch or RSSI test.
    if (m_bTuning && IsPttItem(m_nItem))
        SetIcon(kIdItemButton, keyed);
}

void CRepeaterTest::SetItemButtonLook(bool running)
{
    SetIcon(kIdItemButton, running);
    static_cast<QAbstractButton*>(Control(kIdItemButton))
        ->setText(Lang(running ? TextId::RepeaterTestStop : TextId::RepeaterTestStart));
}

// ---------------------------------------------------------------------------
// Check mode

void CRepeaterTest::OnSet()
{
    // The repeater is taken back to mode 0 and the transmitter released before the channel is
    // asked for. The worker's queue keeps this order. The mark is moved by hand because
    // setChecked() does not call OnTestMode().
    if (m_nMode != 0) {
        static_cast<QRadioButton*>(Control(kIdMode0))->setChecked(true);
        m_nMode = 0;
        SendMode(0);
    }
    if (m_bPtt)
        SendPtt(false);
    // The index is sent, not the number on show: channel 1 goes out as 0 and channel 64 as 63.
    SendCheck(m_pChannel->currentIndex());
}

void CRepeaterTest::OnTestMode(int mode)
{
    static_cast<QRadioButton*>(Control(kIdMode0 + mode))->setChecked(true);
    Control(kIdPtt)->setEnabled(mode >= 3);
    // Set before SendMode(), because Traffic() reads it when the line is posted and decides from
    // it how received text is logged.
    m_nMode = mode;
    SendMode(mode);
}

void CRepeaterTest::OnPtt()
{
    SendPtt(!m_bPtt);
}

void CRepeaterTest::OnClearLog()
{
    m_pLog->clear();
}

void CRepeaterTest::OnHelp()
{
    ShowHelpTopic(HelpTopicOfClass("CRepeaterTest"));
}

void CRepeaterTest::PollBer()
{
    if (m_bBerPolling)
        return;   // the last receive has not come back yet
    if (!CheckLink()) {
        m_timerBer.stop();
        return;
    }
    // At most one receive is queued at a time. Without this flag a timer faster than the link
    // would pile up receives and delay every line posted after them.
    m_bBerPolling = true;
    BaseSock* link = Link();
    const TrafficSink traffic = Traffic();
    Post([this, link, traffic]() -> Continuation {
        std::string text;
        const int n = ReceiveText(link, traffic, 128, 100, text);
        return [this, n, text] {
            // Cleared first, so that each early return below still lets the next timer tick poll
            // again.
            m_bBerPolling = false;
            // A negative result is a failed receive and ends the polling, while 0 only means that
            // nothing came within the wait, and the next tick tries again.
            if (n < 0) {
                m_timerBer.stop();
                return;
            }
            // If the timer was stopped while the receive was under way, the user has left the
            // mode; the late report must not refill the cleared boxes.
            if (n == 0 || !m_timerBer.isActive())
                return;
            const std::optional<BER_REPORT_DATA> report = ParseBerReport(text);
            if (!report)
                return;
            m_ber.Add(report->sample);
            static_cast<QLineEdit*>(Control(kIdBer))->setText(QString::fromStdString(m_ber.MeanText()));
            static_cast<QLineEdit*>(Control(kIdFrames))->setText(QString::number(report->frames));
            static_cast<QLineEdit*>(Control(kIdMissed))->setText(QString::number(report->missed));
        };
    });
}

void CRepeaterTest::PollLevel()
{
    if (m_bLevelPolling)
        return;
    if (!CheckLink()) {
        m_timerLevel.stop();
        return;
    }
    m_bLevelPolling = true;
    BaseSock* link = Link();
    const TrafficSink traffic = Traffic();
    // The item is remembered with the poll, because the selection can change during the wait of up
    // to a second.
    const int code = m_nItem;
    Post([this, link, traffic, code]() -> Continuation {
        std::string text;
        const int n = ReceiveText(link, traffic, 1024, 1000, text);
        return [this, n, text, code] {
            m_bLevelPolling = false;
            if (n < 0) {
                m_timerLevel.stop();
                return;
            }
            // A level measured for an item that has since been left would otherwise be stored
            // under the new one.
            if (!m_timerLevel.isActive() || code != m_nItem)
                return;
            const LEVEL_POLL_DATA level = ParseLevelReports(text, code);
            if (level.occurrences == 0)
                return;
            const auto value = static_cast<std::uint16_t>(level.value);
            if (IsRssiItem(code))
                m_values.rssi[static_cast<std::size_t>(code - 15)] = value;
            else if (SquelchRow(code) >= 0)
                m_values.squelch[static_cast<std::size_t>(SquelchRow(code))][static_cast<std::size_t>(m_nPoint)] = value;
            qDebug("%s%d", IsRssiItem(code) ? "Recv Rssi :" : "Recv Sql :", level.occurrences);
            // Besides the display this sets m_nValue, so the command that stops the test sends the
            // last measured level.
            ShowValue(level.value);
        };
    });
}

// ---------------------------------------------------------------------------
// Alignment mode

void CRepeaterTest::ToggleTuning()
{
    // Leaving alignment is done at once, but entering waits for the queried values. During that
    // wait m_bEntering and the disabled button keep a second entry from starting.
    if (m_bEntering)
        return;
    if (m_bTuning) {
        LeaveTuning();
        ShowTuningMode(false);
        return;
    }
    m_bEntering = true;
    Control(kIdTuning)->setEnabled(false);
    EnterTuning([this] {
        m_bEntering = false;
        Control(kIdTuning)->setEnabled(true);
        // The user may have closed the dialog during the queries; FinishEnterTuning() was then
        // skipped and the layout must stay that of check mode.
        if (m_bClosing)
            return;
        BrowsingLayout();
        ShowTuningMode(true);
    });
}

// m_bTuning has to be set first, because the three layout steps that follow read it to choose the
// controls and the frequency source. Both directions end with the repeater in mode 0.
void CRepeaterTest::ShowTuningMode(bool tuning)
{
    m_bTuning = tuning;
    ModeLayout();
    EnableFrequencyRows();
    ShowFrequencies();
    SendMode(0);
}

// Posts one query for each listed code, then waits for all of them with Then(). By the time its
// continuation runs, every reply that came has been parsed into m_values, which
// FinishEnterTuning() needs.
void CRepeaterTest::EnterTuning(Continuation then)
{
    for (int code : {0, 1, 2, 3, 4, 15, 9, 10})
        QueryAlignItem(code);
    Then([this, then = std::move(then)] {
        // A dialog that began closing meanwhile stays in check mode.
        if (!m_bClosing)
            FinishEnterTuning();
        then();
    });
}

void CRepeaterTest::FinishEnterTuning()
{
    // The clock and point values just read become the saved state. CommitItem() moves that state
    // forward and RevertItem() goes back to it.
    m_values.clockSaved = m_values.clock;
    m_nBandwidth = 0;
    for (std::size_t set = 0; set < 3; ++set) {
        for (int k = 0; k < kPoints; ++k) {
            TEST_POINT_DATA& p = m_values.points[set][static_cast<std::size_t>(k)];
            // Frequencies as read pass through FixedPointHz() with the band and the point's number
            // before the boxes or any command use them.
            p.frequency = static_cast<std::int32_t>(FixedPointHz(m_band, k, p.frequency));
            m_values.pointSaved[set][static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(p.value);
        }
    }
    m_bTuning = true;   // the layout below is that of alignment mode
    ShowControls(kFrequencyGroups, true);
    ShowControls(kBerBoxes, false);
    for (int m = 0; m < 7; ++m)
        Control(kIdMode0 + m)->hide();
    ShowControls({kIdItems}, true);
    ShowControls({kIdChannelInfo, kIdSet}, false);
    m_pItems->setCurrentRow(0);
    SelectItem(kItemCodes[0]);
    ShowControls({kIdOk, kIdCancel, kIdTuneGroup, kIdRxGroup, kIdModeGroup}, true);
    static_cast<QPushButton*>(Control(kIdTuning))->setText(Lang(TextId::TestModeAlignmentOff));
}

// Selecting the first item does the cleaning up: SelectItem() stops the timers and a running test,
// and returns from mode 1 if item 1 was active. Code 0 also starts no delayed apply, so nothing is
// sent afterwards. m_bTuning is left to the caller to clear.
void CRepeaterTest::LeaveTuning()
{
    m_pItems->setCurrentRow(0);
    SelectItem(kItemCodes[0]);
    ShowControls({kIdChannelInfo}, true);
    ShowControls({kIdItems}, false);
    ShowControls(kFrequencyGroups, false);
    ShowControls(kBerBoxes, true);
    for (int m = 0; m < 7; ++m)
        Control(kIdMode0 + m)->show();
    ShowControls(kValueControls, false);
    ShowControls({kIdOk, kIdCancel, kIdTuneGroup}, false);
    ShowControls({kIdSet}, true);
    ShowChannelInfo(std::nullopt);
    static_cast<QPushButton*>(Control(kIdTuning))->setText(Lang(TextId::TestModeAlignmentOn));
}

void CRepeaterTest::ModeLayout()
{
    ShowControls({kIdItems, kIdSelect}, m_bTuning);
    EnableControls({kIdItems, kIdSelect}, m_bTuning);
    ShowControls(kCheckOnly, !m_bTuning);
    ShowControls(kBerBoxes, !m_bTuning);
}

// Check mode leaves both rows open. In alignment mode the receive row can be edited only for item
// 1 and the transmit row only for item 9, so this must run again after each change of m_nItem.
void CRepeaterTest::EnableFrequencyRows()
{
    for (int k = 0; k < kPoints; ++k) {
        const bool rx = !m_bTuning || m_nItem == 1;
        const bool tx = !m_bTuning || m_nItem == 9;
        m_aFrequencyBoxes[static_cast<std::size_t>(k)]->setEnabled(rx);
        Control(kIdRxSpin0 + k)->setEnabled(rx);
        m_aFrequencyBoxes[static_cast<std::size_t>(k + 8)]->setEnabled(tx);
        Control(kIdTxSpin0 + k)->setEnabled(tx);
    }
}

// The order counts: SelectItem() sets m_nItem, and the two calls after it read it to open the
// right frequency row and controls.
void CRepeaterTest::OnSelectItem()
{
    QListWidgetItem* entry = m_pItems->currentItem();
    if (entry == nullptr || !m_bTuning)
        return;
    SelectItem(entry->data(Qt::UserRole).toInt());
    EnableFrequencyRows();
    EditingLayout();
}

// The stop lines are built from m_nItem, m_nPoint and m_nValue, so this has to run before any of
// them changes. Only items 2 and 3 release the transmitter here; 9 and 10 stay keyed from point to
// point and release it on OK or Cancel.
void CRepeaterTest::StopRunningTests()
{
    if (m_bRssiTest) {
        SetItemButtonLook(false);
        RssiCommand(false, m_nValue);
        m_bRssiTest = false;
    }
    if (m_bSquelchTest) {
        SetItemButtonLook(false);
        SquelchCommand(false, m_nValue, m_nPoint);
        m_bSquelchTest = false;
    }
    if ((m_nItem == 2 || m_nItem == 3) && m_bPtt)
        SendPtt(false);
}

void CRepeaterTest::SelectItem(int code)
{
    m_timerBer.stop();
    m_timerApply.stop();
    m_timerLevel.stop();
    // A test of the item left is told to stop, with that item's numbers.
    StopRunningTests();
    ShowControls(kValueControls, true);
    EnableControls(kValueControls, true);
    ShowControls(kBerBoxes, false);
    // Item 1 had put the repeater into mode 1. It is taken back to mode 0 and given 50 ms before
    // the lines of the next item follow.
    if (m_nPrevItem == 1) {
        SendMode(0);
        Pause(50);
    }
    auto* itemButton = static_cast<QAbstractButton*>(Control(kIdItemButton));
    itemButton->setVisible(code != 0 && code != 1);
    SetIcon(kIdItemButton, false);
    if (code == 1) {
        SendMode(1);
    } else if (IsPttItem(code)) {
        itemButton->setText(QStringLiteral("PTT"));
        SetIcon(kIdItemButton, m_bPtt);
    } else if (IsSquelchCode(code) || IsRssiItem(code)) {
        if (IsSquelchCode(code))
            m_nBandwidth = code <= 7 ? 0 : 1;
        itemButton->setText(Lang(TextId::RepeaterTestStart));
        // These values are measured by PollLevel() and not typed, so the box, spin and slider only
        // show them.
        EnableControls({kIdValueEdit, kIdValueSpin, kIdSlider}, false);
    }
    m_nItem = code;
    m_nPoint = 0;
    {
        // Removing and adding tabs moves the current index, and each move would call SelectPoint()
        // on a half-built row of tabs. The one call wanted is made below.
        const QSignalBlocker block(m_pTabs);
        while (m_pTabs->count() > 0)
            m_pTabs->removeTab(0);
        for (int k = 1; k <= kPoints; ++k)
            m_pTabs->InsertTab(k - 1, QString::asprintf("%s%d", "F", k));
        m_pTabs->setCurrentIndex(0);
    }
    // Must come before SelectPoint(), whose ShowValue() limits the slider and level bar to
    // m_nRangeMax.
    SetValueRange(code);
    SelectPoint(0);
    const bool points = code != 0 && !IsRssiItem(code);
    m_pTabs->setVisible(points);
    ShowControls(kPointLabels, code != 0);
    ShowControls(kDcOffsetControls, code == 9);
    ShowControls(kRatioControls, code == 9 || code == 10);
    // Kept apart from m_nItem so that the next selection knows whether mode 1 has to be ended.
    m_nPrevItem = code;
}

void CRepeaterTest::SetValueRange(int code)
{
    m_nRangeMax = RangeMax(code);
    // A narrower range can move the slider, and its valueChanged would make OnSliderMoved() take
    // that position for the user's value and send it.
    const QSignalBlocker block(m_pSlider);
    m_pValueSpin->SetRange(0, m_nRangeMax, 1);
    m_pSlider->setRange(0, m_nRangeMax);
    m_pLevel->setRange(0, m_nRangeMax);
    static_cast<QLabel*>(Control(kIdMinLabel))->setText(QStringLiteral("0"));
    static_cast<QLabel*>(Control(kIdMaxLabel))->setText(QString::number(m_nRangeMax));
}

std::int64_t CRepeaterTest::CurrentValueOf(int code, int point) const
{
    return ValueOf(code, point, false);
}

std::int64_t CRepeaterTest::SavedValueOf(int code, int point) const
{
    return ValueOf(code, point, true);
}

// Maps an item code to its place in m_values: 0 is the clock, 1 to 3 the point sets, 9 and 10 the
// deviation rows, 15 and 16 the RSSI values, and squelch codes go by SquelchRow(). Code 10 at
// point 3 reads deviation[1][3]. The clock and RSSI ignore the point, and an unknown code gives 0.
std::int64_t CRepeaterTest::ValueOf(int code, int point, bool saved) const
{
    const auto p = static_cast<std::size_t>(point);
    const ALIGN_VALUES_DATA& v = m_values;
    if (code == 0)
        return saved ? v.clockSaved : v.clock;
    if (code >= 1 && code <= 3) {
        const auto set = static_cast<std::size_t>(code - 1);
        return saved ? v.pointSaved[set][p] : v.points[set][p].value;
    }
    if (SquelchRow(code) >= 0) {
        const auto row = static_cast<std::size_t>(SquelchRow(code));
        return saved ? v.squelchSaved[row][p] : v.squelch[row][p];
    }
    if (code == 9 || code == 10) {
        const auto row = static_cast<std::size_t>(code - 9);
        return saved ? v.deviationSaved[row][p].value : v.deviation[row][p].value;
    }
    if (IsRssiItem(code)) {
        const auto i = static_cast<std::size_t>(code - 15);
        return saved ? v.rssiSaved[i] : v.rssi[i];
    }
    return 0;
}

void CRepeaterTest::SelectPoint(int point)
{
    // A tab control without tabs reports index -1, which must not reach the arrays.
    if (point < 0 || point >= kPoints)
        return;
    // Comes before m_nPoint is changed, so that the stop line names the point under test.
    StopRunningTests();
    m_nPoint = point;
    if (m_nItem == 9) {
        m_bUpdating = true;
        m_pDcOffset->setText(QString::number(m_values.deviation[0][static_cast<std::size_t>(point)].dcOffset));
        m_bUpdating = false;
    }
    ShowValue(CurrentValueOf(m_nItem, point));
    ShowSaved(SavedValueOf(m_nItem, point));
    if (m_nItem != 0) {
        const auto p = static_cast<std::size_t>(point);
        static_cast<QLabel*>(Control(kIdPointRx))
            ->setText(Q(FrequencyText(static_cast<std::uint32_t>(m_values.points[0][p].frequency))));
        static_cast<QLabel*>(Control(kIdPointTx))
            ->setText(Q(FrequencyText(static_cast<std::uint32_t>(m_values.points[1][p].frequency))));
        // Sends the chosen point to the repeater after a short wait, so stepping quickly through
        // the tabs sends only the last one. The clock has no points and is not sent again.
        m_timerApply.start(kPointApplyDelayMs);
    }
}

// Shows a value set by the program, without sending it. The slider and bar are limited to the
// range while the box shows the true number: with a range of 255, a value of 300 reads 300 in the
// box and puts the slider at 255. m_bUpdating keeps the box's change from coming back through
// OnValueTyped().
void CRepeaterTest::ShowValue(std::int64_t value)
{
    m_nValue = static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    m_bUpdating = true;
    {
        const QSignalBlocker block(m_pSlider);
        m_pSlider->setValue(static_cast<int>(std::clamp<std::int64_t>(value, 0, m_nRangeMax)));
    }
    m_pLevel->setValue(static_cast<int>(std::clamp<std::int64_t>(value, 0, m_nRangeMax)));
    m_pValueEdit->setText(QString::number(value));
    m_bValueRefused = false;
    m_bUpdating = false;
}

void CRepeaterTest::ShowSaved(std::int64_t value)
{
    static_cast<QLabel*>(Control(kIdSaved))->setText(QString::number(value));
}

void CRepeaterTest::OnValueTyped()
{
    if (m_bUpdating)
        return;
    // Refused text leaves m_nValue at the last accepted number, which OnValueEditDone() later puts
    // back. The pending apply is cancelled too, so no value goes out while the box shows something
    // else.
    const std::optional<std::int64_t> value = TypedValue(m_pValueEdit->text().toStdU16String(), m_nItem);
    if (!value) {
        // Nothing is stored or sent; the box says so when it is left.
        m_bValueRefused = true;
        m_timerApply.stop();
        return;
    }
    m_bValueRefused = false;
    if (*value != m_nValue) {
        m_nValue = static_cast<int>(*value);
        const QSignalBlocker block(m_pSlider);
        // The typed number may exceed the slider's range, so the slider and bar stop at their end
        // while m_nValue keeps the full value.
        m_pSlider->setValue(static_cast<int>(std::min<std::int64_t>(*value, m_nRangeMax)));
        m_pLevel->setValue(static_cast<int>(std::min<std::int64_t>(*value, m_nRangeMax)));
    }
    m_timerApply.start(kApplyDelayMs);
}

void CRepeaterTest::OnValueEditDone()
{
    if (!m_bValueRefused)
        return;
    // Cleared before the message opens: the box loses the focus to it, editingFinished fires
    // again, and the message would otherwise appear twice.
    m_bValueRefused = false;
    PromptMessage message;
    message.text = Lang(TextId::RepeaterTuningValueRange).arg(0).arg(FieldMax(m_nItem));
    message.caption = MessageCaption();
    message.parent = this;
    UserPrompts().Message(message);
    ShowValue(m_nValue);
}

void CRepeaterTest::OnSliderMoved(int position)
{
    if (m_bUpdating)
        return;
    m_nValue = position;
    // Writing the box emits textChanged; the flag keeps OnValueTyped() from treating the slider's
    // own number as typed text.
    m_bUpdating = true;
    m_pValueEdit->setText(QString::number(position));
    m_pLevel->setValue(position);
    m_bUpdating = false;
    m_timerApply.start(kApplyDelayMs);
}

// Stores the shown value in the working copy of the item and sends it so that the repeater uses
// it; the saved copies change only in CommitItem(). Squelch and RSSI codes match no branch, as
// their values go out through the test commands. The timer is stopped first, because direct
// callers would otherwise be followed by a second, delayed send.
void CRepeaterTest::ApplyItemValue()
{
    m_timerApply.stop();
    if (!CheckLink())
        return;
    const auto p = static_cast<std::size_t>(m_nPoint);
    const int code = m_nItem;
    if (code >= 1 && code <= 3) {
        TEST_POINT_DATA& point = m_values.points[static_cast<std::size_t>(code - 1)][p];
        point.value = static_cast<std::int16_t>(m_nValue);
        SendTestLine(PointLine(QueryKeyword(code), point));
    } else if (code == 0) {
        SendTestLine(ClockLine(m_nValue));
        m_values.clock = m_nValue;
    } else if (code == 9) {
        bool ok = false;
        const long long dc = m_pDcOffset->text().trimmed().toLongLong(&ok);
        // Checked before either number is stored: an offset of 70000 brings the message, and both
        // the deviation and the offset stay unchanged.
        if (!ok || dc < 0 || dc > 65535) {
            PromptMessage message;
            message.text = Lang(TextId::RepeaterTuningValueRange).arg(0).arg(65535);
            message.caption = MessageCaption();
            message.parent = this;
            UserPrompts().Message(message);
            return;
        }
        m_values.deviation[0][p].value = static_cast<std::uint16_t>(m_nValue);
        m_values.deviation[0][p].dcOffset = static_cast<std::uint16_t>(dc);
        DeviationCommand(static_cast<std::uint16_t>(m_nValue), static_cast<std::uint16_t>(dc));
    } else if (code == 10) {
        m_values.deviation[1][p].value = static_cast<std::uint16_t>(m_nValue);
        DeviationCommand(static_cast<std::uint16_t>(m_nValue), 0xFFFF);
    }
}

void CRepeaterTest::OnItemButton()
{
    const int code = m_nItem;
    if (IsPttItem(code)) {
        SendPtt(!m_bPtt);
    } else if (IsSquelchCode(code)) {
        if (m_bSquelchTest) {
            SetItemButtonLook(false);
            SquelchCommand(false, m_nValue, m_nPoint);
        } else {
            SetItemButtonLook(true);
            // A test starts from the stored level, asked for with -1, and is stopped with the
            // level on show, which the polls have updated meanwhile.
            SquelchCommand(true, -1, m_nPoint);
        }
        m_bSquelchTest = !m_bSquelchTest;
    } else if (IsRssiItem(code)) {
        if (m_bRssiTest) {
            SetItemButtonLook(false);
            RssiCommand(false, m_nValue);
        } else {
            SetItemButtonLook(true);
            RssiCommand(true, -1);
        }
        m_bRssiTest = !m_bRssiTest;
    }
}

// Brings one set of squelch points to another, sending only those that differ. With 10, 20, 30 in
// from and 10, 25, 30 in to, just point 1 is sent with 20, and to then equals from. CommitItem()
// copies working values to saved ones and RevertItem() the other way round.
void CRepeaterTest::SendSquelchPoints(const SquelchPoints& from, SquelchPoints& to)
{
    for (int k = 0; k < kPoints; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        if (from[kk] == to[kk])
            continue;
        SquelchCommand(false, from[kk], k);
        to[kk] = from[kk];
        // Each line sent is followed by 50 ms before the next; unchanged points cost no time.
        Pause(50);
    }
}

void CRepeaterTest::SendRssi(std::uint16_t from, std::uint16_t& to)
{
    if (from == to)
        return;
    RssiCommand(false, from);
    to = from;
}

// Makes the working values of the item the saved ones and tells the repeater to store them. All
// points of the item are taken over, not just the one on show. The save line goes last, after the
// transmitter is released and changed levels have been sent.
void CRepeaterTest::CommitItem()
{
    BrowsingLayout();
    const int code = m_nItem;
    const auto p = static_cast<std::size_t>(m_nPoint);
    if (code == 0) {
        m_values.clockSaved = m_values.clock;
        ShowSaved(m_values.clockSaved);
        SendSave(0);
    } else if (code >= 1 && code <= 3) {
        const auto set = static_cast<std::size_t>(code - 1);
        for (std::size_t k = 0; k < kPoints; ++k)
            m_values.pointSaved[set][k] = static_cast<std::uint16_t>(m_values.points[set][k].value);
        if (m_bPtt)
            SendPtt(false);
        ShowSaved(m_values.pointSaved[set][p]);
        SendSave(code);
    } else if (IsSquelchCode(code)) {
        const auto row = static_cast<std::size_t>(SquelchRow(code));
        SendSquelchPoints(m_values.squelch[row], m_values.squelchSaved[row]);
        m_timerLevel.stop();
        SetItemButtonLook(false);
        m_bSquelchTest = false;
        // Squelch codes translate to a number of their own for the save line, whereas the other
        // items send their code unchanged.
        SendSave(SaveNumber(code));
        // Level reports may still be arriving from the test that has just been stopped; they are
        // discarded so that the next exchange does not read them as its reply.
        DrainInput();
        ShowSaved(m_values.squelchSaved[row][p]);
    } else if (code == 9 || code == 10) {
        if (m_bPtt)
            SendPtt(false);
        const auto row = static_cast<std::size_t>(code - 9);
        m_values.deviationSaved[row] = m_values.deviation[row];
        ShowSaved(m_values.deviation[row][p].value);
        SendSave(code);
    } else if (IsRssiItem(code)) {
        const auto i = static_cast<std::size_t>(code - 15);
        SendRssi(m_values.rssi[i], m_values.rssiSaved[i]);
        m_timerLevel.stop();
        SetItemButtonLook(false);
        m_bRssiTest = false;
        SendSave(code);
        DrainInput();
        ShowSaved(m_values.rssiSaved[i]);
    }
}

// Puts the saved values back into the working copy and sends them to the repeater, without a save
// line. The transmitter is released first for items that can be keyed.
void CRepeaterTest::RevertItem()
{
    BrowsingLayout();
    const int code = m_nItem;
    const auto p = static_cast<std::size_t>(m_nPoint);
    if (code == 0) {
        m_values.clock = m_values.clockSaved;
        ShowValue(m_values.clock);
    } else if (code >= 1 && code <= 3) {
        const auto set = static_cast<std::size_t>(code - 1);
        for (std::size_t k = 0; k < kPoints; ++k)
            m_values.points[set][k].value = static_cast<std::int16_t>(m_values.pointSaved[set][k]);
        ShowValue(m_values.points[set][p].value);
        if (m_bPtt)
            SendPtt(false);
    } else if (IsSquelchCode(code)) {
        const auto row = static_cast<std::size_t>(SquelchRow(code));
        // The arguments are the reverse of those in CommitItem(): saved levels are sent and
        // overwrite the working ones.
        SendSquelchPoints(m_values.squelchSaved[row], m_values.squelch[row]);
        m_timerLevel.stop();
        ShowValue(m_values.squelch[row][p]);
        SetItemButtonLook(false);
        m_bSquelchTest = false;
        // The changed points have already gone out one by one, so the common apply at the end is
        // not needed; the RSSI branch returns for the same reason.
        return;
    } else if (code == 9 || code == 10) {
        if (m_bPtt)
            SendPtt(false);
        const auto row = static_cast<std::size_t>(code - 9);
        m_values.deviation[row] = m_values.deviationSaved[row];
        ShowValue(m_values.deviation[row][p].value);
        if (code == 9) {
            // Restoring the offset must not look like typing, which would start the delayed apply
            // on top of the direct one below.
            m_bUpdating = true;
            m_pDcOffset->setText(QString::number(m_values.deviation[0][p].dcOffset));
            m_bUpdating = false;
        }
    } else if (IsRssiItem(code)) {
        const auto i = static_cast<std::size_t>(code - 15);
        SendRssi(m_values.rssiSaved[i], m_values.rssi[i]);
        m_timerLevel.stop();
        ShowValue(m_values.rssi[i]);
        SetItemButtonLook(false);
        m_bRssiTest = false;
        return;
    }
    // The repeater goes back to the saved state; nothing is stored.
    ApplyItemValue();
}

// Computes a new value from the current one and the two numbers typed. Text that is not a number
// counts as 0, and when ScaledValue() gives no result nothing changes. The new value is sent at
// once rather than after the typing delay.
void CRepeaterTest::ScaleValue()
{
    bool okTarget = false;
    bool okMeasured = false;
    const long long target = m_pTarget->text().trimmed().toLongLong(&okTarget);
    const long long measured = m_pMeasured->text().trimmed().toLongLong(&okMeasured);
    const std::optional<std::int64_t> scaled =
        ScaledValue(m_nValue, okTarget ? target : 0, okMeasured ? measured : 0);
    if (!scaled)
        return;
    ShowValue(*scaled);
    ApplyItemValue();
}

// The state for picking an item: list, choice button and tuning button are usable and everything
// that edits a value is hidden. OK and Cancel both return to it before they do their work.
void CRepeaterTest::BrowsingLayout()
{
    EnableControls({kIdItems, kIdSelect, kIdTuning}, true);
    m_pTabs->hide();
    ShowControls({kIdOk, kIdCancel, kIdItemButton}, false);
    ShowControls(kPointLabels, false);
    ShowControls(kRatioControls, false);
    ShowControls(kDcOffsetControls, false);
    ShowControls(kValueControls, false);
}

// The state for editing an item. The list and the tuning button are disabled, so an item is left
// through OK or Cancel and its values are either saved or taken back.
void CRepeaterTest::EditingLayout()
{
    EnableControls({kIdItems, kIdSelect, kIdTuning}, false);
    ShowControls({kIdOk, kIdCancel}, true);
    ShowControls(kValueControls, true);
    const int code = m_nItem;
    m_pTabs->setVisible(code != 0 && !IsRssiItem(code));
    Control(kIdItemButton)->setVisible(code != 0 && code != 1);
    ShowControls(kPointLabels, code != 0);
    ShowControls(kDcOffsetControls, code == 9);
    ShowControls(kRatioControls, code == 9 || code == 10);
}

// ---------------------------------------------------------------------------
// Frequency rows

QLineEdit* CRepeaterTest::FrequencyBox(int box) const
{
    return m_aFrequencyBoxes[static_cast<std::size_t>(box)];
}

void CRepeaterTest::ShowFrequencies()
{
    bool outside = false;
    for (int box = 0; box < 16; ++box) {
        const int k = box % 8;
        std::int64_t hz;
        if (m_bTuning)
            hz = m_values.points[box < 8 ? 0 : 1][static_cast<std::size_t>(k)].frequency;
        else
            hz = box < 8 ? m_aCheckRxHz[static_cast<std::size_t>(k)] : m_aCheckTxHz[static_cast<std::size_t>(k)];
        // A frequency outside the band is not written into its box. One such value, for instance a
        // 0 from a missing setting, is enough to have all sixteen boxes validated below.
        if (hz >= m_band.minHz && hz <= m_band.maxHz)
            FrequencyBox(box)->setText(Q(FrequencyText(static_cast<std::uint32_t>(hz))));
        else
            outside = true;
    }
    if (outside) {
        for (int box = 0; box < 16; ++box)
            ValidateFrequency(box);
    }
}

// The frequency the box's point holds now.
std::int64_t CRepeaterTest::StoredHz(int box) const
{
    const auto k = static_cast<std::size_t>(box % 8);
    if (m_bTuning)
        return m_values.points[box < 8 ? 0 : 1][k].frequency;
    return box < 8 ? m_aCheckRxHz[k] : m_aCheckTxHz[k];
}

// A box whose number the reading would cut short is refused with a message
// and shows its point's frequency again. True when it was refused.
bool CRepeaterTest::RefuseFrequency(int box)
{
    QLineEdit* edit = FrequencyBox(box);
    const QString typed = edit->text();
    // Text that can be read passes here, even if it lies outside the band; ValidateFrequency()
    // corrects that afterwards.
    if (BoxTextToHz(typed.toStdU16String()))
        return false;
    // The box gets its readable frequency back before the message opens. The message takes the
    // focus, editingFinished fires again, and the check then finds nothing to refuse.
    edit->setText(Q(FrequencyText(ValidatedHz(m_band, box % 8, StoredHz(box)))));
    PromptMessage message;
    message.text = TestFrequencyRules::RefusalText(typed);
    message.caption = MessageCaption();
    message.parent = this;
    UserPrompts().Message(message);
    return true;
}

// Corrects the text of the box only; the stored frequency follows in StoreFrequency(). The box is
// rewritten just when the valid frequency differs from the typed one, so a good entry keeps the
// form the user gave it.
void CRepeaterTest::ValidateFrequency(int box)
{
    if (RefuseFrequency(box))
        return;
    QLineEdit* edit = FrequencyBox(box);
    const std::int64_t hz = BoxTextToHz(edit->text().toStdU16String()).value_or(0);
    const std::uint32_t valid = ValidatedHz(m_band, box % 8, hz);
    if (valid != hz)
        edit->setText(Q(FrequencyText(valid)));
}

void CRepeaterTest::StoreFrequency(int box)
{
    if (box < 0 || box >= 16)
        return;
    ValidateFrequency(box);
    // Read again from the box, because the validation above may have replaced its text.
    const auto hz = static_cast<std::uint32_t>(BoxTextToHz(FrequencyBox(box)->text().toStdU16String()).value_or(0));
    const auto k = static_cast<std::size_t>(box % 8);
    if (m_bTuning) {
        if (box < 8) {
            m_values.points[0][k].frequency = static_cast<std::int32_t>(hz);
        } else {
            m_values.points[1][k].frequency = static_cast<std::int32_t>(hz);
            // One transmit box serves both transmit point sets, which belong to items 2 and 3, so
            // their frequencies must change together.
            m_values.points[2][k].frequency = static_cast<std::int32_t>(hz);
        }
    } else if (box < 8) {
        m_aCheckRxHz[k] = hz;
    } else {
        m_aCheckTxHz[k] = hz;
    }
}

void CRepeaterTest::StepFrequency(int box, int delta)
{
    if (box < 0 || box >= 16 || !FrequencyBox(box)->isEnabled() || RefuseFrequency(box))
        return;
    const std::int64_t hz = BoxTextToHz(FrequencyBox(box)->text().toStdU16String()).value_or(0);
    FrequencyBox(box)->setText(Q(FrequencyText(SteppedHz(m_band, box % 8, hz, delta))));
    // setText() does not fire editingFinished. With the focus in the box, leaving it does, and
    // StoreFrequency() then takes over the stepped frequency.
    FrequencyBox(box)->setFocus();
}

// Reads the check frequencies in Hz, with keys numbered from 0, so recvfreq0 belongs to box F1. A
// missing or unreadable entry becomes 0, and ShowFrequencies() deals with it.
void CRepeaterTest::ReadCheckFrequencies()
{
    for (int k = 0; k < kPoints; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const std::u16string index = QString::number(k).toStdU16String();
        auto read = [](const std::u16string& key) {
            const QString text = Q(CBase::ReadIniString(u"CHECKFREQ", key)).trimmed();
            return static_cast<std::uint32_t>(text.toULongLong());
        };
        m_aCheckRxHz[kk] = read(u"recvfreq" + index);
        m_aCheckTxHz[kk] = read(u"sendfreq" + index);
    }
}

// Uses the same section and keys as the reading and writes plain Hz, so the two methods have to be
// changed together.
void CRepeaterTest::WriteCheckFrequencies()
{
    for (int k = 0; k < kPoints; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const std::u16string index = QString::number(k).toStdU16String();
        CBase::WriteIniString(u"CHECKFREQ", u"recvfreq" + index, QString::number(m_aCheckRxHz[kk]).toStdU16String());
        CBase::WriteIniString(u"CHECKFREQ", u"sendfreq" + index, QString::number(m_aCheckTxHz[kk]).toStdU16String());
    }
}

// ---------------------------------------------------------------------------
// Keys and closing

void CRepeaterTest::keyPressEvent(QKeyEvent* event)
{
    // Enter ends the entry in an edit box and must do no more; QDialog would look for a default
    // button to press. Other keys go on to QDialog, so Escape still reaches reject().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CRepeaterTest::closeEvent(QCloseEvent* event)
{
    if (m_bClosed) {
        QDialog::closeEvent(event);
        return;
    }
    // The window stays open while the last lines go out. StartClosing() ends the dialog itself
    // once the worker is finished, and m_bClosed then lets the event through.
    event->ignore();
    StartClosing();
}

void CRepeaterTest::reject()
{
    if (m_bClosed) {
        QDialog::reject();
        return;
    }
    StartClosing();
}

// Overridden like reject() and closeEvent(), so that no way of ending the dialog skips the closing
// lines. StartClosing() calls QDialog::done() directly when they are through.
void CRepeaterTest::done(int result)
{
    if (m_bClosed) {
        QDialog::done(result);
        return;
    }
    StartClosing();
}

void CRepeaterTest::StartClosing()
{
    if (m_bClosing)
        return;
    // Set before anything is posted: SendCheck() copies it to suppress its reply, and an entry
    // into alignment still waiting for its queries sees it and gives up.
    m_bClosing = true;
    m_timerBer.stop();
    m_timerApply.stop();
    m_timerLevel.stop();
    if (m_nMode != 0) {
        m_nMode = 0;
        SendMode(0);
    }
    if (m_bPtt)
        SendPtt(false);
    // Alignment is left while lines can still be posted, because a running test has to be told to
    // stop.
    if (m_bTuning) {
        LeaveTuning();
        m_bTuning = false;
    }
    m_timerApply.stop();
    // The number 64 lies just past the 0 to 63 of the channel box, so this request belongs to no
    // channel the user can choose.
    SendCheck(64);
    WriteCheckFrequencies();
    // Runs after all lines above have been tried and their results handled, so joining the worker
    // here does not hold up the window for them. m_bClosed must be set before QDialog::done(), as
    // the overrides above use it to let the dialog end.
    Then([this] {
        StopWorker();
        m_bClosed = true;
        QDialog::done(QDialog::Rejected);
    });
}

// Tab follows the reading order, with Help as its last stop; Qt's own order is used only when that
// finds no next control.
bool CRepeaterTest::focusNextPrevChild(bool next)
{
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}
