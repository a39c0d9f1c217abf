#include "pages/channels/PhoneSystemFrm.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

QString Lang(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// The dial strings a system switched on starts with (the same as the
// configuration defaults of system 1).
constexpr char16_t kStartVisitCode[] = u"*";
constexpr char16_t kStartBreakCode[] = u"*9";

constexpr int kSystems = 16;

struct NumberBox
{
    int editId;
    int spinId;
    int labelId;
    int textId;
    int minimum;
    int maximum;
    int step;
};

const NumberBox kNumberBoxes[5] = {
    {3796, 3797, 3795, TextId::PhoneGateway, 1, 1024, 1},
    {3800, 3801, 3799, TextId::PhoneInitialDelay, 120, 1200, 60},
    {1188, 1189, 1176, TextId::PhoneDuration, 60, 6000, 60},
    {3803, 3804, 3802, TextId::PhoneInterval, 60, 6000, 60},
    {1190, 1191, 1178, TextId::PhonePause, 60, 6000, 60},
};

QString CodeText(const char16_t (&code)[9])
{
    int n = 0;
    while (n < 8 && code[n] != 0)
        ++n;
    return QString::fromUtf16(code, n);
}

// Writes the text and its end mark; the units after the end mark keep what
// they held.
void SetCode(char16_t (&code)[9], const QString& text)
{
    const std::u16string t = text.left(8).toStdU16String();
    std::memcpy(code, t.data(), t.size() * sizeof(char16_t));
    code[t.size()] = 0;
}

} // namespace

CPhoneSystemFrm::CPhoneSystemFrm() = default;
CPhoneSystemFrm::~CPhoneSystemFrm() = default;

void CPhoneSystemFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EdPhoneSystem));
    AddSnapshotRecord(g_pMachineData->m_PhoneSystems);

    auto* top = new QVBoxLayout(this);
    m_pPager = new CRecordPager(this, this, 8);
    m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
    top->addWidget(m_pPager);

    auto* frame = new QGroupBox(Lang(TextId::EdPhoneSystem), this);
    frame->setObjectName(QStringLiteral("3798"));
    top->addWidget(frame);
    auto* grid = new QGridLayout(frame);

    const std::u16string dialChars = u"0123456789*#";
    m_pVisit = new CSubEdit(frame);
    m_pVisit->setObjectName(QStringLiteral("1192"));
    m_pBreak = new CSubEdit(frame);
    m_pBreak->setObjectName(QStringLiteral("1193"));
    for (CSubEdit* e : {m_pVisit, m_pBreak}) {
        e->SetAllowedChars(dialChars, true);
        e->setMaxLength(8);
    }
    auto addRow = [&](int row, int labelId, int textId, QWidget* w) {
        auto* label = new QLabel(Lang(textId), frame);
        label->setObjectName(QString::number(labelId));
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
    };
    for (int i = 0; i < 5; ++i) {
        const NumberBox& b = kNumberBoxes[i];
        auto* box = new QWidget(frame);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        m_pNumbers[i] = new QLineEdit(box);
        m_pNumbers[i]->setObjectName(QString::number(b.editId));
        m_pNumbers[i]->setMaxLength(4);
        m_pSpins[i] = new CSubSpin(box);
        m_pSpins[i]->setObjectName(QString::number(b.spinId));
        m_pSpins[i]->SetRange(b.minimum, b.maximum, b.step);
        m_pSpins[i]->SetBuddy(m_pNumbers[i]);
        h->addWidget(m_pNumbers[i]);
        h->addWidget(m_pSpins[i]);
        QLineEdit* edit = m_pNumbers[i];
        CSubSpin* spin = m_pSpins[i];
        connect(edit, &QLineEdit::editingFinished, this, [edit, spin] { ValidateSpinBuddy(edit, spin, 0); });
        const int row = i == 0 ? 0 : i + 2;
        addRow(row, b.labelId, b.textId, box);
    }
    addRow(1, 1179, TextId::PhoneVisitCode, m_pVisit);
    addRow(2, 1180, TextId::PhoneBreakCode, m_pBreak);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    top->addStretch();
    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QStringLiteral("1894"));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QStringLiteral("1043"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });

    m_pPager->Reset();
}

int CPhoneSystemFrm::PagerRecordCount() const
{
    return kSystems;
}

bool CPhoneSystemFrm::PagerRecordInUse(int index) const
{
    return index >= 0 && index < kSystems && g_pMachineData->m_PhoneSystems[index].slotState == 0;
}

QString CPhoneSystemFrm::PagerTabCaption(int index) const
{
    return QStringLiteral("Sys %1").arg(index + 1);
}

void CPhoneSystemFrm::EnableBoxes(bool enable)
{
    m_pVisit->setEnabled(enable);
    m_pBreak->setEnabled(enable);
    for (int i = 0; i < 5; ++i) {
        m_pNumbers[i]->setEnabled(enable);
        m_pSpins[i]->setEnabled(enable);
    }
}

void CPhoneSystemFrm::PagerLoadRecord(int index)
{
    if (index < 0 || index >= kSystems)
        return;
    const PHONE_SYSTEM_DATA& p = g_pMachineData->m_PhoneSystems[index];
    const bool inUse = p.slotState == 0;
    m_pPager->SetInUseChecked(inUse);
    EnableBoxes(inUse);
    if (!inUse) {
        m_pVisit->clear();
        m_pBreak->clear();
        for (QLineEdit* e : m_pNumbers)
            e->clear();
        return;
    }
    m_pVisit->setText(CodeText(p.visitCode));
    m_pBreak->setText(CodeText(p.breakCode));
    const int values[5] = {p.gatewayId, p.initialDelayMs, p.transmissionDurationMs, p.transmissionIntervalMs,
                           p.pauseTimeMs};
    for (int i = 0; i < 5; ++i)
        m_pNumbers[i]->setText(QString::number(values[i]));
}

void CPhoneSystemFrm::PagerStoreRecord(int index)
{
    if (index < 0 || index >= kSystems || !m_pPager)
        return;
    PHONE_SYSTEM_DATA& p = g_pMachineData->m_PhoneSystems[index];
    if (!m_pPager->InUseCheck()->isChecked()) {
        std::memset(static_cast<void*>(&p), 0xFF, sizeof p);
        return;
    }
    SetCode(p.visitCode, m_pVisit->text());
    SetCode(p.breakCode, m_pBreak->text());
    std::uint16_t* fields[5] = {&p.gatewayId, &p.initialDelayMs, &p.transmissionDurationMs,
                                &p.transmissionIntervalMs, &p.pauseTimeMs};
    for (int i = 0; i < 5; ++i)
        *fields[i] = static_cast<std::uint16_t>(NumberText::LeadingInteger(m_pNumbers[i]->text()));
    p.systemNumber = static_cast<std::uint8_t>(index + 1);
    p.slotState = 0;
}

bool CPhoneSystemFrm::PagerInUseClicked(int index, bool checked)
{
    if (index < 0 || index >= kSystems)
        return false;
    CMachineData& md = *g_pMachineData;
    if (!checked) {
        bool another = false;
        for (int i = 0; i < kSystems; ++i)
            if (i != index && md.m_PhoneSystems[i].slotState == 0)
                another = true;
        if (!another) {
            ShowMessage(CLangText::GetLangString(TextId::PhoneLastInUse));
            return false;
        }
        for (CHANNEL_DATA& ch : md.m_Channels)
            if (ch.number >= 1 && ch.number <= kChannelCapacity && ch.phoneSystem == index + 1)
                ch.phoneSystem = 0;
    }
    EnableBoxes(checked);
    if (checked) {
        m_pVisit->setText(QString::fromUtf16(kStartVisitCode));
        m_pBreak->setText(QString::fromUtf16(kStartBreakCode));
        const int values[5] = {kStartGateway, kStartInitialDelay, kStartDuration, kStartInterval, kStartPause};
        for (int i = 0; i < 5; ++i)
            m_pNumbers[i]->setText(QString::number(values[i]));
    } else {
        m_pVisit->clear();
        m_pBreak->clear();
        for (QLineEdit* e : m_pNumbers)
            e->clear();
    }
    PagerStoreRecord(index);
    return true;
}

void CPhoneSystemFrm::StoreControls()
{
    if (m_pPager)
        m_pPager->StoreCurrent();
}
