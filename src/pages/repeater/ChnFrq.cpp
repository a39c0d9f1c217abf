#include "pages/repeater/ChnFrq.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/controls/ReadingOrder.h"
#include "common/BaseUtil.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsRepeaterPages.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "repeater/RepeaterData.h"

using namespace RepeaterChnFrqRules;
using Form::KeyText;

namespace {

bool NorthAmerica()
{
    return CSettings::FileExists(AppFilePath(u"NAmerica.txt"));
}

constexpr int kLabelX = 16;
constexpr int kFieldX = 170;
constexpr int kRow = 30;
constexpr int kColourCodeWidth = 140;
// The send and receive frequencies each stand in a group box (TX, RX) with
// room for its title above the row; so do the slot keys.
constexpr int kGroupTitle = 22;
constexpr int kGroupBottom = 8;
constexpr int kTxGroupTop = 34;
constexpr int kSendGap = kTxGroupTop + kGroupTitle - 40;            // row 0 at 40 + gap
constexpr int kRxGroupTop = kTxGroupTop + kGroupTitle + 24 + kGroupBottom + 4;
constexpr int kReceiveGap = kRxGroupTop + kGroupTitle - 70 - kSendGap; // row 1 at 70 + gaps
constexpr int kGroupHeight = kGroupTitle + 24 + kGroupBottom;
constexpr int kOffsetGap = kRxGroupTop + kGroupHeight + 4 - 100 - kSendGap - kReceiveGap;
// What the three gaps move every row below the receive row.
constexpr int kRowsMoved = kSendGap + kReceiveGap + kOffsetGap;
// The slot keys move further down under their group's title.
constexpr int kKeyGroupTop = 190 + 60 - 4 + kRowsMoved;
constexpr int kKeyRowsMoved = kKeyGroupTop + kGroupTitle - (40 + 7 * kRow + kRowsMoved);

// A scroll area that asks for room for its whole canvas: the page opens as
// large as its controls and scrolls only where its window cannot be.
class CWholeCanvasArea final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() != nullptr ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

CChnFrq::CChnFrq()
{
}

CChnFrq::~CChnFrq()
{
    // No handler may run on a page that is going away.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QChar CChnFrq::Decimal() const
{
    return QChar(CBaseUtil::GetDecimalSeparator());
}

QString CChnFrq::Number(double v) const
{
    QString text = QString::number(v, 'g', 15);
    if (Decimal() != u'.')
        text.replace(u'.', Decimal());
    return text;
}

void CChnFrq::SetRepeaterChannel(int index, int channelType)
{
    if (index >= 0 && index < kRepeaterChannelCount)
        m_index = index;
    if (channelType >= 1 && channelType <= 3)
        m_type = channelType;
}

void CChnFrq::BuildRows()
{
    // The lists are rows over the values the editor shows (CHN_FRQ_VALUES);
    // the page fills their entries on each load. The frequency, colour code
    // and tone texts are rows without a binding: the page reads and checks
    // them itself. Rows 7 on are the rows below the colour code's 60-pixel
    // row: the slot keys of digital channels, the tone rows of the others, in
    // the same places.
    using V = CHN_FRQ_VALUES;
    auto edit = [](int id, int label, int maxLength, int row, int width = 160) {
        return FormRow(FormKind::Edit, id, 0, FORM_BINDING{}).Label(label).MaxLength(maxLength).PixelWidth(width).At(row);
    };
    auto list = [](int id, int label, int row, FORM_BINDING bind, std::function<void(QComboBox*)> fill = {}) {
        return FormRow(FormKind::List, id, 0, std::move(bind)).Label(label).PixelWidth(160).At(row).Fill(std::move(fill));
    };
    // A list whose value is the entry's position. A value outside the list's
    // range is none of the radio's choices: the list shows its first entry,
    // which every store writes (a look's included).
    auto byPosition = [&list](int id, int label, int row, int V::*member) {
        return list(id, label, row, FormMember(member)).Positions().RepairUnlisted();
    };
    // A list whose value is the entry's item data (none missing: entry 0).
    auto byData = [&list](int id, int label, int row, int V::*member) {
        return list(id, label, row, FormMember(member));
    };
    auto tones = [](const QStringList& entries, int maxLength) {
        return [entries, maxLength](QComboBox* c) {
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->lineEdit()->setMaxLength(maxLength);
            c->addItems(entries);
        };
    };
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(edit(kIdSend, kIdSendLabel, 10, 0).GapAbove(kSendGap));
    rows.push_back(edit(kIdReceive, kIdReceiveLabel, 10, 1).GapAbove(kReceiveGap));
    rows.push_back(edit(kIdOffset, kIdOffsetLabel, 7, 2).GapAbove(kOffsetGap));
    rows.push_back(byPosition(kIdPower, kIdPowerLabel, 3, &V::power));
    rows.push_back(byPosition(kIdBandWidth, kIdBandWidthLabel, 4, &V::bandWidth));
    rows.push_back(edit(kIdColourCode, kIdColourCodeLabel, 2, 5, kColourCodeWidth));
    // A key number the key area does not hold shows the first entry (no
    // key), which the next store writes.
    rows.push_back(byData(kIdKey1, kIdKey1Label, 7, &V::key1).RepairUnlisted());
    rows.push_back(byData(kIdKey2, kIdKey2Label, 8, &V::key2).RepairUnlisted());
    rows.push_back(byPosition(kIdSquelch, kIdSquelchLabel, 7, &V::squelch));
    rows.push_back(byPosition(kIdTxType, kIdTxTypeLabel, 8, &V::txType));
    rows.push_back(list(kIdCtcss, kIdCtcssLabel, 9, FORM_BINDING{}, tones(m_tones.ctcss, 5)));
    rows.push_back(list(kIdDcs, kIdDcsLabel, 10, FORM_BINDING{}, tones(m_tones.dcs, 3)));
    rows.push_back(byPosition(kIdRxType, kIdRxTypeLabel, 11, &V::rxType));
    // A group without an entry (switched off, or no group at all) shows
    // "none", which the next store writes.
    rows.push_back(byData(kIdGroup, kIdGroupLabel, 12, &V::group).NoSelection(0).RepairUnlisted());
    rows.push_back(byPosition(kIdTxMode, kIdTxModeLabel, 13, &V::txMode));
    m_pForm = std::make_unique<CPageForm<CHN_FRQ_VALUES>>(std::move(rows));
    m_pForm->BuildFixed(m_pCanvas, FORM_PIXELS{.labelX = kLabelX, .fieldX = kFieldX, .top = 40, .rowHeight = kRow});
    m_pForm->SetLabelKeys({
        {kIdSend, "freq"},        {kIdReceive, "freq"},       {kIdOffset, "offset"},
        {kIdPower, "send_pow"},   {kIdBandWidth, "band_width"}, {kIdColourCode, "color_code"},
        {kIdKey1, "slot0_encrypt"}, {kIdKey2, "slot1_encrypt"}, {kIdSquelch, "sql"},
        // The two CSS type rows say their side: "TX CSS Type", "RX CSS Type".
        {kIdTxType, "csstypetx."}, {kIdCtcss, "ctcssfreq"},   {kIdDcs, "cdcsscode"},
        {kIdRxType, "csstyperx."}, {kIdGroup, "ctcsscdcssgroup."}, {kIdTxMode, "txctcsscdcssmode."},
    });
}

void CChnFrq::OnInitialUpdate()
{
    SetPageCaption(KeyText("chnset").toStdU16String());
    m_tones = RepeaterToneLists(TONE_LIST_OPTIONS{false, 1001});

    // The controls stand at their places on a canvas in a scroll area: where
    // the window is smaller than the page (a large interface scale), the page
    // scrolls instead of being cut off.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new CWholeCanvasArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // It only holds the page: no Tab stop of its own, and the controls on it
    // are the page's own (it still scrolls a focused control into view).
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    outer->addWidget(scroll);
    m_pCanvas = new QWidget;
    m_pCanvas->setObjectName(QStringLiteral("canvas"));
    scroll->setWidget(m_pCanvas);
    QWidget* const canvas = m_pCanvas;

    auto* title = new QLabel(canvas);
    title->setObjectName(QString::number(kIdTitle));
    title->setGeometry(kLabelX, 8, 400, 22);

    auto* txGroup = new QGroupBox(KeyText("tx"), canvas);
    txGroup->setObjectName(QString::number(kIdTxGroup));
    txGroup->setGeometry(8, kTxGroupTop, 340, kGroupHeight);
    auto* rxGroup = new QGroupBox(KeyText("rx"), canvas);
    rxGroup->setObjectName(QString::number(kIdRxGroup));
    rxGroup->setGeometry(8, kRxGroupTop, 340, kGroupHeight);
    BuildRows();
    for (int id : {kIdKey1, kIdKey2})
        m_pForm->ShiftRow(id, kKeyRowsMoved);
    auto* send = Form::Ctl<QLineEdit>(this, kIdSend);
    auto* receive = Form::Ctl<QLineEdit>(this, kIdReceive);
    auto* offset = Form::Ctl<QLineEdit>(this, kIdOffset);
    // The two copy buttons say what they do ("Rx = Tx + Offset"), each as
    // wide as its text, side by side after the offset.
    auto* copyToReceive = new QPushButton(KeyText("copytx"), canvas);
    copyToReceive->setObjectName(QString::number(kIdCopyToReceive));
    const int toReceiveWidth = std::max(40, copyToReceive->sizeHint().width());
    copyToReceive->setGeometry(kFieldX + 168, 100 + kRowsMoved, toReceiveWidth, 24);
    auto* copyToSend = new QPushButton(KeyText("copyrx"), canvas);
    copyToSend->setObjectName(QString::number(kIdCopyToSend));
    copyToSend->setGeometry(kFieldX + 168 + toReceiveWidth + 4, 100 + kRowsMoved,
                            std::max(40, copyToSend->sizeHint().width()), 24);

    auto* power = Form::Ctl<QComboBox>(this, kIdPower);
    auto* bandWidth = Form::Ctl<QComboBox>(this, kIdBandWidth);
    auto* colourCode = Form::Ctl<QLineEdit>(this, kIdColourCode);
    auto* spin = new QSpinBox(canvas);
    spin->setObjectName(QString::number(kIdColourSpin));
    spin->setFocusPolicy(Qt::NoFocus);
    spin->setRange(-1, 16);
    spin->setValue(7);
    // The colour code's box and its arrows side by side, as wide as the
    // rows above.
    colourCode->setFixedWidth(kColourCodeWidth);
    spin->setGeometry(kFieldX + kColourCodeWidth, 190 + kRowsMoved, 20, 24);

    auto* keyGroup = new QGroupBox(KeyText("slotkeys"), canvas);
    keyGroup->setObjectName(QString::number(kIdKeyGroup));
    keyGroup->setGeometry(8, kKeyGroupTop, 340, kGroupTitle + 24 + kRow + kGroupBottom);
    auto* key1 = Form::Ctl<QComboBox>(this, kIdKey1);
    auto* key2 = Form::Ctl<QComboBox>(this, kIdKey2);
    auto* squelch = Form::Ctl<QComboBox>(this, kIdSquelch);
    auto* txType = Form::Ctl<QComboBox>(this, kIdTxType);
    auto* ctcss = Form::Ctl<QComboBox>(this, kIdCtcss);
    auto* dcs = Form::Ctl<QComboBox>(this, kIdDcs);
    auto* rxType = Form::Ctl<QComboBox>(this, kIdRxType);
    auto* group = Form::Ctl<QComboBox>(this, kIdGroup);
    auto* txMode = Form::Ctl<QComboBox>(this, kIdTxMode);

    auto* help = new QPushButton(QString::fromStdU16String(CLangText::GetLangString(TextId::ButtonHelp)), canvas);
    help->setObjectName(QString::number(kIdHelp));
    help->setGeometry(440, 8, 90, 26);
    BindHelpButton(help);
    auto* close = new QPushButton(QString::fromStdU16String(CLangText::GetLangString(TextId::AboutOk)), canvas);
    close->setObjectName(QString::number(kIdClose));
    close->setGeometry(440, 40, 90, 26);
    // OK and Help stand at the top right: Tab reaches them after the rows.
    ReadingOrder::PutLast(close, ReadingOrder::LastStop::Closing);
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });

    // Changes that store at once.
    for (QLineEdit* edit : {send, receive, colourCode})
        connect(edit, &QLineEdit::textEdited, this, [this] { StoreEdit(); });
    connect(send, &QLineEdit::editingFinished, this, [this] { OnLeaveFrequency(true); });
    connect(receive, &QLineEdit::editingFinished, this, [this] { OnLeaveFrequency(false); });
    connect(colourCode, &QLineEdit::editingFinished, this, [this] { OnLeaveColourCode(); });
    connect(offset, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double v = RepeaterChnRules::ParseNumber(text, Decimal(), &ok);
        if (ok)
            m_offset = v;
    });
    connect(copyToReceive, &QPushButton::clicked, this, [this] { OnCopy(true); });
    connect(copyToSend, &QPushButton::clicked, this, [this] { OnCopy(false); });
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, spin, colourCode](int v) {
        if (m_loading)
            return;
        colourCode->setText(RepeaterChnRules::StepColourCode(colourCode->text(), v > 7 ? 1 : -1));
        {
            const QSignalBlocker block(spin);
            spin->setValue(7);
        }
        StoreEdit();
    });
    for (QComboBox* list : {power, bandWidth, key1, key2, squelch, group, txMode})
        connect(list, qOverload<int>(&QComboBox::activated), this, [this] { StoreEdit(); });
    connect(txType, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ApplyToneEnables(index);
        StoreEdit();
    });
    connect(rxType, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ApplyRxEnables(index);
        StoreEdit();
    });
    for (QComboBox* tone : {ctcss, dcs}) {
        const bool isCtcss = tone == ctcss;
        connect(tone, qOverload<int>(&QComboBox::activated), this, [this, tone](int index) {
            tone->setEditText(tone->itemText(index));
            StoreEdit();
        });
        connect(tone->lineEdit(), &QLineEdit::textEdited, this, [this, tone, isCtcss](const QString& text) {
            const TYPED_CHECK check = isCtcss ? CheckCtcssTyping(text, Decimal()) : CheckDcsTyping(text, Decimal());
            if (check.invalid)
                ShowRefusal(KeyText("invalid"));
            if (check.changed) {
                tone->setEditText(check.text);
                tone->lineEdit()->end(false);
            }
            StoreEdit();
        });
    }

    LoadPage();
    if (m_offset < 0.000001)
        m_offset = 10;
    offset->setText(Number(m_offset));
    Layout();
}

void CChnFrq::Layout()
{
    const bool digital = m_type == REPEATER_CHANNEL_DIGITAL;
    const bool analog = m_type == REPEATER_CHANNEL_ANALOG;
    m_pForm->SetRowVisible(kIdColourCode, !analog);
    Form::Ctl<QWidget>(this, kIdColourSpin)->setVisible(!analog);
    Form::Ctl<QWidget>(this, kIdKeyGroup)->setVisible(digital);
    for (int id : {kIdKey1, kIdKey2})
        m_pForm->SetRowVisible(id, digital);
    const int toneRows[] = {kIdSquelch, kIdTxType, kIdCtcss, kIdDcs, kIdRxType, kIdGroup, kIdTxMode};
    for (int id : toneRows)
        m_pForm->SetRowVisible(id, !digital);
    // Without the colour code the rows below it move up by its 60-pixel row.
    const int shift = analog ? -kColourCodeRowHeight : 0;
    if (shift != m_lowerShift) {
        for (int id : {kIdKey1, kIdKey2})
            m_pForm->ShiftRow(id, shift - m_lowerShift);
        for (int id : toneRows)
            m_pForm->ShiftRow(id, shift - m_lowerShift);
        auto* keyGroup = Form::Ctl<QWidget>(this, kIdKeyGroup);
        keyGroup->move(keyGroup->x(), keyGroup->y() + shift - m_lowerShift);
        m_lowerShift = shift;
    }
    // The canvas is as large as what it shows, and so is what scrolls.
    const QRect shown = m_pCanvas->childrenRect();
    m_pCanvas->resize(shown.right() + 1 + kLabelX, shown.bottom() + 1 + kGroupBottom);
}

void CChnFrq::ApplyToneEnables(int txType)
{
    Form::Ctl<QComboBox>(this, kIdCtcss)->setEnabled(txType == 1);
    Form::Ctl<QComboBox>(this, kIdDcs)->setEnabled(txType == 2 || txType == 3);
}

void CChnFrq::ApplyRxEnables(int rxType)
{
    auto* group = Form::Ctl<QComboBox>(this, kIdGroup);
    auto* mode = Form::Ctl<QComboBox>(this, kIdTxMode);
    group->setEnabled(rxType == 1);
    mode->setEnabled(rxType == 1);
    // Without a receive tone the store writes group 0 and mode 0: both lists
    // show their first entry.
    if (rxType != 1) {
        mode->setCurrentIndex(0);
        group->setCurrentIndex(0);
    }
}

void CChnFrq::LoadPage()
{
    m_loading = true;
    g_RepeaterData.LoadEncryptKeys();
    auto* key1 = Form::Ctl<QComboBox>(this, kIdKey1);
    auto* key2 = Form::Ctl<QComboBox>(this, kIdKey2);
    auto* power = Form::Ctl<QComboBox>(this, kIdPower);
    auto* bandWidth = Form::Ctl<QComboBox>(this, kIdBandWidth);
    auto* squelch = Form::Ctl<QComboBox>(this, kIdSquelch);
    auto* txType = Form::Ctl<QComboBox>(this, kIdTxType);
    auto* rxType = Form::Ctl<QComboBox>(this, kIdRxType);
    auto* group = Form::Ctl<QComboBox>(this, kIdGroup);
    auto* txMode = Form::Ctl<QComboBox>(this, kIdTxMode);
    for (QComboBox* list : {key1, key2, power, bandWidth, squelch, txType, rxType, group, txMode})
        list->clear();
    REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(m_index);
    REPEATER_CHANNEL_DATA empty{};
    if (c == nullptr)
        c = &empty;

    // 1. The key lists.
    for (QComboBox* list : {key1, key2}) {
        list->addItem(QString::fromStdU16String(CLangText::GetLangString(TextId::ToneOff)), 0);
        if (g_pMachineData != nullptr)
            for (const REPEATER_KEY_DATA& key : g_pMachineData->m_RepeaterKeys.keys)
                if (key.id >= 1 && key.id <= 128)
                    list->addItem(QString::fromStdU16String(std::u16string(key.alias)), key.id);
    }

    // 2., 3. Frequencies, power, band width.
    m_send = c->send_freq / 1e6;
    m_receive = c->recv_freq / 1e6;
    power->addItems({KeyText("pow0"), KeyText("pow1"), KeyText("pow2"), KeyText("pow3"), KeyText("pow4"),
                     KeyText("pow5"), KeyText("pow6"), KeyText("pow7"), KeyText("pow8"), KeyText("pow9")});
    bandWidth->addItems({QStringLiteral("12.5"), QStringLiteral("20"), QStringLiteral("25")});
    const bool na = NorthAmerica();

    // 4. Groups and the TX CSS mode.
    group->addItem(KeyText("none"), 0);
    const QString groupWord = KeyText("group");
    for (int n = 1; n <= 16; ++n) {
        // Group n lives in section n; the section lookup counts groups from 0.
        std::uint32_t enable = 0;
        if (g_RepeaterData.GetRxCssGroupEnable(RepeaterData::GetRxCssGroupSection(static_cast<std::uint8_t>(n - 1)), enable) &&
            enable == 1)
            group->addItem(groupWord + QStringLiteral(" %1").arg(n), n);
    }
    txMode->addItems({KeyText("rxctcsscdcssitem1"), KeyText("rxctcsscdcssitem2")});

    // 5. Tones of analog and mixed channels.
    squelch->addItems({KeyText("sql0"), KeyText("sql1")});
    txType->addItems({KeyText("none"), KeyText("ctcss"), KeyText("cdcss"), KeyText("rcdcss")});
    rxType->addItems({KeyText("csq"), KeyText("ctcss_cdcss")});
    const bool tones = m_type != REPEATER_CHANNEL_DIGITAL && c != &empty;

    // The lists show the channel: a value without an entry (outside the
    // list's range, a key or group not in use) shows the first entry and is
    // stored so; a digital channel's tone lists show their first entry.
    CHN_FRQ_VALUES shown;
    shown.key1 = c->digital_encrypt_key_id_1;
    shown.key2 = c->digital_encrypt_key_id_2;
    shown.power = c->pow_level;
    shown.bandWidth = na ? 0 : c->band_width;
    shown.group = c->rxcss_group_id;
    shown.txMode = c->txcss_mode;
    shown.squelch = tones ? c->sql : 0;
    shown.txType = tones ? c->css_type_tx : 0;
    shown.rxType = tones ? c->ctc_dcs_type_rx : 0;
    m_pForm->Load(shown);
    // With the North American marker the band width shows 12.5, which the
    // store writes.
    if (na && c->band_width != 0)
        m_pForm->MarkRowChanged(kIdBandWidth);

    QString dcsText;
    if (tones) {
        dcsText = QString::asprintf("%03o", static_cast<unsigned>(c->cdcss_code_tx));
        if (c->ctcss_freq_tx == 0) {
            c->ctcss_freq_tx = 670;
            g_RepeaterData.SetChannel(*c, m_index);
        }
        m_ctcss = c->ctcss_freq_tx / 10.0;
        ApplyToneEnables(txType->currentIndex());
        if (c->ctcss_freq_rx == 0) {
            c->ctcss_freq_rx = 670;
            g_RepeaterData.SetChannel(*c, m_index);
        }
        ApplyRxEnables(rxType->currentIndex());
    }
    // 6. Band width enabled.
    bandWidth->setEnabled(m_type != REPEATER_CHANNEL_DIGITAL && !na);
    // 7. Colour code: an analog channel's box is hidden and never stored,
    // and shows the channel's own code all the same.
    m_colourCode = c->cc;
    // 8. The title.
    const char* typeKey = m_type == REPEATER_CHANNEL_DIGITAL ? "digitalchn" : m_type == REPEATER_CHANNEL_MIXED ? "mixedchn" : "analogchn";
    Form::Ctl<QLabel>(this, kIdTitle)->setText(QStringLiteral("%1 (%2)").arg(
        QStringView(fixed_text::View(c->chn_name, fixed_text::End::ZeroOrFree)).toString(),
        KeyText(typeKey)));
    // 9. The fields.
    Form::Ctl<QLineEdit>(this, kIdSend)->setText(Number(m_send));
    Form::Ctl<QLineEdit>(this, kIdReceive)->setText(Number(m_receive));
    Form::Ctl<QLineEdit>(this, kIdColourCode)->setText(QString::number(m_colourCode));
    QString ctcssText = QString::asprintf("%0.1f", m_ctcss);
    if (Decimal() != u'.')
        ctcssText.replace(u'.', Decimal());
    Form::Ctl<QComboBox>(this, kIdCtcss)->setEditText(ctcssText);
    Form::Ctl<QComboBox>(this, kIdDcs)->setEditText(dcsText);
    m_editing = false;
    m_loading = false;
    if (c != &empty)
        CorrectLoadedFrequencies();
}

void CChnFrq::CorrectLoadedFrequencies()
{
    // What leaving either frequency box would do, done as the page opens, so
    // that the boxes show what the channel stores: each frequency brought
    // into the band, the two kept 12.5 kHz apart (with the same message).
    // Without a band (no repeater model read yet) there is nothing to bring
    // them into.
    if (!RepeaterBandKnown(g_dRadioMinRxFreq, g_dRadioMaxRxFreq))
        return;
    double send = m_send;
    double receive = m_receive;
    bool warned = false;
    bool changed = false;
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const bool sendEdited : {true, false}) {
            const LEAVE_RESULT r = LeaveFrequency(send, receive, sendEdited, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
            warned = warned || r.warned;
            if (r.changed && (r.send != send || r.receive != receive)) {
                send = r.send;
                receive = r.receive;
                moved = true;
            }
        }
        if (!moved)
            break;
        changed = true;
    }
    if (!changed)
        return;
    if (warned) {
        PromptMessage message;
        message.text = KeyText("rxtxfreq");
        message.caption = KeyText("prompt");
        message.parent = this;
        UserPrompts().Message(message);
    }
    m_send = send;
    m_receive = receive;
    Form::Ctl<QLineEdit>(this, kIdSend)->setText(Number(m_send));
    Form::Ctl<QLineEdit>(this, kIdReceive)->setText(Number(m_receive));
    StoreEdit();
}

CHN_FRQ_VALUES CChnFrq::ReadValues()
{
    bool prompt = false;
    const auto number = [&](int id, double& field) {
        bool ok = false;
        const double v = RepeaterChnRules::ParseNumber(Form::Ctl<QLineEdit>(this, id)->text(), Decimal(), &ok);
        if (ok)
            field = v;
        else
            prompt = true;
    };
    number(kIdSend, m_send);
    number(kIdReceive, m_receive);
    if (m_type != REPEATER_CHANNEL_ANALOG) {
        double cc = m_colourCode;
        number(kIdColourCode, cc);
        m_colourCode = static_cast<int>(cc);
    }
    bool ok = false;
    const double ctcss = RepeaterChnRules::ParseNumber(Form::Ctl<QComboBox>(this, kIdCtcss)->currentText(), Decimal(), &ok);
    if (ok)
        m_ctcss = ctcss;
    if (prompt)
        ShowMessage(CLangText::GetLangString(TextId::RepeaterNumberPrompt));

    CHN_FRQ_VALUES v;
    // A list the user left as loaded (and that shows the channel's value)
    // reads -1.
    v.power = v.bandWidth = v.key1 = v.key2 = v.squelch = v.txType = v.rxType = v.txMode = v.group = -1;
    m_pForm->Store(v);
    v.type = m_type;
    v.send = m_send;
    v.receive = m_receive;
    v.colourCode = m_colourCode;
    v.ctcss = m_ctcss;
    v.dcs = Form::Ctl<QComboBox>(this, kIdDcs)->currentText();
    return v;
}

bool CChnFrq::StoreChannel()
{
    REPEATER_CHANNEL_DATA* c = g_RepeaterData.GetChannel(m_index);
    if (c == nullptr)
        return false;
    const CHN_FRQ_VALUES values = ReadValues();
    REPEATER_CHANNEL_DATA copy = *c;
    // A list left as loaded shows the channel's own value (one it lacks was
    // repaired at loading and reads as the entry shown): that value stays.
    CHN_FRQ_VALUES v = values;
    if (v.power < 0)
        v.power = copy.pow_level;
    if (v.bandWidth < 0)
        v.bandWidth = copy.band_width;
    if (v.squelch < 0)
        v.squelch = copy.sql;
    if (v.txType < 0)
        v.txType = copy.css_type_tx;
    if (v.rxType < 0)
        v.rxType = copy.ctc_dcs_type_rx;
    if (v.txMode < 0)
        v.txMode = copy.txcss_mode;
    if (v.group < 0)
        v.group = copy.rxcss_group_id;
    StoreValues(v, copy);
    // A key list left as loaded keeps the key it shows.
    if (values.key1 < 0)
        copy.digital_encrypt_key_id_1 = c->digital_encrypt_key_id_1;
    if (values.key2 < 0)
        copy.digital_encrypt_key_id_2 = c->digital_encrypt_key_id_2;
    // The name is the channel's own (copied with it): it changes only by the
    // rename route, never from what a view of it shows.
    if (std::memcmp(&copy, c, sizeof copy) != 0)
        g_RepeaterData.SetChannel(copy, m_index);
    return true;
}

void CChnFrq::StoreEdit()
{
    if (m_loading)
        return;
    m_editing = true;
    StoreChannel();
    m_editing = false;
}

void CChnFrq::OnLeaveFrequency(bool send)
{
    if (m_loading)
        return;
    ReadValues();
    const LEAVE_RESULT r = LeaveFrequency(m_send, m_receive, send, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    if (r.warned)
    {
        PromptMessage message;
        message.text = KeyText("rxtxfreq");
        message.caption = KeyText("prompt");
        message.parent = this;
        UserPrompts().Message(message);
    }
    if (!r.changed)
        return;
    m_send = r.send;
    m_receive = r.receive;
    Form::Ctl<QLineEdit>(this, kIdSend)->setText(Number(m_send));
    Form::Ctl<QLineEdit>(this, kIdReceive)->setText(Number(m_receive));
    StoreEdit();
}

void CChnFrq::OnLeaveColourCode()
{
    if (m_loading || m_type == REPEATER_CHANNEL_ANALOG)
        return;
    auto* edit = Form::Ctl<QLineEdit>(this, kIdColourCode);
    const QString fixed = RepeaterChnRules::EndColourCodeEdit(edit->text());
    if (fixed != edit->text()) {
        edit->setText(fixed);
        StoreEdit();
    }
}

void CChnFrq::OnCopy(bool toReceive)
{
    ReadValues();
    const std::optional<double> value =
        CopyByOffset(toReceive ? m_send : m_receive, m_offset, g_dRadioMinRxFreq, g_dRadioMaxRxFreq);
    if (!value) {
        ShowRefusal(KeyText("freqover"));
        return;
    }
    (toReceive ? m_receive : m_send) = *value;
    Form::Ctl<QLineEdit>(this, toReceive ? kIdReceive : kIdSend)->setText(Number(*value));
    StoreEdit();
}

bool CChnFrq::StoreRepeaterPage()
{
    if (!IsInitialized())
        return true;
    for (int id : {kIdReceive, kIdSend}) {
        auto* edit = Form::Ctl<QLineEdit>(this, id);
        QString text = edit->text();
        if (CutAtBadCharacter(text, Decimal())) {
            edit->setText(text);
            ShowRefusal(KeyText("invalid"));
            return false;
        }
    }
    auto* ctcss = Form::Ctl<QComboBox>(this, kIdCtcss);
    QString text = ctcss->currentText();
    if (CutAtBadCharacter(text, Decimal())) {
        ctcss->setEditText(text);
        ShowRefusal(KeyText("invalid"));
        return false;
    }
    if (g_RepeaterData.GetChannelCount() < 1)
        return false;
    return StoreChannel();
}

void CChnFrq::ReloadRepeaterPage()
{
    if (!IsInitialized() || m_editing)
        return;
    LoadPage();
    Layout();
}

void CChnFrq::StoreControls()
{
    if (!IsInitialized())
        return;
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    StoreChannel();
}
