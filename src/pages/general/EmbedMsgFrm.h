#pragma once
// CEmbedMsgFrm: the six embedded message texts of 8 characters (the first a
// digits-only code shown masked, the second kept hidden). The embedded
// messages are not written to the configuration file, which the page says on
// a line of its own. A store writes the form's edits, then ends every field
// as its edit shows it: at most 8 characters followed by a 0 unit (a field
// ended by 0xFFFF, or by none, takes the 0 there; the units after it keep
// what they held). Declared as data (kPage; the class only names it).
#include "pages/base/FormPage.h"

class CEmbedMsgFrm : public CFormPage
{
    Q_OBJECT
public:
    // The edits of fields 0 to 5 and their labels.
    static constexpr int kIdFields[6] = {1063, 1006, 1007, 1008, 1009, 1010};
    static constexpr int kIdLabels[6] = {1062, 1064, 1065, 1067, 1068, 1066};
    static constexpr int kIdGroup = 1912;
    static constexpr int kIdOk = 1048;
    static constexpr int kIdCancel = 1005;
    static constexpr int kIdNote = 93230; // the line saying the texts are not saved
    static constexpr int kFieldChars = 8;

    static const FORM_PAGE kPage;

    explicit CEmbedMsgFrm(QWidget* parent = nullptr) : CFormPage(kPage, parent) { setObjectName(QString::fromLatin1(staticMetaObject.className())); }
};
