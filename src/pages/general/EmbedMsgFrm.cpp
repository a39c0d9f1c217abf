#include "pages/general/EmbedMsgFrm.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageButtonRow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;

namespace {

EMBEDDED_MSG_DATA* EmbeddedMessages()
{
    return g_pMachineData != nullptr ? &g_pMachineData->m_EmbeddedMessages : nullptr;
}

// Embedded message field i: up to its first 0 or 0xFFFF; written as at most
// 8 characters and a 0, 0xFFFF units after it.
FORM_BINDING MessageField(int i)
{
    return FormTextGetSet<EMBEDDED_MSG_DATA>(
        [i](const EMBEDDED_MSG_DATA& m) {
            return QStringView(fixed_text::View(m.texts[i], 9, fixed_text::End::ZeroOrFree))
                .left(CEmbedMsgFrm::kFieldChars)
                .toString();
        },
        [i](EMBEDDED_MSG_DATA& m, const QString& text) {
            fixed_text::Write(m.texts[i], text.toStdU16String(), fixed_text::Pad::MarkThenFree,
                              CEmbedMsgFrm::kFieldChars);
        });
}

} // namespace

CEmbedMsgFrm::CEmbedMsgFrm(QWidget* parent) : CRecordFormPage(parent, &EmbeddedMessages)
{
    setObjectName(QStringLiteral("CEmbedMsgFrm"));
}

void CEmbedMsgFrm::StoreControls()
{
    CRecordFormPage::StoreControls();
    EMBEDDED_MSG_DATA* messages = EmbeddedMessages();
    if (messages == nullptr || !m_pForm)
        return;
    for (char16_t(&field)[9] : messages->texts) {
        const std::size_t length = fixed_text::View(field, 9, fixed_text::End::ZeroOrFree).size();
        const std::size_t shown = std::min<std::size_t>(length, kFieldChars);
        if (field[shown] != 0)
            field[shown] = 0;
    }
}

void CEmbedMsgFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::EmbedMsgCaption));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_EmbeddedMessages);
    std::vector<FORM_FIELD_DATA> rows;
    for (int i = 0; i < 6; ++i) {
        FORM_FIELD_DATA row = FormRow(FormKind::Edit, kIdFields[i], TextId::EmbedMsgField1 + i, MessageField(i))
                                  .Label(kIdLabels[i]).MaxLength(kFieldChars);
        if (i < 2)
            row.Allowed(u"0123456789");
        rows.push_back(std::move(row));
    }
    m_pForm = std::make_unique<CPageForm<EMBEDDED_MSG_DATA>>(std::move(rows));
    auto* group = new QGroupBox(Lang(TextId::EmbedMsgCaption), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    m_pForm->Build(group, grid);
    for (int i = 0; i < 2; ++i)
        if (auto* edit = Form::Ctl<QLineEdit>(this, kIdFields[i]))
            edit->setEchoMode(QLineEdit::Password);
    // Field 1 is kept but never shown.
    m_pForm->SetRowVisible(kIdFields[1], false);
    m_pForm->SetRowEnabled(kIdFields[1], false);

    auto* note = new QLabel(Lang(TextId::EmbedMsgNotSaved), this);
    note->setObjectName(QString::number(kIdNote));
    note->setWordWrap(true);
    auto* cancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addLayout(PageButtonRow::Make(this, {.okId = kIdOk, .helpId = kIdHelpButton}));
    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_EmbeddedMessages);
}
