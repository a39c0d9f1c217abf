/*
 * Builds a page that shows the radio information record of g_pMachineData: its text boxes and
 * lists are display only, while its option boxes can be written back. Opening runs in a fixed
 * order: the record is registered and its snapshot taken, InitControls creates the widgets and may
 * clear flags in the record, then FillControls copies the record into the widgets. Boxes and lists
 * are found again through their numeric id, kept as the object name. StoreOptionFlags carries the
 * ticks back into the record.
 */
#include "shell/RadioInfoFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextCodec.h"
#include "common/TextIds.h"
#include "model/MachineData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

namespace {

QString Text(int id)
{
    return QString::fromStdU16String(CLangText::GetLangString(id));
}

// A UTF-16 text field up to its first 0x0000 (or a never written 0xFFFF).
template <std::size_t N>
QString FieldText(const char16_t (&field)[N])
{
    std::u16string text;
    // The loop also ends with the array, so a field with all N units in use and no terminator
    // stays within bounds.
    for (char16_t unit : field) {
        if (unit == 0 || unit == 0xFFFF)
            break;
        text += unit;
    }
    return QString::fromStdU16String(text);
}

// The programming time: narrow text up to its first 0; empty when the field
// was never written (first byte 0xFF).
QString ProgramTimeText(const char (&field)[16])
{
    if (static_cast<unsigned char>(field[0]) == 0xFF)
        return QString();
    // A time that fills all 16 bytes has no closing 0, so the search is bounded by the field's
    // size.
    const std::size_t length = strnlen(field, sizeof(field));
    return QString::fromStdU16String(AnsiToWide(std::string_view(field, length)));
}

// A stored position beyond the list selects nothing: with four entries, 3 picks the last one and
// 0xFF gives index -1, an empty selection.
void SelectPosition(QComboBox* list, std::uint8_t position)
{
    list->setCurrentIndex(position < list->count() ? position : -1);
}

} // namespace

CRadioInfoFrm::CRadioInfoFrm(QWidget* parent) : CPageBase(parent)
{
    setObjectName(QStringLiteral("CRadioInfoFrm"));
}

CRadioInfoFrm::~CRadioInfoFrm() = default;

// Null until InitControls has created a line edit with this id as its object name.
QLineEdit* CRadioInfoFrm::Box(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QComboBox* CRadioInfoFrm::List(int id) const
{
    return findChild<QComboBox*>(QString::number(id));
}

QCheckBox* CRadioInfoFrm::OptionBox(int index) const
{
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    return index >= 0 && index < static_cast<int>(m_OptionBoxes.size()) ? m_OptionBoxes[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void CRadioInfoFrm::TakeSnapshot()
{
    // The first call after OnInitialUpdate is swallowed and clears the flag, so the snapshot taken
    // there, before InitControls could change the record, is kept. Later calls reach the base
    // again.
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
    // The widgets must exist before FillControls, which uses the results of Box and List without a
    // null check.
    InitControls();
    FillControls();
}

void CRadioInfoFrm::InitControls()
{
    auto* grid = new QGridLayout;
    int row = 0;
    // Both helpers share row through the reference capture, so the order of the calls below is the
    // order on the page: the six boxes take rows 0 to 5, the five lists rows 6 to 10.
    auto addBox = [&](int id, int label, int limit) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setEnabled(false);
        // A limit of 0 keeps Qt's default length. A positive one also cuts text set by code, so a
        // longer identity code shows its first 8 characters.
        if (limit > 0)
            edit->setMaxLength(limit);
        grid->addWidget(new QLabel(Text(label), this), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    auto addList = [&](int id, int label, const QStringList& entries) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(id));
        list->addItems(entries);
        list->setEnabled(false);
        grid->addWidget(new QLabel(Text(label), this), row, 0);
        grid->addWidget(list, row, 1);
        ++row;
    };

    addBox(kIdIdentity, TextId::RadioInfoIdentity, 16);
    addBox(kIdIdentityCode, TextId::EdEncAdvanced, 8);
    addBox(kIdFirmwareVersion, TextId::RadioInfoFirmwareVersion, 16);
    addBox(kIdSoftwareVersion, TextId::RadioInfoSoftwareVersion, 0);
    addBox(kIdProgramTime, TextId::RadioInfoProgramTime, 0);
    addBox(kIdFileName, TextId::RadioInfoFileName, 0);
    // In each list the entry order is the meaning of the stored number, since FillControls uses
    // the record's value as the index: an option_3 of 2 shows "USB&UART". Moving an entry would
    // mislabel existing records.
    addList(kIdVariant, TextId::RadioInfoVariant,
            {Text(TextId::RadioInfoVariantStandard), Text(TextId::RadioInfoVariantExtended),
             Text(TextId::RadioInfoVariantSpecial)});
    addList(kIdRadioType, TextId::RadioInfoRadioType,
            {Text(TextId::RadioInfoPortable), Text(TextId::RadioInfoMobile), Text(TextId::RadioInfoRepeater)});
    addList(kIdDisplay, TextId::RadioInfoDisplay,
            {Text(TextId::ToneOff), QStringLiteral("LED"), Text(TextId::RadioInfoLcd), Text(TextId::RadioInfoColourLcd)});
    addList(kIdInterface, TextId::RadioInfoInterface,
            {QStringLiteral("USB"), QStringLiteral("UART"), QStringLiteral("USB&UART"), QStringLiteral("Bluetooth")});
    addList(kIdPositioning, TextId::RadioInfoPositioning,
            {Text(TextId::ToneOff), QStringLiteral("GPS"), Text(TextId::RadioInfoBeidou)});

    const int optionLabels[8] = {TextId::RadioInfoOption1, TextId::RadioInfoOption2, TextId::RadioInfoOption3,
                                 TextId::RadioInfoOption4, TextId::RadioInfoOption5, TextId::RadioInfoOption6,
                                 TextId::RadioInfoOption7, TextId::RadioInfoOption8};
    auto* options = new QGridLayout;
    // Whether the file exists is read once, while the page is built; without it the option boxes
    // still show their flags but cannot be clicked.
    const bool changeable = CSettings::FileExists(AppFilePath(u"SetLanguage.txt"));
    for (std::size_t i = 0; i < m_OptionBoxes.size(); ++i) {
        auto* box = new QCheckBox(Text(optionLabels[i]), this);
        box->setObjectName(QString::number(kOptionIds[i]));
        box->setEnabled(changeable);
        // Two boxes to a row: index 5 lands in row 2, column 1.
        options->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        m_OptionBoxes[i] = box;
    }

    // QV435 and the PDT sub-types have none of the last six options.
    if (g_strRadioModel == u"QV435" || g_byRadioSubType == 18 || g_byRadioSubType == 20) {
        // Runs after the loop above so that it overrides changeable. The flags are cleared in the
        // record itself, before FillControls reads them, so these boxes come up unticked.
        for (std::size_t i = 2; i < m_OptionBoxes.size(); ++i) {
            m_OptionBoxes[i]->setEnabled(false);
            if (g_pMachineData != nullptr)
                g_pMachineData->m_RadioInfo.feature_flags[i] = 0;
        }
    }

    m_pOk = new QPushButton(Text(TextId::AboutOk), this);
    m_pOk->setObjectName(QString::number(kIdOk));
    m_pHelp = new QPushButton(Text(TextId::ButtonHelp), this);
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
    layout->addLayout(options);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void CRadioInfoFrm::FillControls()
{
    if (g_pMachineData == nullptr)
        return;
    const RADIO_INFO_BLOCK_DATA& info = g_pMachineData->m_RadioInfo;
    Box(kIdIdentity)->setText(FieldText(info.identity_text_1));
    Box(kIdIdentityCode)->setText(FieldText(info.identity_text_2));
    Box(kIdFirmwareVersion)->setText(FieldText(info.firmware_text));
    Box(kIdSoftwareVersion)->setText(FieldText(info.version_text));
    Box(kIdFileName)->setText(FieldText(info.description));
    Box(kIdProgramTime)->setText(ProgramTimeText(info.narrow_text));
    SelectPosition(List(kIdVariant), info.option_1);
    SelectPosition(List(kIdDisplay), info.option_2);
    SelectPosition(List(kIdRadioType), info.radio_kind);
    SelectPosition(List(kIdInterface), info.option_3);
    SelectPosition(List(kIdPositioning), info.save_mark);
    // Any non-zero flag shows as ticked.
    for (std::size_t i = 0; i < m_OptionBoxes.size(); ++i)
        m_OptionBoxes[i]->setChecked(info.feature_flags[i] != 0);
}

void CRadioInfoFrm::StoreOptionFlags()
{
    // Without a record or before the boxes are built there is nothing to copy; the first box
    // stands for all, as InitControls creates them together.
    if (g_pMachineData == nullptr || m_OptionBoxes[0] == nullptr)
        return;
    RADIO_INFO_BLOCK_DATA& info = g_pMachineData->m_RadioInfo;
    // Disabled boxes are stored too, and flags are normalised to 0 or 1: a loaded 5 shows ticked
    // and goes back as 1.
    for (std::size_t i = 0; i < m_OptionBoxes.size(); ++i)
        info.feature_flags[i] = m_OptionBoxes[i]->isChecked() ? 1 : 0;
}
