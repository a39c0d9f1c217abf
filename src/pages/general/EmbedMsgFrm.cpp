// The six embedded message texts of 8 characters (the first a digits-only
// code shown masked, the second kept hidden). The embedded messages are not
// written to the configuration file, which the page says on a line of its
// own. A store writes the form's edits, then ends every field as its edit
// shows it: at most 8 characters followed by a 0 unit (a field ended by
// 0xFFFF, or by none, takes the 0 there; the units after it keep what they
// held). Declared as data (its catalogue row, "CEmbedMsgFrm", names it).
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/TextIdsGeneral.h"
#include "model/MachineData.h"
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormPage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using R = EMBEDDED_MSG_DATA;

// The edits of fields 0 to 5 and their labels.
constexpr int kIdFields[6] = {1063, 1006, 1007, 1008, 1009, 1010};
constexpr int kIdLabels[6] = {1062, 1064, 1065, 1067, 1068, 1066};
constexpr int kIdGroup = 1912;
constexpr int kIdOk = 1048;
constexpr int kIdCancel = 1005;
constexpr int kIdNote = 93230; // the line saying the texts are not saved
constexpr int kFieldChars = 8;

R* EmbeddedMessages() { return g_pMachineData != nullptr ? &g_pMachineData->m_EmbeddedMessages : nullptr; }

// Embedded message field i: up to its first 0 or 0xFFFF; written as at most
// 8 characters and a 0, 0xFFFF units after it.
FORM_BINDING_OF<R> MessageField(int i)
{
    return FormTextGetSet<R>(
        [i](const R& m) {
            return QStringView(fixed_text::View(m.texts[i], 9, fixed_text::End::ZeroOrFree))
                .left(kFieldChars)
                .toString();
        },
        [i](R& m, const QString& text) {
            fixed_text::Write(m.texts[i], text.toStdU16String(), fixed_text::Pad::MarkThenFree, kFieldChars);
        });
}

FormPageRows<R> Rows()
{
    FormPageRows<R> rows;
    for (int i = 0; i < 6; ++i) {
        FORM_ROW<R> row = FormRow(FormKind::Edit, kIdFields[i], TextId::EmbedMsgField1 + i, MessageField(i))
                                  .Label(kIdLabels[i]).MaxLength(kFieldChars);
        if (i < 2)
            row.Allowed(u"0123456789");
        rows.push_back(std::move(row));
    }
    return rows;
}

void AfterBuild(CFormPage& page)
{
    for (int i = 0; i < 2; ++i)
        if (auto* edit = Form::Ctl<QLineEdit>(&page, kIdFields[i]))
            edit->setEchoMode(QLineEdit::Password);
    // Field 1 is kept but never shown.
    page.Form()->SetRowVisible(kIdFields[1], false);
    page.Form()->SetRowEnabled(kIdFields[1], false);
    // The line under the group.
    auto* note = new QLabel(Form::Lang(TextId::EmbedMsgNotSaved), &page);
    note->setObjectName(QString::number(kIdNote));
    note->setWordWrap(true);
    if (auto* layout = qobject_cast<QBoxLayout*>(page.layout()))
        layout->addWidget(note);
}

// Each field ends after what its edit shows.
void EndFields(CFormPage&)
{
    for (char16_t(&field)[9] : EmbeddedMessages()->texts) {
        const std::size_t length = fixed_text::View(field, 9, fixed_text::End::ZeroOrFree).size();
        const std::size_t shown = std::min<std::size_t>(length, kFieldChars);
        if (field[shown] != 0)
            field[shown] = 0;
    }
}

} // namespace

extern const FORM_PAGE kEmbedMsgFrm = FormPageOf<EmbeddedMessages, Rows>({
    .captionTextId = TextId::EmbedMsgCaption,
    .frames = [] { return std::vector<FORM_PAGE_FRAME>{{.id = kIdGroup, .textId = TextId::EmbedMsgCaption}}; },
    .buttons = {.okId = kIdOk, .cancelId = kIdCancel, .helpId = CPageBase::kIdHelpButton},
    .afterBuild = &AfterBuild,
    .afterStore = &EndFields,
});
