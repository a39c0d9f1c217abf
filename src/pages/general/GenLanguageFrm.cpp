#include "pages/general/GenLanguageFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/RadioInfoFields.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/CharacterStringDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

CGenLanguageFrm::CGenLanguageFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenLanguageFrm"));
}

CGenLanguageFrm::DialogRunner CGenLanguageFrm::SetDialogRunner(DialogRunner runner)
{
    return CDialogRunner<CCharacterStringDlg>::Set(std::move(runner));
}

FormPageRows<LANGUAGE_CHOICE_DATA> CGenLanguageFrm::FormRows()
{
    using R = LANGUAGE_CHOICE_DATA;
    // The code shown is the radio's language (the information record's
    // field). A code the model's list lacks shows the first entry and is
    // written as it.
    return {
        FormRow(FormKind::List, kIdLanguage, TextId::NavLanguage,
                FormField<&RADIO_INFO_BLOCK_DATA::radio_language, R>(
                    [](const R& r) { return std::int64_t{r.code}; },
                    [](R& r, std::int64_t v) { r.code = static_cast<std::uint8_t>(v); }))
            .Label(kIdLanguageLabel)
            .RepairUnlisted(),
    };
}

void CGenLanguageFrm::AfterStore()
{
    // A visit without a choice leaves both as they are, unless the code is
    // one the list cannot show (written as the entry shown).
    if (g_pMachineData == nullptr || m_Choice.code == g_byRadioLanguage)
        return;
    g_byRadioLanguage = m_Choice.code;
    g_pMachineData->m_RadioInfo.radio_language = m_Choice.code;
}

void CGenLanguageFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    // The block is the radio information record (with the page's choice).
    AddSnapshotRecord(g_pMachineData->m_RadioInfo);
    m_Choice.code = g_byRadioLanguage;
    BuildPage(m_Choice, FormRows(),
              {.caption = CLangText::GetLangString(TextId::NavLanguage),
               .frameId = kIdFrame,
               .frameText = CLangText::GetLangString(TextId::NavLanguage)});
    if (auto* list = Form::Ctl<QComboBox>(this, kIdLanguage)) {
        // Any entry the user picks, the shown one included, is a choice.
        connect(list, &QComboBox::activated, this, [this] { Form()->MarkRowChanged(kIdLanguage); });
    }
    auto* button = new QPushButton(Form::Lang(TextId::CharStringButton), this);
    button->setObjectName(QString::number(kIdCharacterString));
    if (auto* frame = Form::Ctl<QGroupBox>(this, kIdFrame))
        if (auto* grid = qobject_cast<QGridLayout*>(frame->layout())) {
            button->setParent(frame);
            grid->addWidget(button, grid->rowCount(), 1);
        }
    connect(button, &QPushButton::clicked, this, [this] { OnCharacterString(); });
}

void CGenLanguageFrm::OnCharacterString()
{
    CCharacterStringDlg dialog(this);
    CDialogRunner<CCharacterStringDlg>::Run(dialog);
}
