#include "pages/general/KeySetButtonFrm.h"

#include <QSignalBlocker>

#include "common/controls/ComboEntries.h"
#include "common/controls/ComboHelpers.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"
#include "common/controls/PictureDraw.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "model/ChannelTable.h"
#include "pages/base/PageHelpers.h"

#include <QComboBox>

using KeyFunctions::KeyField;
using R = KEY_SETTINGS_DATA;

namespace {

// The channels of the table in slot order: name, channel number.
void FillChannels(QComboBox* combo)
{
    if (g_pMachineData == nullptr)
        return;
    QStringList texts;
    QList<int> numbers;
    for (const CHANNEL_DATA& ch : g_pMachineData->m_Channels) {
        if (ChannelTable::IsChannelNumber(ch.number)) {
            texts << PageHelpers::RecordName(ch.name);
            numbers << static_cast<int>(ch.number);
        }
    }
    ComboAppendEntries(combo, texts, numbers);
}

} // namespace

CKeySetButtonFrm::CKeySetButtonFrm(QWidget* parent) : CKeyButtonPage(parent)
{
    setObjectName(QStringLiteral("CKeySetButtonFrm"));
}

std::vector<FORM_FIELD_DATA> CKeySetButtonFrm::Rows() const
{
    const bool railway = ModelCaps::Current().keyRailwayFunctions;
    std::vector<FORM_FIELD_DATA> rows = TimeRows(TextId::KeyTime1, TextId::KeyTime2, railway ? 8.0 : 5.0);
    rows.push_back(FunctionRow(kIdTk1, kIdTk1Label, TextId::KeyTk1, KeyField::TkFunction1, 0, 1, 0));
    rows.push_back(FunctionRow(kIdTk2, kIdTk2Label, TextId::KeyTk2, KeyField::TkFunction2, 1, 1, 1));
    rows.push_back(FunctionRow(kIdSk1Function1, 1233, TextId::KeySk1Function1, KeyField::Sk1Function1, 2, 2, 0));
    rows.push_back(FunctionRow(kIdSk1Function2, 1234, TextId::KeySk1Function2, KeyField::Sk1Function2, 3, 2, 1));
    rows.push_back(FunctionRow(kIdSk2Function1, 1236, TextId::KeySk2Function1, KeyField::Sk2Function1, 4, 3, 0));
    rows.push_back(FunctionRow(kIdSk2Function2, 1237, TextId::KeySk2Function2, KeyField::Sk2Function2, 5, 3, 1));
    // SK3 exists on the railway model only; elsewhere its fields keep their values.
    if (railway) {
        rows.push_back(FunctionRow(kIdSk3Function1, 1241, TextId::KeySk3Function1, KeyField::Sk3Function1, 6, 4, 0));
        rows.push_back(FunctionRow(kIdSk3Function2, 1242, TextId::KeySk3Function2, KeyField::Sk3Function2, 7, 4, 1));
    }
    // The channels of function 73; unsorted, in slot order. Stored whether
    // shown or not; 0xFFFF when the list is empty. A channel number naming
    // no channel in use shows the first channel and is stored as its number,
    // a visit's store included. Both boxes offer the same channels: the
    // second shows the first's list (made once, not twice).
    const auto fill = [this](QComboBox* combo) {
        if (m_pChannelSource != nullptr) {
            combo->setModel(m_pChannelSource->model());
            return;
        }
        FillChannels(combo);
        m_pChannelSource = combo;
    };
    rows.push_back(FormRow(FormKind::List, kIdSk1Channel, TextId::KeySk1Channel, FormMember(&R::key_choice_a))
                       .Label(kIdSk1ChannelLabel).NoSelection(0xFFFF).RepairUnlisted().Fill(fill).At(5, 1));
    rows.push_back(FormRow(FormKind::List, kIdSk2Channel, TextId::KeySk2Channel, FormMember(&R::key_choice_b))
                       .Label(kIdSk2ChannelLabel).NoSelection(0xFFFF).RepairUnlisted().Fill(fill).At(6, 1));
    return rows;
}

std::u16string CKeySetButtonFrm::PictureOf(std::u16string_view model)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(model);
    static const MODEL_CAPS_DATA kNone{};
    return std::u16string((row != nullptr ? *row : kNone).keyPicture);
}

void CKeySetButtonFrm::ReloadChannelChoices()
{
    if (g_pMachineData == nullptr || !m_pForm)
        return;
    auto* first = List(kIdSk1Channel);
    auto* second = List(kIdSk2Channel);
    if (first == nullptr || second == nullptr)
        return;
    {
        const QSignalBlocker blockFirst(first);
        const QSignalBlocker blockSecond(second);
        first->clear();
        FillChannels(first);
        second->setModel(first->model());
    }
    m_pForm->LoadRow(kIdSk1Channel, &g_pMachineData->m_Keys);
    m_pForm->LoadRow(kIdSk2Channel, &g_pMachineData->m_Keys);
    ShowChannelChoices();
}

void CKeySetButtonFrm::AfterBuild()
{
    m_pChannelSource = nullptr;  // shared within one build only
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdSk1Function2 || id == kIdSk2Function2)
            ShowChannelChoices();
    });
    ShowChannelChoices();
    // A channel deleted on the channel pages: the channel boxes show the
    // channels as they are now, and the choices as the model kept them.
    m_channelsWatch = CModelChanges::Instance().Subscribe(
        this, {ModelTable::AnalogChannels, ModelTable::DigitalChannels}, [this](TableSet) { ReloadChannelChoices(); });

    // The radio picture; with the OEM marker, or for a model without one, the
    // frame stays hidden for the life of the page.
    const std::u16string picture = PictureOf(g_strRadioModel);
    if (CSettings::FileExists(AppFilePath(u"OEM.txt")) || picture.empty()) {
        m_pPicture->hide();
        return;
    }
    const std::u16string path = AppFilePath(u"pic/" + picture);
    m_DrawnPicture = path;
    DrawPictureFile(m_pPicture, path, 0, 0);
}

void CKeySetButtonFrm::ShowChannelChoices()
{
    const auto shown = [this](int functionId) {
        const QComboBox* combo = List(functionId);
        return combo != nullptr && ComboGetSelData(combo) == KeyFunctions::kChannelSwitchCode;
    };
    m_pForm->SetRowVisible(kIdSk1Channel, shown(kIdSk1Function2));
    m_pForm->SetRowVisible(kIdSk2Channel, shown(kIdSk2Function2));
}
