/*
 * Edits the GPIO block of the machine data through a small form. Opening builds the controls,
 * loads the block into them and then locks or unlocks the settings that depend on the chosen pin
 * function. The time goes into the block whenever its edit is left or an arrow is clicked, while
 * the other settings wait for StoreControls. The block counts the time in steps and the edit shows
 * the multiplied value, so both directions convert through the same step size.
 */
#include "pages/pdt/PdtBaseAttachmentsFrm.h"

#include "common/TextIdsPdt.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Form::Lang;
namespace Rules = MemoryOnlyRules;

namespace {

// Looked up anew at each use instead of being kept, and null without machine data, so callers test
// the result before they touch the block.
PDT_GPIO_BLOCK_DATA* RunBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_PdtGpio : nullptr;
}

} // namespace

CPdtBaseAttachmentsFrm::CPdtBaseAttachmentsFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CPdtBaseAttachmentsFrm"));
}

CPdtBaseAttachmentsFrm::~CPdtBaseAttachmentsFrm() = default;

void CPdtBaseAttachmentsFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtAccCaption);
    // The 40 bytes and the byte the page carries after them.
    if (RunBlock() != nullptr)
        AddSnapshotRecord(*RunBlock());

    auto* group = new QGroupBox(Lang(TextId::PdtAccGpioGroup), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);

    auto* timeLabel = new QLabel(Lang(TextId::PdtAccTime), group);
    timeLabel->setObjectName(QStringLiteral("1953"));
    m_time = new QLineEdit(group);
    m_time->setObjectName(QString::number(kIdTime));
    m_time->setMaxLength(3);
    m_time->setValidator(new CDigitsValidator(3, m_time));
    m_spin = new CSubSpin(group);
    m_spin->setObjectName(QString::number(kIdTimeSpin));
    m_spin->SetBuddy(m_time);
    // The range is in the units of the edit, not in steps: 15 steps of 50 give 750, which also
    // fits the edit's three digits.
    m_spin->SetRange(0, Rules::kGpioStep * Rules::kGpioMaxSteps, Rules::kGpioStep);
    // Qt emits editingFinished on Return or when the focus leaves, not for setText, so OnTimeLeft
    // can rewrite the edit without calling itself.
    connect(m_time, &QLineEdit::editingFinished, this, [this] { OnTimeLeft(); });
    // The spin has written the edit by the time these run.
    connect(m_spin->UpButton(), &QToolButton::clicked, this, [this] { OnTimeStepped(); });
    connect(m_spin->DownButton(), &QToolButton::clicked, this, [this] { OnTimeStepped(); });

    auto* functionLabel = new QLabel(Lang(TextId::PdtAccFunction), group);
    functionLabel->setObjectName(QStringLiteral("1955"));
    m_function = new QComboBox(group);
    m_function->setObjectName(QString::number(kIdFunction));
    // The eight text ids follow one another, and an entry's position is the value stored in
    // pin_function, so the order of the texts is part of the data format.
    for (int i = 0; i < 8; ++i)
        m_function->addItem(Lang(TextId::PdtAccFunction0 + i));
    // Connected after the entries are added: the first addItem moves the index from -1 to 0, and
    // UpdateEnabling would then reach the level box and the switch before they exist.
    connect(m_function, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });

    auto* levelLabel = new QLabel(Lang(TextId::PdtAccLevel), group);
    levelLabel->setObjectName(QStringLiteral("1950"));
    m_level = new QComboBox(group);
    m_level->setObjectName(QString::number(kIdLevel));
    m_level->addItem(Lang(TextId::PdtAccLevelLow));
    m_level->addItem(Lang(TextId::PdtAccLevelHigh));

    m_switch = new QCheckBox(Lang(TextId::PdtAccSwitch), group);
    m_switch->setObjectName(QString::number(kIdSwitch));

    auto* timeBox = new QHBoxLayout;
    timeBox->setSpacing(0);
    timeBox->addWidget(m_time);
    timeBox->addWidget(m_spin);
    grid->addWidget(timeLabel, 0, 0);
    grid->addLayout(timeBox, 0, 1);
    grid->addWidget(functionLabel, 1, 0);
    grid->addWidget(m_function, 1, 1);
    grid->addWidget(levelLabel, 2, 0);
    grid->addWidget(m_level, 2, 1);
    grid->addWidget(m_switch, 3, 0, 1, 2);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::HelpFirstWithNotice);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addLayout(buttons);

    LoadControls();
    // Called explicitly because loading may leave the function index as it was, and then no change
    // signal sets the locks.
    UpdateEnabling();
}

// Shows the steps multiplied, so a stored 3 appears as 150. Without a block the controls keep
// their initial state.
void CPdtBaseAttachmentsFrm::LoadControls()
{
    const PDT_GPIO_BLOCK_DATA* block = RunBlock();
    if (block == nullptr)
        return;
    m_time->setText(QString::number(block->gpio.time_steps * Rules::kGpioStep));
    // A stored index without an entry, such as 0xFF, selects nothing; StoreControls relies on that
    // -1 to leave the byte alone.
    m_function->setCurrentIndex(block->gpio.pin_function < m_function->count() ? block->gpio.pin_function : -1);
    m_level->setCurrentIndex(block->gpio.level < m_level->count() ? block->gpio.level : -1);
    m_switch->setChecked(block->gpio.enabled == 1);
}

// Locks the controls without changing them. Their values stay visible, and StoreControls still
// writes them.
void CPdtBaseAttachmentsFrm::UpdateEnabling()
{
    const bool on = Rules::GpioSettingsEnabled(m_function->currentIndex());
    m_time->setEnabled(on);
    m_spin->setEnabled(on);
    m_level->setEnabled(on);
    m_switch->setEnabled(on);
}

// Brings the typed text to a whole number of steps and shows the result, so the edit and the block
// agree: 3 steps show as 150 and store as 3.
void CPdtBaseAttachmentsFrm::OnTimeLeft()
{
    const int steps = Rules::GpioSteps(m_time->text());
    m_time->setText(QString::number(steps * Rules::kGpioStep));
    if (PDT_GPIO_BLOCK_DATA* block = RunBlock())
        block->gpio.time_steps = static_cast<std::uint8_t>(steps);
}

// Writes only the byte, because the edit already shows the stepped value.
void CPdtBaseAttachmentsFrm::OnTimeStepped()
{
    if (PDT_GPIO_BLOCK_DATA* block = RunBlock())
        block->gpio.time_steps = static_cast<std::uint8_t>(Rules::GpioSteps(m_time->text()));
}

void CPdtBaseAttachmentsFrm::StoreControls()
{
    PDT_GPIO_BLOCK_DATA* block = RunBlock();
    // The controls are made together in OnInitialUpdate, so a null m_time stands for a page that
    // was never built.
    if (block == nullptr || m_time == nullptr)
        return;
    // Read from the text again, since the edit may still have the focus and OnTimeLeft may not
    // have run for the latest typing.
    block->gpio.time_steps = static_cast<std::uint8_t>(Rules::GpioSteps(m_time->text()));
    // No selection (a stored index without an entry) keeps the byte.
    if (m_function->currentIndex() >= 0)
        block->gpio.pin_function = static_cast<std::uint8_t>(m_function->currentIndex());
    if (m_level->currentIndex() >= 0)
        block->gpio.level = static_cast<std::uint8_t>(m_level->currentIndex());
    // Always writes 0 or 1. A stored value other than those was shown unchecked and therefore
    // becomes 0.
    block->gpio.enabled = m_switch->isChecked() ? 1 : 0;
}
