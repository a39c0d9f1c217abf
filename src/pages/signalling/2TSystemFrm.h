#pragma once
// C2TSystemFrm: the eight 2-tone systems as the tabs of one page of tabs
// (CFormPagerPage without paging controls) over one form. At least one system
// stays in use (text 940). Switching a system on or off moves the contacts
// of that system to the first system in use (SignallingRefs) and reloads an
// open contact page, as a changed name does. The names of the systems in use differ: a name that makes two equal
// is put back when its box is left, with "<later number> " + 90020 + 80020.
#include "pages/base/FormPagerPage.h"

#include <QString>

#include <string>
#include <vector>

class C2TSystemFrm : public CFormPagerPage
{
    Q_OBJECT
public:
    static constexpr int kIdFrame = 1927;
    static constexpr int kIdName = 1599;
    static constexpr int kIdSetting1 = 1585;  // spin 1584
    static constexpr int kIdSetting2 = 1386;  // spin 1587
    static constexpr int kIdSetting3 = 1387;  // spin 1589
    static constexpr int kIdSetting4 = 1591;  // spin 1592
    static constexpr int kIdSetting5 = 1215;  // spin 1216
    static constexpr int kIdSetting6 = 1596;  // spin 1597
    static constexpr int kIdListChoice = 1428;
    static constexpr int kIdOption1 = 1283;
    static constexpr int kIdOption2 = 1284;   // hidden
    static constexpr int kIdOption3 = 1285;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    C2TSystemFrm();

    static std::vector<FORM_FIELD_DATA> FormRows();

protected:
    void OnInitialUpdate() override;
    void AfterSwitch(int index, bool on) override;
    // Stores the shown system; a name that changed reloads the pages that
    // show the systems' names.
    void StoreControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckName();
    // The names of the eight systems as the configuration holds them.
    static std::vector<std::u16string> Names();
    // A name stored since the last notification reloads the pages that show
    // the systems' names.
    void NotifyIfRenamed();

    // The system the name box showed when it got the focus, and its name.
    int m_nNameIndex = -1;
    QString m_strNameBefore;
    // The names the other pages were last told of.
    std::vector<std::u16string> m_NamesShown;
};
