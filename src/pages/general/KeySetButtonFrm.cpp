#include "pages/general/KeySetButtonFrm.h"

#include "common/controls/ComboEntries.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIds.h"
#include "common/controls/PictureDraw.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/FormHelpers.h"
#include "model/ChannelTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;
using KeyFunctions::KeyField;
using R = KEY_SETTINGS_DATA;

namespace {

// The picture frame's size.
constexpr int kPictureWidth = 224;
constexpr int kPictureHeight = 445;

// Fills a combo with a key's function list (the form sorts it).
void FillFunctions(QComboBox* combo, KeyField key)
{
    QStringList texts;
    QList<int> codes;
    for (const KeyFunctions::KEY_FUNCTION_ENTRY& e : KeyFunctions::FunctionList(KeyFunctions::CurrentContext(), key)) {
        texts << Lang(e.textId);
        codes << e.code;
    }
    ComboAppendEntries(combo, texts, codes);
}

// The channels of the table in slot order: name, channel number.
void FillChannels(QComboBox* combo)
{
    if (g_pMachineData == nullptr)
        return;
    QStringList texts;
    QList<int> numbers;
    for (const CHANNEL_DATA& ch : g_pMachineData->m_Channels) {
        if (ChannelTable::IsChannelNumber(ch.number)) {
            texts << QString::fromStdU16String(ChannelTable::RecordName(ch));
            numbers << static_cast<int>(ch.number);
        }
    }
    ComboAppendEntries(combo, texts, numbers);
}

} // namespace

// ---- CKeyButtonPage ----

CKeyButtonPage::CKeyButtonPage(QWidget* parent) : CPageBase(parent) {}

CKeyButtonPage::~CKeyButtonPage() = default;

FORM_FIELD_DATA CKeyButtonPage::FunctionRow(int id, int labelId, int textId, KeyField key, int index, int gridRow,
                                            int pair)
{
    return FormRow(FormKind::List, id, textId, FormElement(&R::key_functions, static_cast<std::size_t>(index)))
        .Label(labelId)
        .Sorted()
        .Fill([key](QComboBox* combo) { FillFunctions(combo, key); })
        .At(gridRow, pair);
}

std::vector<FORM_FIELD_DATA> CKeyButtonPage::TimeRows(int text1, int text2, double maximum2)
{
    using KeyFunctions::kKeyTimeOffset;
    using KeyFunctions::kKeyTimeScale;
    const FORM_NUMBER time1{.minimum = 0.5, .maximum = 5.0, .step = 0.5, .scale = kKeyTimeScale,
                            .offset = kKeyTimeOffset, .decimals = 1};
    FORM_NUMBER time2 = time1;
    time2.maximum = maximum2;
    return {
        FormRow(FormKind::Spin, kIdTime1, text1, FormMember(&R::long_press_a))
            .Label(kIdTime1Label).SpinId(kIdTime1Spin).Range(time1).Snap().MaxLength(3).At(0, 0),
        FormRow(FormKind::Spin, kIdTime2, text2, FormMember(&R::long_press_b))
            .Label(kIdTime2Label).SpinId(kIdTime2Spin).Range(time2).Snap().MaxLength(3).At(0, 1),
    };
}

void CKeyButtonPage::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavKeys));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Keys);

    auto* group = new QGroupBox(Lang(TextId::NavKeys), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    m_pForm = std::make_unique<CPageForm<R>>(Rows());
    m_pForm->Build(group, grid);

    m_pPicture = new QWidget(this);
    m_pPicture->setObjectName(QString::number(kIdPicture));
    m_pPicture->setFixedSize(kPictureWidth, kPictureHeight);

    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    PageHelpers::LayOutKeyPage(this, group, m_pPicture, ok, help);

    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_Keys);
    AfterBuild();
}

void CKeyButtonPage::StoreControls()
{
    if (g_pMachineData != nullptr && m_pForm)
        m_pForm->Store(g_pMachineData->m_Keys);
}

std::vector<IFormPage::Bound> CKeyButtonPage::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    return {{m_pForm.get(), &g_pMachineData->m_Keys}};
}

QComboBox* CKeyButtonPage::List(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

QLineEdit* CKeyButtonPage::Box(int id) const
{
    return Form::Ctl<QLineEdit>(this, id);
}

// ---- CKeySetButtonFrm ----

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
    // shown or not; 0xFFFF when the list is empty.
    rows.push_back(FormRow(FormKind::List, kIdSk1Channel, TextId::KeySk1Channel, FormMember(&R::key_choice_a))
                       .Label(kIdSk1ChannelLabel).NoSelection(0xFFFF).Fill(&FillChannels).At(5, 1));
    rows.push_back(FormRow(FormKind::List, kIdSk2Channel, TextId::KeySk2Channel, FormMember(&R::key_choice_b))
                       .Label(kIdSk2ChannelLabel).NoSelection(0xFFFF).Fill(&FillChannels).At(6, 1));
    return rows;
}

std::u16string CKeySetButtonFrm::PictureOf(std::u16string_view model)
{
    const MODEL_CAPS_DATA* row = ModelCaps::Find(model);
    static const MODEL_CAPS_DATA kNone{};
    return std::u16string((row != nullptr ? *row : kNone).keyPicture);
}

void CKeySetButtonFrm::AfterBuild()
{
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdSk1Function2 || id == kIdSk2Function2)
            ShowChannelChoices();
    });
    ShowChannelChoices();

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

// ---- CKeySetButtonMobileFrm ----

CKeySetButtonMobileFrm::CKeySetButtonMobileFrm(QWidget* parent) : CKeyButtonPage(parent)
{
    setObjectName(QStringLiteral("CKeySetButtonMobileFrm"));
}

std::vector<FORM_FIELD_DATA> CKeySetButtonMobileFrm::Rows() const
{
    std::vector<FORM_FIELD_DATA> rows = TimeRows(TextId::KeyMobileTime1, TextId::KeyMobileTime2, 5.0);
    rows.push_back(FunctionRow(kIdTk1, kIdTk1Label, TextId::KeyMobileTk1, KeyField::TkFunction1, 0, 1, 0));
    rows.push_back(FunctionRow(kIdTk2, kIdTk2Label, TextId::KeyMobileTk2, KeyField::TkFunction2, 1, 1, 1));
    constexpr int kLabels[8] = {1267, 1268, 1269, 1274, 1270, 1275, 1271, 1276};
    constexpr int kTexts[8] = {TextId::KeyP1Function1, TextId::KeyP1Function2, TextId::KeyP2Function1,
                               TextId::KeyP2Function2, TextId::KeyP3Function1, TextId::KeyP3Function2,
                               TextId::KeyP4Function1, TextId::KeyP4Function2};
    for (int i = 0; i < 8; ++i)
        rows.push_back(FunctionRow(kIdP1Function1 + i, kLabels[i], kTexts[i],
                                   i % 2 == 0 ? KeyField::PFunction1 : KeyField::PFunction2, 8 + i, 2 + i / 2, i % 2));
    return rows;
}

void CKeySetButtonMobileFrm::AfterBuild()
{
    // The TK boxes show and keep the stored functions but cannot be changed.
    m_pForm->SetRowEnabled(kIdTk1, false);
    m_pForm->SetRowEnabled(kIdTk2, false);
    // No picture on mobiles.
    m_pPicture->hide();
}
