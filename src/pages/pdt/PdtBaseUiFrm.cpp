#include "pages/pdt/PdtBaseUiFrm.h"

#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/MemoryOnlyNotice.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;
namespace Rules = MemoryOnlyRules;

namespace {

PDT_UI_INDICATION_DATA* RunBlock()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_PdtUiIndication : nullptr;
}

// Entry n's group: display 0..11, tones 12..17, lights 18..19.
int PlaceOf(int n) { return n < 12 ? 0 : (n < 18 ? 1 : 2); }

std::vector<FORM_FIELD_DATA> Rows()
{
    std::vector<FORM_FIELD_DATA> rows;
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        // Texts 6001..6012, 6014..6019, 6021..6022.
        const int text = TextId::PdtUiDisplay1 + n + (n >= 12 ? 1 : 0) + (n >= 18 ? 1 : 0);
        rows.push_back(FormRow(FormKind::Check, CPdtBaseUiFrm::kIdFirstCheck + n, text,
                               FormElement(&PDT_UI_INDICATION_DATA::flags, static_cast<std::size_t>(n)))
                           .In(PlaceOf(n)));
    }
    return rows;
}

} // namespace

CPdtBaseUiFrm::CPdtBaseUiFrm(QWidget* parent)
    : CRecordFormPage(parent, &RunBlock)
{
    setObjectName(QStringLiteral("CPdtBaseUiFrm"));
}

QCheckBox* CPdtBaseUiFrm::Check(int id) const
{
    return m_pForm ? qobject_cast<QCheckBox*>(m_pForm->Control(id)) : nullptr;
}

void CPdtBaseUiFrm::OnInitialUpdate()
{
    SetCaptionText(TextId::PdtUiCaption);
    if (RunBlock() != nullptr)
        AddSnapshotRecord(*RunBlock());

    const int groupIds[3] = {1893, 1906, 1913};
    const int groupTexts[3] = {TextId::PdtUiGroupDisplay, TextId::PdtUiGroupTone, TextId::PdtUiGroupLight};
    std::vector<CPageFormBase::Place> places;
    auto* groups = new QHBoxLayout;
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(Lang(groupTexts[g]), this);
        box->setObjectName(QString::number(groupIds[g]));
        places.push_back({box, new QGridLayout(box)});
        groups->addWidget(box, 0, Qt::AlignTop);
    }
    m_pForm = std::make_unique<CPageForm<PDT_UI_INDICATION_DATA>>(Rows());
    m_pForm->Build(places);
    m_pForm->SetChangeHandler([this](int id) { OnCheckClicked(id); });

    QHBoxLayout* buttons = MakeCloseRow(kIdHelp, CloseRow::HelpFirstWithNotice);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addStretch(1);
    layout->addLayout(buttons);

    LoadControls();
}

void CPdtBaseUiFrm::LoadControls()
{
    const PDT_UI_INDICATION_DATA* block = RunBlock();
    if (block == nullptr)
        return;
    m_pForm->Load(*block);
    std::array<bool, Rules::kIndicationCount> stored{};
    for (int n = 0; n < Rules::kIndicationCount; ++n)
        stored[static_cast<std::size_t>(n)] = Check(kIdFirstCheck + n)->isChecked();
    const Rules::INDICATION_STATE s = Rules::LoadedIndications(stored);
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        QCheckBox* box = Check(kIdFirstCheck + n);
        box->setChecked(s.checked[static_cast<std::size_t>(n)]);
        box->setEnabled(s.enabled[static_cast<std::size_t>(n)]);
    }
}

void CPdtBaseUiFrm::OnCheckClicked(int id)
{
    Rules::INDICATION_STATE s;
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        QCheckBox* box = Check(kIdFirstCheck + n);
        s.checked[static_cast<std::size_t>(n)] = box->isChecked();
        s.enabled[static_cast<std::size_t>(n)] = box->isEnabled();
    }
    s = Rules::ClickIndication(s, id - kIdFirstCheck);
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        QCheckBox* box = Check(kIdFirstCheck + n);
        box->setChecked(s.checked[static_cast<std::size_t>(n)]);
        box->setEnabled(s.enabled[static_cast<std::size_t>(n)]);
    }
}
