#pragma once
// CGenPasswordFrm: the four radio passwords, each an on/off switch and a
// text of at most 8 characters typed twice. The page writes the four only
// when every ticked password matches its confirmation (checked in the order
// 2, 3, 1, 4); a mismatch shows the first one's message, puts the record's
// switch and text back in that password's boxes and writes nothing. Before
// a command that reads the configuration (a save) a mismatch instead keeps
// what was typed and refuses the store at that confirmation box, so the
// command stops and the user mends the box. A
// password left unticked keeps its text in its boxes and in the record
// (ticked again it shows it); the file writes no text for a password that
// is off, so a load reads it empty. A password on without a text shows off from
// the opening and every store writes it off (the user ticking one without a
// text is told). Every store writes the four texts over zero units (the
// loader and the defaults hold them so). The
// boxes are masked unless the marker "ObrShowPassword.txt" (or its MODULE
// entry) exists. Password texts never reach a log or a message.
#include "pages/general/GeneralPage.h"

#include "common/TextIdsGeneral.h"
#include "pages/general/GeneralRules2.h"

class CSubEdit;

class CGenPasswordFrm : public CGeneralPage
{
    Q_OBJECT
public:
    // Per password (index = number - 1): check box, password box,
    // confirmation box, the label between the boxes and the frame.
    struct IDS
    {
        int check, box, confirm, label, frame, textId;
    };
    static constexpr IDS kIds[4] = {
        {1114, 1028, 1033, 1023, 3649, TextId::PasswordOne},
        {1034, 1035, 1036, 1115, 3575, TextId::PasswordTwo},
        {1037, 1038, 1039, 1116, 3576, TextId::PasswordThree},
        {1040, 1041, 1042, 1117, 3577, TextId::PasswordFour},
    };

    explicit CGenPasswordFrm(QWidget* parent = nullptr);

    // Writes the passwords when they pass the check (the deactivation store).
    void StoreControls() override;
    // The OK button: the check; the page closes only when it passes.
    void OnOk();

    static FormPageRows<GENERAL_SETTINGS_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void ApplyRules(int changedId) override;
    void AfterStore() override;

private:
    // Checks the ticked passwords and shows the boxes as the check leaves
    // them; false (after the message) on a mismatch.
    bool CheckPasswords();
    CSubEdit* m_pConfirm[4] = {};
};
