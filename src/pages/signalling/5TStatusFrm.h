#pragma once
// C5TStatusFrm: the 64 5-tone status entries (name and a code of up to
// three hex digits) on a record pager (CFiveTonePageBase).
#include "model/Records.h"
#include "pages/signalling/FiveTonePageBase.h"

class C5TStatusFrm : public CFiveTonePageBase
{
    Q_OBJECT

public:
    static constexpr int kIdName = 1194;
    static constexpr int kIdCode = 1010;
    static constexpr int kIdGroup = 1935;

    explicit C5TStatusFrm(QWidget* parent = nullptr);
    ~C5TStatusFrm() override;
    static std::vector<FORM_FIELD_DATA> FormRows();

    // A tab is drawn enabled when its entry carries a number 1..64, whatever
    // its in-use mark says; such an entry is still shown with its values.
    bool PagerTabEnabled(int index) const override;

protected:
    void OnInitialUpdate() override;
    void StartRecord(void* record, int index) override;
    void AfterStore(void* record, int index) override;
};
