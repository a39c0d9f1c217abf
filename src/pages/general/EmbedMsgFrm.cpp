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
#include "model/SmallSettingsFields.h"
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

R* EmbeddedMessages() { return g_pMachineData != nullptr ? &g_pMachineData->m_EmbeddedMessages : nullptr; }

// An embedded message field: up to its first 0 or 0xFFFF, at most its
// length; written as its text and a 0, 0xFFFF units after it.
template <typename Field>
FORM_FIELD_BINDING<R> MessageField(FORM_FIELD_BINDING<R> declared, Field field)
{
    FORM_FIELD_BINDING<R> b = std::move(declared);
    const std::size_t length = static_cast<std::size_t>(b.declared->length);
    b.getText = [field, length](const void* r) {
        return QStringView(fixed_text::View(field(*static_cast<const R*>(r)), 9, fixed_text::End::ZeroOrFree))
            .left(static_cast<qsizetype>(length))
            .toString();
    };
    b.setText = [field, length](void* r, const QString& text) {
        fixed_text::Write(field(*static_cast<R*>(r)), text.toStdU16String(), fixed_text::Pad::MarkThenFree, length);
    };
    return b;
}

FORM_FIELD_BINDING<R> MessageField(int i)
{
    if (i == 0)
        return MessageField(FormField<&R::code>(), [](auto& m) -> auto& { return m.code; });
    if (i == 1)
        return MessageField(FormField<&R::hidden>(), [](auto& m) -> auto& { return m.hidden; });
    const auto k = static_cast<std::size_t>(i - 2);
    return MessageField(FormFieldAt<&R::messages>(k), [k](auto& m) -> auto& { return m.messages[k]; });
}

FormPageRows<R> Rows()
{
    FormPageRows<R> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(FormRow(FormKind::Edit, kIdFields[i], TextId::EmbedMsgField1 + i, MessageField(i))
                           .Label(kIdLabels[i]));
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
    R& messages = *EmbeddedMessages();
    for (int i = 0; i < 6; ++i) {
        char16_t(&field)[9] = messages.Field(i);
        const std::size_t length = fixed_text::View(field, 9, fixed_text::End::ZeroOrFree).size();
        const std::size_t shown = std::min<std::size_t>(length, static_cast<std::size_t>(FieldFacts<&R::messages>().length));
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
