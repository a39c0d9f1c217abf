/*
 * Shows the repeater's own texts in read-only boxes. The table kRows drives both halves: creation
 * makes a form row from each entry, and Refresh reads the entry's key from the document into the
 * record field it names. Creation ends with a Refresh, and a reload runs it again.
 */
#include "pages/repeater/RepeaterInfo.h"

#include "common/IniDocument.h"
#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "pages/base/FormHelpers.h"
#include "repeater/RepeaterData.h"
#include "repeater/RepeaterFileWords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString KeyText(const char* key)
{
    return QString::fromStdU16String(std::u16string(GetLangTextByKeyStatic(key)));
}

using R = REPEATER_INFO_TEXTS_DATA;

// The boxes in page order: control, label control, document key.
struct INFO_ROW_DATA
{
    int id;
    int labelId;
    const char* key;
    char16_t (R::*field)[64];
};
constexpr INFO_ROW_DATA kRows[] = {
    {CRepeaterInfo::kIdSn, 3439, "info_sn", &R::sn},
    {CRepeaterInfo::kIdHardware, 3440, "info_hardware", &R::hardware},
    {CRepeaterInfo::kIdLinux, 3441, "info_linux", &R::linuxVersion},
    {CRepeaterInfo::kIdArm, 3442, "info_arm", &R::arm},
    {CRepeaterInfo::kIdDsp, 3443, "info_dsp", &R::dsp},
    {CRepeaterInfo::kIdFpga, 3444, "info_fpag", &R::fpga},
    {CRepeaterInfo::kIdMac, 3314, "info_mac", &R::mac},
};

} // namespace

CRepeaterInfo::CRepeaterInfo()
{
}

CRepeaterInfo::~CRepeaterInfo()
{
    // The child widgets are deleted by a base class destructor, after this class's members are
    // gone. Cutting their connections here keeps a late signal from running code on a
    // half-destroyed page.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void CRepeaterInfo::OnInitialUpdate()
{
    SetPageCaption(KeyText("repinfo").toStdU16String());
    std::vector<FORM_FIELD_DATA> rows;
    for (const INFO_ROW_DATA& r : kRows)
        rows.push_back(FormRow(FormKind::ReadOnly, r.id, 0, FormText(r.field)).Label(r.labelId).Width(32));
    // Refresh takes a null form as a page not built yet, so a reload before creation does nothing.
    m_pForm = std::make_unique<CPageForm<REPEATER_INFO_TEXTS_DATA>>(std::move(rows));

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    m_pForm->Build(this, grid);
    m_pForm->Label(kIdSn)->setText(KeyText("sn"));
    m_pForm->Label(kIdHardware)->setText(KeyText("hardver"));
    m_pForm->Label(kIdLinux)->setText(KeyText("linuxver"));
    m_pForm->Label(kIdArm)->setText(KeyText("armver"));
    m_pForm->Label(kIdDsp)->setText(KeyText("dspver"));
    m_pForm->Label(kIdFpga)->setText(KeyText("fpgaver"));
    m_pForm->Label(kIdMac)->setText(QStringLiteral("MAC"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(Form::Lang(TextId::AboutOk), this);
    close->setObjectName(QString::number(kIdClose));
    connect(close, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    auto* help = new QPushButton(Form::Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    BindHelpButton(help);
    buttons->addWidget(close);
    buttons->addWidget(help);
    outer->addLayout(buttons);
    outer->addStretch(1);
    Refresh();
}

void CRepeaterInfo::Refresh()
{
    if (!m_pForm || g_pRepeaterIni == nullptr)
        return;
    // The texts are collected in a local record. If the sixth key fails, the five already read are
    // dropped with it, so the boxes do not mix old and new values.
    REPEATER_INFO_TEXTS_DATA read{};
    for (const INFO_ROW_DATA& r : kRows) {
        char16_t* field = read.*(r.field);
        // The 64 is the array size of the field the row points to.
        if (GetIniValueA(g_pRepeaterIni, repeater_words::kCommonSection, r.key, field, INI_TYPE_TEXT, 64) < 0)
            return;
    }
    // PageForms hands out m_Shown as the form's record, so it has to match what the boxes show.
    m_Shown = read;
    m_pForm->Load(m_Shown);
}
