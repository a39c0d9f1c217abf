#include "pages/info/RadioInfoFrm.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "common/TextIds.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

using Form::Lang;

namespace {

using R = RADIO_INFO_BLOCK_DATA;

// The programming time: narrow text up to its first 0; empty when the field
// was never written (first byte 0xFF).
QString ProgramTimeText(const R& info)
{
    const char(&field)[16] = info.narrow_text;
    if (static_cast<unsigned char>(field[0]) == 0xFF)
        return QString();
    const std::size_t length = strnlen(field, sizeof(field));
    return QString::fromStdU16String(AnsiToWide(std::string_view(field, length)));
}

FORM_FIELD_DATA TextRow(int id, int textId, FORM_BINDING bind, int maxLength, int widthChars)
{
    FORM_FIELD_DATA f;
    f.id = id;
    f.textId = textId;
    f.kind = FormKind::ReadOnly;
    f.bind = std::move(bind);
    f.maxLength = maxLength;
    f.widthChars = widthChars;
    return f;
}

FORM_FIELD_DATA ListRow(int id, int textId, std::uint8_t R::*member, std::vector<FORM_OPTION> entries)
{
    FORM_FIELD_DATA f;
    f.id = id;
    f.textId = textId;
    f.kind = FormKind::List;
    f.bind = FormMember(member);
    f.byIndex = true;
    f.readOnly = true;
    f.options = std::move(entries);
    return f;
}

constexpr int kOptionTexts[8] = {TextId::RadioInfoOption1, TextId::RadioInfoOption2, TextId::RadioInfoOption3,
                                 TextId::RadioInfoOption4, TextId::RadioInfoOption5, TextId::RadioInfoOption6,
                                 TextId::RadioInfoOption7, TextId::RadioInfoOption8};

// The option boxes sit two to a row below the fields.
constexpr int kFirstOptionRow = 11;

} // namespace

std::vector<FORM_FIELD_DATA> CRadioInfoFrm::FormRows()
{
    std::vector<FORM_FIELD_DATA> rows = {
        TextRow(kIdIdentity, TextId::RadioInfoIdentity, FormText(&R::identity_text_1), 16, 0),
        TextRow(kIdIdentityCode, TextId::EdEncAdvanced, FormText(&R::identity_text_2), 8, 0),
        TextRow(kIdFirmwareVersion, TextId::RadioInfoFirmwareVersion, FormText(&R::firmware_text), 16, 0),
        TextRow(kIdSoftwareVersion, TextId::RadioInfoSoftwareVersion, FormText(&R::version_text), 0, 16),
        TextRow(kIdProgramTime, TextId::RadioInfoProgramTime, FormTextGetSet<R>(&ProgramTimeText), 0, 16),
        TextRow(kIdFileName, TextId::RadioInfoFileName, FormText(&R::description), 0, 32),
        ListRow(kIdVariant, TextId::RadioInfoVariant, &R::option_1,
                {{TextId::RadioInfoVariantStandard}, {TextId::RadioInfoVariantExtended},
                 {TextId::RadioInfoVariantSpecial}}),
        ListRow(kIdRadioType, TextId::RadioInfoRadioType, &R::radio_kind,
                {{TextId::RadioInfoPortable}, {TextId::RadioInfoMobile}, {TextId::RadioInfoRepeater}}),
        ListRow(kIdDisplay, TextId::RadioInfoDisplay, &R::option_2,
                {{TextId::ToneOff}, {0, "LED"}, {TextId::RadioInfoLcd}, {TextId::RadioInfoColourLcd}}),
        ListRow(kIdInterface, TextId::RadioInfoInterface, &R::option_3,
                {{0, "USB"}, {0, "UART"}, {0, "USB&UART"}, {0, "Bluetooth"}}),
        ListRow(kIdPositioning, TextId::RadioInfoPositioning, &R::save_mark,
                {{TextId::ToneOff}, {0, "GPS"}, {TextId::RadioInfoBeidou}}),
    };
    for (std::size_t i = 0; i < kOptionIds.size(); ++i) {
        FORM_FIELD_DATA f;
        f.id = kOptionIds[i];
        f.textId = kOptionTexts[i];
        f.kind = FormKind::Check;
        f.bind = FormElement(&R::feature_flags, i);
        f.row = kFirstOptionRow + static_cast<int>(i / 2);
        f.col = static_cast<int>(i % 2);
        rows.push_back(std::move(f));
    }
    return rows;
}

CRadioInfoFrm::CRadioInfoFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CRadioInfoFrm"));
}

CRadioInfoFrm::~CRadioInfoFrm() = default;

QLineEdit* CRadioInfoFrm::Box(int id) const
{
    return Form::Ctl<QLineEdit>(this, id);
}

QComboBox* CRadioInfoFrm::List(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

QCheckBox* CRadioInfoFrm::OptionBox(int index) const
{
    return index >= 0 && index < static_cast<int>(kOptionIds.size())
               ? Form::Ctl<QCheckBox>(this, kOptionIds[static_cast<std::size_t>(index)])
               : nullptr;
}

void CRadioInfoFrm::TakeSnapshot()
{
    if (m_bSkipNextSnapshot) {
        m_bSkipNextSnapshot = false;
        return;
    }
    CPageBase::TakeSnapshot();
}

void CRadioInfoFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::RadioInfoCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_RadioInfo);
    // The record as it was before this page touched it.
    CPageBase::TakeSnapshot();
    m_bSkipNextSnapshot = true;
    InitControls();
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_RadioInfo);
}

void CRadioInfoFrm::InitControls()
{
    m_pForm = std::make_unique<CPageForm<RADIO_INFO_BLOCK_DATA>>(FormRows());
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);

    const bool changeable = CSettings::FileExists(AppFilePath(u"SetLanguage.txt"));
    for (int id : kOptionIds)
        m_pForm->SetRowEnabled(id, changeable);
    // The railway model and the PDT sub-types have none of the last six options.
    if (ModelCaps::Current().railway || g_byRadioSubType == 18 || g_byRadioSubType == 20) {
        for (std::size_t i = 2; i < kOptionIds.size(); ++i) {
            m_pForm->SetRowEnabled(kOptionIds[i], false);
            if (g_pMachineData != nullptr)
                g_pMachineData->m_RadioInfo.feature_flags[i] = 0;
        }
    }

    m_pOk = new QPushButton(Lang(TextId::AboutOk), this);
    m_pOk->setObjectName(QString::number(kIdOk));
    m_pHelp = new QPushButton(Lang(TextId::ButtonHelp), this);
    m_pHelp->setObjectName(QString::number(kIdHelp));
    connect(m_pOk, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRadioInfo));
    BindHelpButton(m_pHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

std::vector<IFormPage::Bound> CRadioInfoFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_RadioInfo}};
}

void CRadioInfoFrm::StoreOptionFlags()
{
    if (g_pMachineData == nullptr || !m_pForm)
        return;
    m_pForm->Store(g_pMachineData->m_RadioInfo);
}
