/*
 * Binds the status table to a form with a name and a code edit. The code passes through
 * FiveToneRules both ways: from the record to upper-case text, and from typed text through
 * StatusCodeText before it is put in the record.
 */
#include "pages/signalling/5TStatusFrm.h"
#include "common/TextIdsShared.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsSignalling.h"
#include "model/MachineData.h"
#include "pages/signalling/FiveToneRules.h"

#include <QLineEdit>

using K = FormKind;

C5TStatusFrm::C5TStatusFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TStatusFrm"));
}

C5TStatusFrm::~C5TStatusFrm() = default;

std::vector<FORM_FIELD_DATA> C5TStatusFrm::FormRows()
{
    using S = FIVE_TONE_STATUS_DATA;
    return {
        FormRow(K::Edit, kIdName, TextId::ContactColName, FormText(&S::name)).Label(1061).MaxLength(16).At(0),
        FormRow(K::Edit, kIdCode, TextId::FiveToneStatusCode,
                FormTextGetSet<S>([](const S& s) { return FiveToneRules::CodeText(s.code).toUpper(); },
                                  [](S& s, const QString& t) { FiveToneRules::PutCodeText(s.code, FiveToneRules::StatusCodeText(t)); }))
            .Label(1891).MaxLength(3).Allowed(u"0123456789ABCDEFabcdef").At(1),
    };
}

void C5TStatusFrm::OnInitialUpdate()
{
    BuildTablePage(g_pMachineData->m_FiveToneStatus, FormRows(), Form::Lang(TextId::TabStatus),
                   TextId::FiveToneStatusCaption, kIdGroup, TextId::FiveToneStatusCaption);
    // Corrects the code while it is typed. setText runs only when the text differs, because it
    // would otherwise put the cursor at the end after each keystroke.
    m_pForm->SetChangeHandler([this](int id) {
        if (id != kIdCode)
            return;
        auto* edit = Ctl<QLineEdit>(kIdCode);
        const QString upper = FiveToneRules::StatusCodeText(edit->text());
        if (upper != edit->text())
            edit->setText(upper);
    });
}

bool C5TStatusFrm::PagerTabEnabled(int index) const
{
    // The range check must come before the table is indexed.
    if (index < 0 || index >= FiveToneRules::kStatuses)
        return false;
    const int number = g_pMachineData->m_FiveToneStatus[index].number;
    return number >= 1 && number <= FiveToneRules::kStatuses;
}

void C5TStatusFrm::StartRecord(void* record, int index)
{
    FiveToneRules::StartStatus(*static_cast<FIVE_TONE_STATUS_DATA*>(record), index);
}

void C5TStatusFrm::AfterStore(void* record, int index)
{
    // Each store numbers the entry from its place, index 0 as 1, which also makes PagerTabEnabled
    // true for its tab.
    static_cast<FIVE_TONE_STATUS_DATA*>(record)->number = static_cast<std::uint8_t>(index + 1);
}
