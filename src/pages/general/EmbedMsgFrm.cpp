#include "pages/general/EmbedMsgFrm.h"

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/Records.h"
#include "pages/base/FormHelpers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using R = EMBEDDED_MSG_DATA;
using F = CEmbedMsgFrm;

R* EmbeddedMessages() { return g_pMachineData != nullptr ? &g_pMachineData->m_EmbeddedMessages : nullptr; }

// Embedded message field i: up to its first 0 or 0xFFFF; written as at most
// 8 characters and a 0, 0xFFFF units after it.
FORM_BINDING_OF<R> MessageField(int i)
{
    return FormTextGetSet<R>(
        [i](const R& m) {
            return QStringView(fixed_text::View(m.texts[i], 9, fixed_text::End::ZeroOrFree))
                .left(F::kFieldChars)
                .toString();
        },
        [i](R& m, const QString& text) {
            fixed_text::Write(m.texts[i], text.toStdU16String(), fixed_text::Pad::MarkThenFree, F::kFieldChars);
        });
}

FormPageRows<R> Rows()
{
    FormPageRows<R> rows;
    for (int i = 0; i < 6; ++i) {
        FORM_ROW<R> row = FormRow(FormKind::Edit, F::kIdFields[i], TextId::EmbedMsgField1 + i, MessageField(i))
                                  .Label(F::kIdLabels[i]).MaxLength(F::kFieldChars);
        if (i < 2)
            row.Allowed(u"0123456789");
        rows.push_back(std::move(row));
    }
    return rows;
}

void AfterBuild(CFormPage& page)
{
    for (int i = 0; i < 2; ++i)
        if (auto* edit = Form::Ctl<QLineEdit>(&page, F::kIdFields[i]))
            edit->setEchoMode(QLineEdit::Password);
    // Field 1 is kept but never shown.
    page.Form()->SetRowVisible(F::kIdFields[1], false);
    page.Form()->SetRowEnabled(F::kIdFields[1], false);
    // The line under the group.
    auto* note = new QLabel(Form::Lang(TextId::EmbedMsgNotSaved), &page);
    note->setObjectName(QString::number(F::kIdNote));
    note->setWordWrap(true);
    if (auto* layout = qobject_cast<QBoxLayout*>(page.layout()))
        layout->addWidget(note);
}

// Each field ends after what its edit shows.
void EndFields(CFormPage&)
{
    for (char16_t(&field)[9] : EmbeddedMessages()->texts) {
        const std::size_t length = fixed_text::View(field, 9, fixed_text::End::ZeroOrFree).size();
        const std::size_t shown = std::min<std::size_t>(length, F::kFieldChars);
        if (field[shown] != 0)
            field[shown] = 0;
    }
}

} // namespace

const FORM_PAGE CEmbedMsgFrm::kPage = FormPageOf<EmbeddedMessages, Rows>({
    .captionTextId = TextId::EmbedMsgCaption,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.id = kIdGroup, .textId = TextId::EmbedMsgCaption}}; },
    .buttons = {.okId = kIdOk, .cancelId = kIdCancel, .helpId = CPageBase::kIdHelpButton},
    .afterBuild = &AfterBuild,
    .afterStore = &EndFields,
});
