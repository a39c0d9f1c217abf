/*
 * Shows one record of the configuration through a form whose rows tie control ids to record
 * fields. OnInitialUpdate registers the record for the snapshot, builds the controls and then
 * loads them; StoreOptionFlags writes the form back to the same record. The form does not exist
 * before InitControls, and the configuration pointer may be null, so the methods that hand out or
 * store the form test both.
 */
#include "pages/info/RadioInfoFrm.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "common/TextIdsInfo.h"
#include "common/TextIdsPageBase.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/RadioInfoFields.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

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
    // The reference keeps the array type, so sizeof(field) below is 16; a pointer would give the
    // pointer's size.
    const char(&field)[16] = info.narrow_text;
    // The cast matters where char is signed: the byte 0xFF would then be -1 and never equal 0xFF.
    if (static_cast<unsigned char>(field[0]) == 0xFF)
        return QString();
    // The length stops at 16, so a full field without a 0 is not read past its end.
    const std::size_t length = strnlen(field, sizeof(field));
    return QString::fromStdU16String(AnsiToWide(std::string_view(field, length)));
}

// Same order as kOptionIds and the record's flags: FormRows uses one index for all three.
constexpr int kOptionTexts[8] = {TextId::RadioInfoOption1, TextId::RadioInfoOption2, TextId::RadioInfoOption3,
                                 TextId::RadioInfoOption4, TextId::RadioInfoOption5, TextId::RadioInfoOption6,
                                 TextId::RadioInfoOption7, TextId::RadioInfoOption8};

// The option boxes sit two to a row below the fields.
constexpr int kFirstOptionRow = 11;

} // namespace

// Option i goes to grid row 11 + i / 2 and column i % 2, so option 5 sits in row 13, column 1.
FormPageRows<RADIO_INFO_BLOCK_DATA> CRadioInfoFrm::FormRows()
{
    using K = FormKind;
    // This list holds eleven rows, as many as kFirstOptionRow says; a field added here needs that
    // constant raised to keep the options below.
    FormPageRows<R> rows = {
        FormRow(K::ReadOnly, kIdIdentity, TextId::RadioInfoIdentity, FormText(&R::identity_text_1)).MaxLength(16),
        FormRow(K::ReadOnly, kIdIdentityCode, TextId::EdEncAdvanced, FormText(&R::identity_text_2)).MaxLength(8),
        FormRow(K::ReadOnly, kIdFirmwareVersion, TextId::RadioInfoFirmwareVersion, FormText(&R::firmware_text))
            .MaxLength(16),
        FormRow(K::ReadOnly, kIdSoftwareVersion, TextId::RadioInfoSoftwareVersion, FormText(&R::version_text))
            .Width(16),
        FormRow(K::ReadOnly, kIdProgramTime, TextId::RadioInfoProgramTime, FormTextGetSet<R>(&ProgramTimeText))
            .Width(16),
        FormRow(K::ReadOnly, kIdFileName, TextId::RadioInfoFileName, FormText(&R::description)).Width(32),
        // The lists only show the record: a value without an entry shows none.
        FormRow(K::List, kIdVariant, TextId::RadioInfoVariant, FormField<&R::option_1>()).NoneWhenMissing().ReadOnly(),
        FormRow(K::List, kIdRadioType, TextId::RadioInfoRadioType, FormField<&R::radio_kind>())
            .NoneWhenMissing().ReadOnly(),
        FormRow(K::List, kIdDisplay, TextId::RadioInfoDisplay, FormField<&R::option_2>()).NoneWhenMissing().ReadOnly(),
        FormRow(K::List, kIdInterface, TextId::RadioInfoInterface, FormField<&R::option_3>())
            .NoneWhenMissing().ReadOnly(),
        FormRow(K::List, kIdPositioning, TextId::RadioInfoPositioning, FormField<&R::save_mark>())
            .NoneWhenMissing().ReadOnly(),
    };
    // The option boxes sit two to a row below the fields.
    for (std::size_t i = 0; i < kOptionIds.size(); ++i)
        rows.push_back(FormRow(K::Check, kOptionIds[i], kOptionTexts[i], FormElement(&R::feature_flags, i))
                           .At(kFirstOptionRow + static_cast<int>(i / 2), static_cast<int>(i % 2)));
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
    // The range is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < static_cast<int>(kOptionIds.size())
               ? Form::Ctl<QCheckBox>(this, kOptionIds[static_cast<std::size_t>(index)])
               : nullptr;
}

void CRadioInfoFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::RadioInfoCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_RadioInfo);
    InitControls();
    // Loading needs the form InitControls has made; without a configuration the page is built but
    // left unfilled.
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_RadioInfo);
}

void CRadioInfoFrm::InitControls()
{
    m_pForm = std::make_unique<CPageForm<RADIO_INFO_BLOCK_DATA>>(FormRows());
    auto* grid = new QGridLayout;
    m_pForm->Build(this, grid);

    // The file is looked for once, while the page is built, so adding or removing it does not
    // affect a page already open.
    const bool changeable = CSettings::FileExists(AppFilePath(u"SetLanguage.txt"));
    for (int id : kOptionIds)
        m_pForm->SetRowEnabled(id, changeable);
    // The railway model and the PDT sub-types have none of the last six
    // options: their boxes stay locked (the configuration keeps the flags 0).
    if (CMachineData::LacksLastSixRadioOptions()) {
        // Starts at 2 to leave the first two options as the marker file set them, and has to
        // follow the loop above, which could unlock these boxes again.
        for (std::size_t i = 2; i < kOptionIds.size(); ++i)
            m_pForm->SetRowEnabled(kOptionIds[i], false);
    }

    PageButtonRow::BUTTONS made;
    QHBoxLayout* buttons = PageButtonRow::Make(this, {.okId = kIdOk, .helpId = kIdHelp}, &made);
    m_pOk = made.ok;
    m_pHelp = made.help;

    // Constructing the layout with this installs it on the page; the grid and the button row then
    // belong to it. The stretch keeps the buttons at the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

std::vector<IFormPage::Bound> CRadioInfoFrm::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    // Both pointers are borrowed: the page keeps the form and the configuration the record.
    return {{m_pForm.get(), &g_pMachineData->m_RadioInfo}};
}

void CRadioInfoFrm::StoreOptionFlags()
{
    if (g_pMachineData == nullptr || !m_pForm)
        return;
    m_pForm->Store(g_pMachineData->m_RadioInfo);
}
