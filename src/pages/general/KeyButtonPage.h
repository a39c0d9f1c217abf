#pragma once
// The base of the programmable keys pages (CKeySetButtonFrm for portable
// models, CKeySetButtonMobileFrm for mobile models): one form over
// KEY_SETTINGS_DATA with two key times and sorted function lists
// (KeyFunctions.h), a picture frame and the OK and Help buttons. A stored
// code a list does not offer is kept: the list shows it as an entry of its
// own ("(not offered here)"), since its first entry would be a function
// nobody chose. Fields the page does not show keep their values.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/general/KeyFunctions.h"
#include "shell/PageBase.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

class CKeyButtonPage : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdTime1 = 1224;
    static constexpr int kIdTime1Spin = 1222;
    static constexpr int kIdTime1Label = 1223;
    static constexpr int kIdTime2 = 1226;
    static constexpr int kIdTime2Spin = 1227;
    static constexpr int kIdTime2Label = 1225;
    static constexpr int kIdTk1 = 1230;
    static constexpr int kIdTk2 = 1231;
    static constexpr int kIdTk1Label = 1228;
    static constexpr int kIdTk2Label = 1229;
    static constexpr int kIdPicture = 1896;
    static constexpr int kIdGroup = 1909;
    static constexpr int kIdOk = 1894;
    static constexpr int kIdHelp = 1043;

    ~CKeyButtonPage() override;

    void StoreControls() override;
    std::vector<Bound> PageForms() override;
    QComboBox* List(int id) const;
    QLineEdit* Box(int id) const;
    CPageForm<KEY_SETTINGS_DATA>* Form() const { return m_pForm.get(); }

protected:
    explicit CKeyButtonPage(QWidget* parent);
    void OnInitialUpdate() override;
    // One function list row of the page, listing the functions of the
    // context the page opened in.
    FORM_FIELD_DATA FunctionRow(int id, int labelId, int textId, KeyFunctions::KeyField key, int index, int gridRow,
                                int pair) const;
    // The two key-time rows; the second goes up to maximum2 seconds.
    static std::vector<FORM_FIELD_DATA> TimeRows(int text1, int text2, double maximum2);
    virtual std::vector<FORM_FIELD_DATA> Rows() const = 0;
    // After the form is built and loaded.
    virtual void AfterBuild() {}
    QWidget* m_pPicture = nullptr;
    // The model and marker files the function lists follow, read once per
    // opening (every list asks, and a marker is looked for in the folder).
    KeyFunctions::KEY_FUNCTION_CONTEXT m_Context;
    std::unique_ptr<CPageForm<KEY_SETTINGS_DATA>> m_pForm;
};
