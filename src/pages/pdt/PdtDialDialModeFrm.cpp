#include "pages/pdt/PdtDialDialModeFrm.h"

#include "pages/base/PageHelpers.h"
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/TextIdsPdt.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "common/controls/UiHelpers.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "pages/base/DigitalProtocolPage.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtNumberRules.h"
#include "shell/OpenPages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>

using Form::Lang;
namespace R = PdtNumberRules;

namespace {

struct DIAL_MODE_ENTRY
{
    const char* text;
    int mode;
};
// The two families' lists (the system's own strings, not language texts).
constexpr DIAL_MODE_ENTRY kPdtModes[] = {{"Zep-P", 0}, {"MPT 1343", 2}, {"PELL AVOR", 11}};
constexpr DIAL_MODE_ENTRY kTierThreeModes[] = {
    {"DMR Part 4 Annex E", 0}, {"MPT 1343", 2}, {"DMR Flat", 3}, {"DMR Air", 4}};

QLineEdit* DigitEdit(QWidget* parent, int id, int limit)
{
    auto* edit = new CSubEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setValidator(new CDigitsValidator(0, edit));
    edit->setMaxLength(limit);
    return edit;
}

} // namespace

CPdtDialDialModeFrm::CPdtDialDialModeFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CPdtDialDialModeFrm"));
}

CPdtDialDialModeFrm::~CPdtDialDialModeFrm() = default;

void CPdtDialDialModeFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::NavDialMode);
    if (g_pMachineData == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    const PDT_DIAL_MODE_DATA& block = md.m_PdtDialMode;
    AddSnapshotRecord(block);
    // What the own number and a new dial mode change beside the block: the
    // radio ID, the PDT contacts and lists that take their defaults, and
    // (leaving the PDT protocol) the digital contacts, the DMR lists and the
    // channels' references to them (OnDialModeChange, CommitOwnNumber).
    AddSnapshotRecord(md.m_DigitalSignalling);
    AddSnapshotRecord(md.m_PdtContacts);
    AddSnapshotRecord(md.m_PdtContactRows);
    AddSnapshotRecord(md.m_PdtRxGroupLists);
    AddSnapshotRecord(md.m_PdtMonitorGroups);
    AddSnapshotRecord(md.m_PdtRxGroupOrder);
    AddSnapshotRecord(md.m_DigitalContacts);
    AddSnapshotRecord(md.m_DigitalContactIndex);
    AddSnapshotRecord(md.m_RxGroupLists);
    AddSnapshotRecord(md.m_Channels);
    const bool tier3 = IsTierThree();

    auto* group = new QGroupBox(Lang(TextId::NavDialMode), this);
    group->setObjectName(QString::number(kIdGroup));
    m_pOwn = DigitEdit(group, kIdOwn, R::OwnNumberLimit(block.dial_mode, g_byPdtDialModeFlag));
    m_pMode = new QComboBox(group);
    m_pMode->setObjectName(QString::number(kIdMode));
    for (const DIAL_MODE_ENTRY& e : tier3 ? std::span<const DIAL_MODE_ENTRY>(kTierThreeModes)
                                          : std::span<const DIAL_MODE_ENTRY>(kPdtModes))
        m_pMode->addItem(QString::fromLatin1(e.text), e.mode);
    m_pArea1 = DigitEdit(group, kIdArea1, 3);
    m_pArea2 = DigitEdit(group, kIdArea2, 3);
    m_pSpin1 = new CSubSpin(group);
    m_pSpin1->setObjectName(QString::number(kIdArea1Spin));
    m_pSpin2 = new CSubSpin(group);
    m_pSpin2->setObjectName(QString::number(kIdArea2Spin));
    for (CSubSpin* spin : {m_pSpin1, m_pSpin2})
        spin->SetRange(328, 806, 1);
    m_pSpin1->SetBuddy(m_pArea1);
    m_pSpin2->SetBuddy(m_pArea2);
    m_pRadioId = new QLabel(group);
    m_pRadioId->setObjectName(QString::number(kIdRadioId));

    auto label = [group](int id, int textId) {
        auto* l = new QLabel(Lang(textId), group);
        l->setObjectName(QString::number(id));
        return l;
    };
    auto* grid = new QGridLayout(group);
    QLabel* area1Label = label(kIdArea1Label, TextId::PdtAreaNumber1);
    QLabel* area2Label = label(kIdArea2Label, TextId::PdtAreaNumber2);
    QLabel* radioIdLabel = label(kIdRadioIdLabel, TextId::PdtRadioIdDisplay);
    grid->addWidget(label(kIdOwnLabel, TextId::PdtOwnNumber), 0, 0);
    grid->addWidget(m_pOwn, 0, 1, 1, 2);
    grid->addWidget(label(kIdModeLabel, TextId::PdtDialModeLabel), 1, 0);
    grid->addWidget(m_pMode, 1, 1, 1, 2);
    grid->addWidget(area1Label, 2, 0);
    // Each area box and its arrows side by side.
    grid->addWidget(PageHelpers::SpinPair(group, m_pArea1, m_pSpin1), 2, 1, 1, 2);
    grid->addWidget(area2Label, 3, 0);
    grid->addWidget(PageHelpers::SpinPair(group, m_pArea2, m_pSpin2), 3, 1, 1, 2);
    grid->addWidget(radioIdLabel, 4, 0);
    grid->addWidget(m_pRadioId, 4, 1, 1, 2);
    for (QWidget* w : {static_cast<QWidget*>(area1Label), static_cast<QWidget*>(m_pArea1),
                       static_cast<QWidget*>(m_pSpin1), static_cast<QWidget*>(area2Label),
                       static_cast<QWidget*>(m_pArea2), static_cast<QWidget*>(m_pSpin2),
                       m_pArea1->parentWidget(), m_pArea2->parentWidget()})
        w->setVisible(!tier3);
    radioIdLabel->setVisible(tier3);
    m_pRadioId->setVisible(tier3);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelpButton, CloseRow::OkFirst);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The stored values.
    m_bLoading = true;
    // A stored number longer than its box takes by typing shows whole.
    for (auto [edit, value] : {std::pair<QLineEdit*, std::uint32_t>{m_pOwn, block.own_number},
                               {m_pArea1, block.area_number1}, {m_pArea2, block.area_number2}}) {
        const QString text = QString::number(value);
        edit->setMaxLength(std::max<int>(edit->maxLength(), static_cast<int>(text.size())));
        edit->setText(text);
    }
    // A dial mode the family's list does not offer (another family's mode,
    // or a value no list has) shows the list's first entry, whose mode the
    // next store writes, without the resets of a chosen mode.
    const int index = m_pMode->findData(static_cast<int>(block.dial_mode));
    m_pMode->setCurrentIndex(index >= 0 ? index : 0);
    m_nModeIndex = m_pMode->currentIndex();
    m_bLoading = false;
    // Opening shows the stored numbers; nothing else is written until an edit.
    RememberShown();
    if (index < 0)
        m_nShownMode = -1;
    ShowRadioId();

    connect(m_pOwn, &QLineEdit::editingFinished, this, [this] { CommitOwnNumber(); });
    // A box left as loaded keeps what it shows (a stored value out of range
    // among them).
    connect(m_pArea1, &QLineEdit::editingFinished, this, [this] {
        if (m_pArea1->text() != m_ShownArea1)
            ValidateSpinBuddy(m_pArea1, m_pSpin1, 0);
    });
    connect(m_pArea2, &QLineEdit::editingFinished, this, [this] {
        if (m_pArea2->text() != m_ShownArea2)
            ValidateSpinBuddy(m_pArea2, m_pSpin2, 0);
    });
    connect(m_pMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!m_bLoading)
            OnDialModeChange();
    });
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::RadioIdentity}, [this](TableSet) { ShowOwnNumber(); });
}

void CPdtDialDialModeFrm::CommitOwnNumber()
{
    // A box left as shown keeps the stored number (and the radio ID).
    if (m_pOwn != nullptr && m_pOwn->text() == m_ShownOwn)
        return;
    CommitOwnNumber(true);
}

void CPdtDialDialModeFrm::RememberShown()
{
    m_ShownOwn = m_pOwn->text();
    m_nShownMode = m_pMode->currentIndex();
    m_ShownArea1 = m_pArea1->text();
    m_ShownArea2 = m_pArea2->text();
}

void CPdtDialDialModeFrm::CommitOwnNumber(bool typed)
{
    if (g_pMachineData == nullptr || m_pOwn == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    PDT_DIAL_MODE_DATA& block = md.m_PdtDialMode;
    const int mode = block.dial_mode;
    const R::PLAN plan{mode, g_byPdtDialModeFlag, block.own_number};
    const std::string text = m_pOwn->text().toStdString();
    if (mode != 3 && mode != 4) {
        if (!R::IsOwnNumberValid(plan, text))
            m_pOwn->setText(QString::number(block.own_number));
    } else if (typed && !R::IsOwnRadioIdInRange(R::ReadNumber(text))) {
        // The own number becomes the radio ID: a number the radio cannot
        // take is refused and the stored one comes back.
        ShowMessage(Lang(TextId::PdtOwnNumberRange));
        m_pOwn->setText(R::FormatNumber(block.own_number, mode).c_str());
    }
    block.own_number =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(R::ReadNumber(m_pOwn->text().toStdString()), 0xFFFFFFFFu));
    // The box now shows what is stored: a number typed back to an earlier
    // one is a change again.
    m_ShownOwn = m_pOwn->text();
    if (mode != 2 && md.m_DigitalSignalling.digitalProtocol == 1) {
        md.m_DigitalSignalling.radioId = block.own_number;
        NotifyModelChanges({ModelTable::RadioIdentity}, this);
    }
    ShowRadioId();
}

void CPdtDialDialModeFrm::ShowRadioId()
{
    if (g_pMachineData == nullptr || m_pRadioId == nullptr)
        return;
    const int mode = g_pMachineData->m_PdtDialMode.dial_mode;
    m_pRadioId->setText(QString::fromStdString(R::FormatNumber(g_pMachineData->m_DigitalSignalling.radioId, mode)));
}

void CPdtDialDialModeFrm::ShowOwnNumber()
{
    if (g_pMachineData == nullptr || m_pOwn == nullptr)
        return;
    m_pOwn->setText(QString::number(g_pMachineData->m_PdtDialMode.own_number));
    ShowRadioId();
}

void CPdtDialDialModeFrm::OnDialModeChange()
{
    if (g_pMachineData == nullptr)
        return;
    CMachineData& md = *g_pMachineData;
    const int mode = m_pMode->currentData().toInt();
    // The entry shown chosen again is no change (the first entry shown for
    // a mode the list lacks among them).
    const int index = m_pMode->currentIndex();
    if (index == m_nModeIndex)
        return;
    m_nModeIndex = index;
    if (mode == md.m_PdtDialMode.dial_mode)
        return;
    md.m_PdtDialMode.dial_mode = static_cast<std::uint8_t>(mode);
    const R::OWN_NUMBER_START start = R::OwnNumberForMode(mode, g_byPdtDialModeFlag);
    m_pOwn->setMaxLength(start.limit);
    m_pOwn->setText(QString::fromStdString(start.text));
    md.m_PdtDialMode.own_number = start.number;
    CommitOwnNumber(false);

    OpenPages::CloseIfOpen(ID_PAGE_PDT_CONTACTS);
    md.SetDefaultPdtContacts(mode);
    OpenPages::CloseIfOpen(ID_PAGE_PDT_GROUPS);
    md.SetDefaultPdtRxGroupLists();
    OpenPages::CloseIfOpen(ID_PAGE_PDT_MONITOR_GROUPS);
    md.ClearPdtMonitorGroups();
    OpenPages::CloseIfOpen(ID_PAGE_PDT_GROUP_LISTS);
    md.ResetPdtRxGroupOrder();

    if (mode != 2 || md.m_DigitalSignalling.digitalProtocol != 1)
        return;
    md.m_DigitalSignalling.digitalProtocol = 0;
    // An open signalling page applies the protocol itself (its lists follow).
    if (auto* signalling = dynamic_cast<IDigitalProtocolPage*>(OpenPages::Find(ID_PAGE_SIGNAL_DIGITAL))) {
        signalling->ApplyDmrProtocol();
        return;
    }
    // As the signalling page does: the pages that show contacts and group
    // lists close first, then the model's operation resets what DMR names.
    OpenPages::CloseIfOpen(ID_PAGE_DIGITAL_CONTACTS);
    OpenPages::CloseIfOpen(ID_PAGE_RX_GROUP_LISTS);
    NotifyModelChanges(SignallingRefs::DigitalProtocolChanged(md, 0), this);
    ShowRadioId();
}

void CPdtDialDialModeFrm::StoreControls()
{
    if (!HasTrunkingTables())
        return;
    if (g_pMachineData == nullptr || m_pOwn == nullptr)
        return;
    // Only a box the user changed is written; the others keep their fields
    // as stored (a dial mode the list does not offer, a number longer than
    // its box among them).
    PDT_DIAL_MODE_DATA& block = g_pMachineData->m_PdtDialMode;
    if (m_pOwn->text() != m_ShownOwn)
        block.own_number = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(R::ReadNumber(m_pOwn->text().toStdString()), 0xFFFFFFFFu));
    if (m_pMode->currentIndex() >= 0 && m_pMode->currentIndex() != m_nShownMode)
        block.dial_mode = static_cast<std::uint8_t>(m_pMode->currentData().toInt());
    if (!IsTierThree()) {
        if (m_pArea1->text() != m_ShownArea1)
            block.area_number1 = static_cast<std::uint16_t>(m_pArea1->text().toUInt());
        if (m_pArea2->text() != m_ShownArea2)
            block.area_number2 = static_cast<std::uint16_t>(m_pArea2->text().toUInt());
    }
    RememberShown();
}
