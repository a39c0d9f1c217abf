/*
 * Gives the base key page its rows for two times, two TK functions and eight P functions, then
 * adjusts the built page. AfterBuild works through the form and the picture, so both must exist
 * before it runs.
 */
#include "pages/general/KeySetButtonMobileFrm.h"

#include "common/TextIdsGeneral.h"
#include "common/TextIdsPageBase.h"

#include <QWidget>

using KeyFunctions::KeyField;

CKeySetButtonMobileFrm::CKeySetButtonMobileFrm(QWidget* parent) : CKeyButtonPage(parent)
{
    setObjectName(QStringLiteral("CKeySetButtonMobileFrm"));
}

std::vector<FORM_FIELD_DATA> CKeySetButtonMobileFrm::Rows() const
{
    std::vector<FORM_FIELD_DATA> rows = TimeRows(TextId::KeyMobileTime1, TextId::KeyMobileTime2, 5.0);
    rows.push_back(FunctionRow(kIdTk1, kIdTk1Label, TextId::KeyMobileTk1, KeyField::TkFunction1, 0, 1, 0));
    rows.push_back(FunctionRow(kIdTk2, kIdTk2Label, TextId::KeyMobileTk2, KeyField::TkFunction2, 1, 1, 1));
    // Label ids do not run in sequence, so both tables must stay in step with the control ids
    // counted up from kIdP1Function1.
    constexpr int kLabels[8] = {1267, 1268, 1269, 1274, 1270, 1275, 1271, 1276};
    constexpr int kTexts[8] = {TextId::KeyP1Function1, TextId::KeyP1Function2, TextId::KeyP2Function1,
                               TextId::KeyP2Function2, TextId::KeyP3Function1, TextId::KeyP3Function2,
                               TextId::KeyP4Function1, TextId::KeyP4Function2};
    // Even i is a key's first function, odd its second: i = 5 gives control 1248, label 1275,
    // KeyP3Function2 and PFunction2.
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
