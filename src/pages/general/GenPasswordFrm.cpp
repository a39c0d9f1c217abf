#include "pages/general/GenPasswordFrm.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsGeneral.h"
#include "common/TextIdsShared.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubEdit.h"
#include "model/GeneralSettingsFields.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/FormRepair.h"
#include "pages/general/GeneralFrames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

using R = GENERAL_SETTINGS_DATA;
using K = FormKind;
using Field = char16_t (R::*)[9];
using Flag = std::uint8_t R::*;

constexpr Field kFields[4] = {&R::password1, &R::password2, &R::password3, &R::password4};
constexpr Flag kFlags[4] = {&R::password1_on, &R::password2_on, &R::password3_on, &R::password4_on};
// Top to bottom: password 2, then 1, 3, 4; three grid rows each (frame
// title, check box, boxes).
constexpr int kOrderOnPage[4] = {1, 0, 2, 3};

int FirstGridRow(int index)
{
    for (int place = 0; place < 4; ++place)
        if (kOrderOnPage[place] == index)
            return place * 3;
    return 0;
}

// Which passwords the model shows (by index).
std::array<bool, 4> ShownRows(int layout)
{
    switch (layout) {
    case 1:
        return {true, true, false, false};
    case 2:
        return {false, true, false, false};
    case 3:
        return {false, true, true, false};
    default:
        return {true, true, true, true};
    }
}

} // namespace

CGenPasswordFrm::CGenPasswordFrm(QWidget* parent) : CGeneralPage(parent)
{
    setObjectName(QStringLiteral("CGenPasswordFrm"));
}

namespace {

// The password box with its label (text 6183, "Password"): the field's
// units as they are (a view, not a conversion that reads a leading U+FEFF
// or U+FFFE as a byte order mark); a text as the field reads keeps the
// field's bytes.
template <auto Member>
FORM_ROW<R> PasswordBox(int id, int gridRow)
{
    return FormRow(K::Edit, id, TextId::PdtMenuEntry6183,
                   FormFieldText<Member>(
                       [](const R& r) { return QStringView(PasswordRules::FieldText(r.*Member)).toString(); },
                       [](R& r, const QString& text) {
                           const std::u16string typed = text.toStdU16String();
                           if (typed != PasswordRules::FieldText(r.*Member))
                               PasswordRules::WriteField(r.*Member, typed);
                       }))
        .At(gridRow, 0);
}

} // namespace

FormPageRows<GENERAL_SETTINGS_DATA> CGenPasswordFrm::FormRows()
{
    FormPageRows<R> rows;
    for (int i = 0; i < 4; ++i) {
        const IDS& ids = kIds[i];
        const int first = FirstGridRow(i);
        rows.push_back(FormRow(K::Check, ids.check, ids.textId, FormMember(kFlags[i])).At(first + 1, 0));
        // The confirmation box and its label are the row's second label and
        // box pair.
        switch (i) {
        case 0: rows.push_back(PasswordBox<&R::password1>(ids.box, first + 2)); break;
        case 1: rows.push_back(PasswordBox<&R::password2>(ids.box, first + 2)); break;
        case 2: rows.push_back(PasswordBox<&R::password3>(ids.box, first + 2)); break;
        default: rows.push_back(PasswordBox<&R::password4>(ids.box, first + 2)); break;
        }
    }
    return rows;
}

void CGenPasswordFrm::OnInitialUpdate()
{
    if (g_pMachineData == nullptr)
        return;
    BuildPage(g_pMachineData->m_GeneralSettings, FormRows(),
              {.caption = CLangText::GetLangString(TextId::PasLabel),
               .frameId = 0,
               .frameText = {},
               .okId = kIdOk});

    const bool clear = CSettings::FileExists(AppFilePath(u"ObrShowPassword.txt"));
    const std::array<bool, 4> shown = ShownRows(ModelCaps::Current().passwordRows);
    QGridLayout* grid = PageFormGrid(this);
    for (int i = 0; i < 4; ++i) {
        const IDS& ids = kIds[i];
        const int first = FirstGridRow(i);
        // The confirmation box and its label: the second label and box pair
        // of the password's row, beside the password box.
        auto* label = new QLabel(Form::Lang(TextId::PasswordConfirm), this);
        label->setObjectName(QString::number(ids.label));
        auto* confirm = new CSubEdit(this);
        confirm->setObjectName(QString::number(ids.confirm));
        // It takes what its password box takes.
        const FORM_FIELD_DATA& box = *Form()->Row(ids.box);
        confirm->setMaxLength(box.maxLength);
        confirm->setFixedWidth(Form::Ctl<QLineEdit>(this, ids.box)->minimumWidth());
        if (!box.allowed.empty())
            confirm->SetAllowedChars(box.allowed, true);
        confirm->setText(Form::Ctl<QLineEdit>(this, ids.box)->text());
        m_pConfirm[i] = confirm;
        QGroupBox* frame = nullptr;
        if (grid != nullptr) {
            grid->addWidget(label, first + 2, 2);
            grid->addWidget(confirm, first + 2, 3);
            frame = AddFrameBehind(this, grid, ids.frame, QString(), first, first + 2, 2);
        }
        for (QLineEdit* edit : {Form::Ctl<QLineEdit>(this, ids.box), static_cast<QLineEdit*>(confirm)})
            edit->setEchoMode(clear ? QLineEdit::Normal : QLineEdit::Password);
        if (!shown[static_cast<std::size_t>(i)]) {
            Form()->SetRowVisible(ids.check, false);
            Form()->SetRowVisible(ids.box, false);
            label->setVisible(false);
            confirm->setVisible(false);
            if (frame != nullptr)
                frame->setVisible(false);
        }
    }
    // The form stretches the column after its last pair; the confirmation
    // pair comes after it, so the stretch moves behind that pair and the
    // labels stay beside their boxes at any width.
    if (grid != nullptr) {
        grid->setColumnStretch(2, 0);
        grid->setColumnStretch(4, 1);
    }

    // A password on without a text is written as off by every store,
    // without a word: it shows off from the start.
    const R& general = g_pMachineData->m_GeneralSettings;
    std::vector<int> offWithoutText;
    for (int i = 0; i < 4; ++i)
        if (general.*kFlags[i] != 0 && PasswordRules::FieldText(general.*kFields[i]).empty()) {
            Form::Ctl<QCheckBox>(this, kIds[i].check)->setChecked(false);
            offWithoutText.push_back(kIds[i].check);
        }
    FormRepair::MarkRowsShowingOtherwise(*Form(), general, offWithoutText);

    // OK checks first and closes only when the passwords pass.
    disconnect(OkButton(), &QPushButton::clicked, this, nullptr);
    connect(OkButton(), &QPushButton::clicked, this, [this] { OnOk(); });
    ApplyRules(0);
}

void CGenPasswordFrm::ApplyRules(int)
{
    if (Form() == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        const bool on = Form::Ctl<QCheckBox>(this, kIds[i].check)->isChecked();
        EnableRow(kIds[i].box, on);
        if (m_pConfirm[i] != nullptr)
            m_pConfirm[i]->setEnabled(on);
        if (auto* label = Form::Ctl<QLabel>(this, kIds[i].label))
            label->setEnabled(on);
    }
}

bool CGenPasswordFrm::CheckPasswords()
{
    if (g_pMachineData == nullptr || Form() == nullptr || m_pConfirm[0] == nullptr)
        return false;
    const R& general = g_pMachineData->m_GeneralSettings;
    PasswordRules::ROWS rows;
    for (int i = 0; i < 4; ++i) {
        PasswordRules::ROW& row = rows[static_cast<std::size_t>(i)];
        row.checked = Form::Ctl<QCheckBox>(this, kIds[i].check)->isChecked();
        row.text = Form::Ctl<QLineEdit>(this, kIds[i].box)->text().toStdU16String();
        row.confirm = m_pConfirm[i]->text().toStdU16String();
        row.storedOn = general.*kFlags[i] != 0;
        row.stored = PasswordRules::FieldText(general.*kFields[i]);
    }
    const PasswordRules::ROWS typed = rows;
    const int message = PasswordRules::Validate(rows);
    // Before a save (or another command that reads the configuration) a
    // mismatch keeps what the user typed: the command stops, and the user is
    // left at the confirmation to mend. Leaving the page puts the record's
    // switch and text back, as the page always did.
    const bool keepTyped = message != 0 && StoringForCommand();
    if (keepTyped) {
        for (int index : {1, 2, 0, 3}) {
            const PasswordRules::ROW& row = typed[static_cast<std::size_t>(index)];
            if (row.checked && row.text != row.confirm) {
                RefuseStore(m_pConfirm[index]);
                break;
            }
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            const PasswordRules::ROW& row = rows[static_cast<std::size_t>(i)];
            Form::Ctl<QCheckBox>(this, kIds[i].check)->setChecked(row.checked);
            Form::Ctl<QLineEdit>(this, kIds[i].box)->setText(QStringView(row.text).toString());
            m_pConfirm[i]->setText(QStringView(row.confirm).toString());
        }
    }
    ApplyRules(0);
    // A ticked password without a text is switched off: the user is told
    // which, in the order the page shows them. A password the model does
    // not show is switched off without a word about a row nobody sees.
    const std::array<bool, 4> shown = ShownRows(ModelCaps::Current().passwordRows);
    QStringList off;
    for (int index : kOrderOnPage)
        if (!keepTyped && rows[static_cast<std::size_t>(index)].switchedOff && shown[static_cast<std::size_t>(index)])
            off << Form::Lang(kIds[index].textId);
    QString text;
    if (message != 0)
        text = Form::Lang(message);
    if (!off.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Form::Lang(TextId::PasswordSwitchedOff).arg(off.join(QStringLiteral(", ")));
    }
    // A refused password (or one switched off) warns, as every refused entry.
    if (!text.isEmpty())
        AppMessageBox(text, PromptButtons::Ok, PromptIcon::Warning);
    return message == 0;
}

void CGenPasswordFrm::StoreControls()
{
    if (CheckPasswords())
        CGeneralPage::StoreControls();
}

void CGenPasswordFrm::AfterStore()
{
    // Each of the four passwords is written over zero units, the hidden ones
    // and those switched off included: a short password is followed by zeros.
    R& general = g_pMachineData->m_GeneralSettings;
    for (const Field field : kFields)
        PasswordRules::WriteField(general.*field, PasswordRules::FieldText(general.*field));
}

void CGenPasswordFrm::OnOk()
{
    if (CheckPasswords())
        CloseParentFrame();
}
