#pragma once
// CEmerOtherFrm: the lone-worker settings at the head of the man-down record
// (the switch, kept without a visible control, two options, the response
// time in minutes and two times in seconds, the second of them shown only in
// the 5-tone set). The lone-worker page edits the same bytes, so the page
// shows the record afresh every time it is activated and stores it when it
// is deactivated.
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <memory>
#include <vector>

class CEmerOtherFrm : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdOn = 1164;
    static constexpr int kIdFlag1 = 1165;
    static constexpr int kIdFlag2 = 1179;
    static constexpr int kIdMinutes = 1185;      // spin 1184, label 1175
    static constexpr int kIdSecondsA = 1186;     // spin 1187, label 1177
    static constexpr int kIdSecondsB = 1167;     // spin 1168, label 1166
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;

    explicit CEmerOtherFrm(QWidget* parent = nullptr);
    ~CEmerOtherFrm() override;

    static std::vector<FORM_FIELD_DATA> FormRows();

    CPageFormBase* Form() const { return m_pForm.get(); }
    // The six fields into the controls and back.
    void ShowSettings();
    void StoreSettings();

    std::vector<Bound> PageForms() override;
    void StoreControls() override { StoreSettings(); }

protected:
    void OnInitialUpdate() override;
    void OnPageActivated() override { ShowSettings(); }

private:
    std::unique_ptr<CPageFormBase> m_pForm;
};
