#include "pages/repeater/AccySetting.h"

#include "common/LangText.h"
#include "common/TextIds.h"
#include "pages/base/FormHelpers.h"


#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace AccyRules;

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

// No selection stores -1 as an unsigned value.
constexpr std::int64_t kNoSelection = 0xFFFFFFFF;

bool SameAccy(const REPEATER_ACCY_DATA& a, const REPEATER_ACCY_DATA& b)
{
    return a.accy_mode == b.accy_mode && a.ts0_audio_src == b.ts0_audio_src && a.ts0_audio2accy == b.ts0_audio2accy &&
           a.ts1_audio_src == b.ts1_audio_src && a.ts1_audio2accy == b.ts1_audio2accy &&
           a.accy_src_dmrid == b.accy_src_dmrid && a.accy_dst_dmrid == b.accy_dst_dmrid &&
           a.accy_micgain == b.accy_micgain && a.accy_speakergain == b.accy_speakergain;
}

} // namespace

CAccySetting::CAccySetting()
{
    SetHelpTopic(CLangText::GetLangString(TextId::HelpTopicRepeaterAccessory));
}

CAccySetting::~CAccySetting()
{
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CAccySetting::OnInitialUpdate()
{
    SetPageCaption(KeyText("accy_set").toStdU16String());
    using R = REPEATER_ACCY_DATA;
    auto list = [](int id, int label, std::uint32_t R::*member, std::function<void(QComboBox*)> fill) {
        return FormRow(FormKind::List, id, 0, FormMember(member))
            .Label(label)
            .Positions(false)
            .NoSelection(kNoSelection)
            .Fill(std::move(fill));
    };
    auto source = [](QComboBox* combo) {
        combo->addItem(KeyText("air_interface"));
        combo->addItem(KeyText("accy"));
    };
    auto onOff = [](QComboBox* combo) {
        combo->addItem(KeyText("disable"));
        combo->addItem(KeyText("enable"));
    };
    auto dmrId = [](int id, int label, std::uint32_t R::*member) {
        return FormRow(FormKind::Number, id, 0, FormMember(member))
            .Label(label)
            .Range({.minimum = double(kIdMin), .maximum = double(kIdMax), .step = 1})
            .MaxLength(8)
            .Snap();
    };
    auto gain = [](int id, int spin, int label, std::uint8_t R::*member) {
        return FormRow(FormKind::Spin, id, 0, FormMember(member))
            .Label(label)
            .SpinId(spin)
            .Range({.minimum = double(kGainMin), .maximum = double(kGainMax), .step = 1, .offset = -kGainOffset})
            .MaxLength(3)
            .Snap();
    };
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(list(kIdMode, kIdModeLabel, &R::accy_mode, [](QComboBox* combo) {
        combo->addItem(KeyText("tune_mode"));
        combo->addItem(KeyText("brige_mode"));
    }));
    rows.push_back(list(kIdTs0Source, kIdTs0SourceLabel, &R::ts0_audio_src, source));
    rows.push_back(list(kIdTs0ToAccy, kIdTs0ToAccyLabel, &R::ts0_audio2accy, onOff));
    rows.push_back(list(kIdTs1Source, kIdTs1SourceLabel, &R::ts1_audio_src, source));
    rows.push_back(list(kIdTs1ToAccy, kIdTs1ToAccyLabel, &R::ts1_audio2accy, onOff));
    rows.push_back(dmrId(kIdSourceId, kIdSourceIdLabel, &R::accy_src_dmrid));
    rows.push_back(dmrId(kIdDestinationId, kIdDestinationIdLabel, &R::accy_dst_dmrid));
    rows.push_back(gain(kIdMicGain, 3750, kIdMicGainLabel, &R::accy_micgain));
    rows.push_back(gain(kIdSpeakerGain, 3753, kIdSpeakerGainLabel, &R::accy_speakergain));
    m_pForm = std::make_unique<CPageForm<REPEATER_ACCY_DATA>>(std::move(rows));

    auto* outer = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), this);
    close->setObjectName(QString::number(kIdClose));  // no action on this page
    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    BindHelpButton(help);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    outer->addLayout(buttons);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch(1);
    m_pForm->Build(this, grid);

    m_pForm->Label(kIdMode)->setText(KeyText("accy_mode"));
    m_pForm->Label(kIdTs0Source)->setText(KeyText("ts0_audio_src"));
    m_pForm->Label(kIdTs0ToAccy)->setText(KeyText("ts0_audio2accy"));
    m_pForm->Label(kIdTs1Source)->setText(KeyText("ts1_audio_src"));
    m_pForm->Label(kIdTs1ToAccy)->setText(KeyText("ts1_audio2accy"));
    m_pForm->Label(kIdSourceId)->setText(KeyText("accy_src_dmrid"));
    m_pForm->Label(kIdDestinationId)->setText(KeyText("accy_dst_dmrid"));
    m_pForm->Label(kIdMicGain)->setText(KeyText("mic_gain"));
    m_pForm->Label(kIdSpeakerGain)->setText(KeyText("spk_gain"));
    for (int id : {kIdSourceId, kIdDestinationId}) {
        auto* edit = Form::Ctl<QLineEdit>(this, id);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    for (int id : {kIdMicGain, kIdSpeakerGain}) {
        auto* edit = Form::Ctl<QLineEdit>(this, id);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    }

    m_pForm->SetChangeHandler([this](int id) { OnChanged(id); });
    ReloadRepeaterPage();
}

void CAccySetting::OnChanged(int id)
{
    // The second slot's audio source is written by the next store.
    if (id == kIdTs1Source)
        return;
    StoreAccy();
}

bool CAccySetting::StoreAccy()
{
    if (!m_pForm)
        return false;
    auto* key = Form::Ctl<QComboBox>(this, kIdMode);
    if (key == nullptr || !key->isVisible())
        return false;
    // A gain still in its edit is brought into the spin's range first, as
    // leaving the edit does; never kept as its low 8 bits.
    for (int id : {kIdSourceId, kIdDestinationId, kIdMicGain, kIdSpeakerGain})
        m_pForm->CheckNumber(id);
    REPEATER_ACCY_DATA accy = m_Accy;
    m_pForm->Store(accy);
    // What the page showed unchanged is not written again, so a page opened
    // and closed without an edit leaves the document unmodified.
    if (!SameAccy(accy, m_Accy))
        g_RepeaterData.SetAccessorySettings(accy);
    m_Accy = accy;
    return true;
}

bool CAccySetting::StoreRepeaterPage()
{
    return StoreAccy();
}

void CAccySetting::StoreControls()
{
    StoreAccy();
}

void CAccySetting::ReloadRepeaterPage()
{
    if (!m_pForm)
        return;
    REPEATER_ACCY_DATA accy{};
    g_RepeaterData.GetAccessorySettings(accy);
    m_Accy = accy;
    m_pForm->Load(m_Accy);
}
