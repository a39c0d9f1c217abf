/*
 * Edits a block of fifteen numbers through fifteen edit and arrow pairs, indexed by one running k
 * in the widgets, the block and the loaded texts alike. OnInitialUpdate builds the pairs and then
 * loads them; leaving an edit corrects what was entered, and StoreControls writes only the numbers
 * whose text differs from the one loaded. That loaded text ties the methods together: it lets a
 * stored number the edits could not accept stay as it is until someone changes it.
 */
#include "pages/pdt/PdtDial1343eRuleFrm.h"

#include "pages/base/PageHelpers.h"
#include "common/TextIdsPdt.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

namespace {

constexpr int kGroupIds[3] = {1979, 1980, 1981};
constexpr int kGroupTexts[3] = {TextId::Dial1343eGroup1, TextId::Dial1343eGroup2, TextId::Dial1343eGroup3};

// Null while there is no machine data; the callers test for it, and the page then loads and stores
// nothing.
PDT_1343E_RULES_DATA* RunBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_PdtDialTables.dial_rules : nullptr;
}

} // namespace

CPdtDial1343eRuleFrm::CPdtDial1343eRuleFrm(QWidget* parent) : CPdtPageBase(parent)
{
    setObjectName(QStringLiteral("CPdtDial1343eRuleFrm"));
}

CPdtDial1343eRuleFrm::~CPdtDial1343eRuleFrm() = default;

void CPdtDial1343eRuleFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::MptDialScheme);
    if (RunBlock() != nullptr)
        AddSnapshotRecord(*RunBlock());

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(Lang(kGroupTexts[g]), this);
        box->setObjectName(QString::number(kGroupIds[g]));
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 5; ++i) {
            const int k = g * 5 + i;
            // One text id is skipped after each five rules: k = 4 takes offset 4, but k = 5 takes
            // 5 + 1 = 6.
            auto* label = new QLabel(Lang(TextId::Dial1343eRule1 + k + k / 5), box);
            label->setObjectName(QString::number(EditId(k) - 1));
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QString::number(EditId(k)));
            edit->setMaxLength(4);
            edit->setValidator(new CDigitsValidator(4, edit));
            auto* spin = new CSubSpin(box);
            spin->setObjectName(QString::number(SpinId(k)));
            spin->SetBuddy(edit);
            spin->SetRange(MemoryOnlyRules::kRuleMin, MemoryOnlyRules::kRuleMax, 1);
            connect(edit, &QLineEdit::editingFinished, this, [this, k] { OnEditLeft(k); });
            grid->addWidget(label, i, 0);
            // The box and its arrows side by side.
            grid->addWidget(PageHelpers::SpinPair(box, edit, spin), i, 1);
            m_edits[static_cast<std::size_t>(k)] = edit;
            m_spins[static_cast<std::size_t>(k)] = spin;
        }
        groups->addWidget(box);
    }
    layout->addLayout(groups);
    layout->addStretch(1);

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::HelpFirstWithNotice);
    layout->addLayout(buttons);

    LoadControls();
}

void CPdtDial1343eRuleFrm::LoadControls()
{
    const PDT_1343E_RULES_DATA* block = RunBlock();
    if (block == nullptr)
        return;
    for (int k = 0; k < kRules; ++k) {
        QLineEdit* edit = m_edits[static_cast<std::size_t>(k)];
        edit->setText(QString::number(block->values[k]));
        // Taken from the edit, not from the number: the edit cuts a stored 12345 to its four
        // characters, 1234, and comparing against that keeps 12345 in the block.
        m_loaded[static_cast<std::size_t>(k)] = edit->text();
    }
}

void CPdtDial1343eRuleFrm::OnEditLeft(int k)
{
    // Only what the user typed or stepped is clamped: a box merely left keeps
    // the value it was loaded with.
    QLineEdit* edit = m_edits[static_cast<std::size_t>(k)];
    // Both tests are needed: a text set by program leaves the modified flag off but changes the
    // text, while retyping a loaded 0 leaves the text the same but sets the flag, and is then
    // raised to 1.
    if (!edit->isModified() && edit->text() == m_loaded[static_cast<std::size_t>(k)])
        return;
    edit->setText(QString::number(MemoryOnlyRules::ClampRuleValue(edit->text())));
}

void CPdtDial1343eRuleFrm::StoreControls()
{
    PDT_1343E_RULES_DATA* block = RunBlock();
    if (block == nullptr)
        return;
    for (int k = 0; k < kRules; ++k) {
        const QLineEdit* edit = m_edits[static_cast<std::size_t>(k)];
        if (edit->text() == m_loaded[static_cast<std::size_t>(k)])
            continue;
        block->values[k] = static_cast<std::uint16_t>(edit->text().toInt() & 0xFFFF);
        // The stored text becomes the new reference, so a second call without further edits writes
        // nothing.
        m_loaded[static_cast<std::size_t>(k)] = edit->text();
    }
}
