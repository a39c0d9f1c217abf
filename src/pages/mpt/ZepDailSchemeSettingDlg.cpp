/*
 * Lets the user enter the three parts of a scheme code and hands the code to the page. The
 * constructor builds the fields and fills them from the working set's dial_digits; OnApply joins
 * the typed parts into a code and asks the page to apply it. The parts are stored only after the
 * page has accepted the code, so dial_digits and the applied scheme change together.
 */
#include "pages/mpt/ZepDailSchemeSettingDlg.h"

#include "common/controls/DialogFit.h"
#include "common/controls/ReadingOrder.h"
#include "common/Globals.h"
#include "common/TextIdsMpt.h"
#include "common/TextIdsShared.h"
#include "common/controls/MessageBox.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptZepSchemeFrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Form::Lang;

// ---------------------------------------------------------------------------
// The settings dialog

CZepDailSchemeSettingDlg::CZepDailSchemeSettingDlg(CMptZepSchemeFrm* page, QWidget* parent)
    : QDialog(parent), m_pPage(page)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CZepDailSchemeSettingDlg"));
    setWindowTitle(Lang(TextId::ZepSettingsCaption));
    auto* grid = new QGridLayout;
    const char* names[3] = {"L", "M", "S"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(names[i]), this);
        m_pEdits[i] = new CSubEdit(this);
        m_pEdits[i]->setObjectName(QString::number(kIdEdits[i]));
        m_pEdits[i]->SetAllowedChars(u"0123456789", true);
        m_pEdits[i]->setMaxLength(2);
        m_pSpins[i] = new CSubSpin(this);
        m_pSpins[i]->setObjectName(QString::number(kIdSpins[i]));
        m_pSpins[i]->SetBuddy(m_pEdits[i]);
        m_pSpins[i]->SetRange(0, 10, 1);
        CSubEdit* edit = m_pEdits[i];
        CSubSpin* spin = m_pSpins[i];
        // Two digits admit 11 to 99 while typing, so the entry is checked with its spin when
        // editing finishes. The lambda takes the pointers by value because the loop's locals are
        // gone by then.
        connect(edit, &QLineEdit::editingFinished, this, [edit, spin] { ValidateSpinBuddy(edit, spin, 0); });
        grid->addWidget(label, i, 0);
        grid->addWidget(m_pEdits[i], i, 1);
        grid->addWidget(m_pSpins[i], i, 2);
    }
    auto* ok = new QPushButton(Lang(TextId::ButtonOk), this);
    ok->setObjectName(QString::number(kIdOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Lang(TextId::ButtonCancel), this);
    cancel->setObjectName(QString::number(kIdCancel));
    connect(ok, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    // Nothing in it could use more room: the window keeps its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Needs the three edits made above; without machine data they stay empty.
    ShowStoredParts();
}

CZepDailSchemeSettingDlg::~CZepDailSchemeSettingDlg() = default;

void CZepDailSchemeSettingDlg::ShowStoredParts()
{
    if (g_pMachineData == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        m_pEdits[i]->setText(QString::number(g_pMachineData->m_MptWork.numbering.dial_digits[i]));
}

void CZepDailSchemeSettingDlg::OnApply()
{
    if (g_pMachineData == nullptr || m_pPage == nullptr)
        return;
    int parts[3];
    // An empty field reads as 0, so an empty L with 2 and 5 gives the code "025".
    for (int i = 0; i < 3; ++i)
        parts[i] = m_pEdits[i]->text().trimmed().toInt();
    const QString code = MptZepSchemeRules::SchemeCode(parts[0], parts[1], parts[2]);
    if (m_pPage->ApplyScheme(code)) {
        // All three parts are stored, also those the code leaves out: 3, 10, 7 applies "310" and
        // still keeps the 7.
        for (int i = 0; i < 3; ++i)
            g_pMachineData->m_MptWork.numbering.dial_digits[i] = static_cast<std::uint8_t>(parts[i]);
        accept();
        return;
    }
    // The dialog stays open for another try, but the typed parts give way to the stored ones.
    AppMessageBox(Lang(TextId::ZepSchemeMissing));
    ShowStoredParts();
}

bool CZepDailSchemeSettingDlg::focusNextPrevChild(bool next)
{
    // Qt's own tab order serves as the fallback when the reading order moves no focus.
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}
