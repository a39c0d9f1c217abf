#pragma once
// CGenLanguageFrm: the language of the radio's display. The code is kept in
// g_byRadioLanguage (which the file keeps) and in the radio information
// record's language byte; the page's block is the radio information record.
// The character string button opens CCharacterStringDlg.
#include "pages/base/DialogRunner.h"
#include "pages/general/GeneralPage.h"

#include <cstdint>
#include <functional>

class CCharacterStringDlg;

// The page's choice: the code its list shows.
struct LANGUAGE_CHOICE_DATA
{
    std::uint8_t code = 0;
};

class CGenLanguageFrm : public CGeneralPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1901;
    static constexpr int kIdLanguage = 1333;
    static constexpr int kIdLanguageLabel = 1037;
    static constexpr int kIdCharacterString = 3566;

    explicit CGenLanguageFrm(QWidget* parent = nullptr);

    // Runs the character string dialog modally and returns when it closes.
    void OnCharacterString();
    // How the dialog is run (tests close it); empty: exec().
    using DialogRunner = CDialogRunner<CCharacterStringDlg>::Runner;
    static DialogRunner SetDialogRunner(DialogRunner runner);

    static FormPageRows<LANGUAGE_CHOICE_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    // A chosen code other than g_byRadioLanguage goes into it and into the
    // record's language byte.
    void AfterStore() override;

private:
    // The code shown; a stored code the model's list does not offer (a
    // damaged file, another sub-type's code) is written as the entry shown.
    LANGUAGE_CHOICE_DATA m_Choice;
};
