#pragma once
// The programmable keys pages: CKeySetButtonFrm for portable models (TK,
// SK1, SK2, SK3 on the railway model, the channel of function 73 and a
// picture of the radio) and CKeySetButtonMobileFrm for mobile models (the
// disabled TK boxes that still store, and P1 to P4). Both are one form over
// KEY_SETTINGS_DATA: two key times and sorted function lists
// (KeyFunctions.h). A stored code a list does not offer shows the list's
// first entry, whose code is stored. Fields the page does not show keep
// their values.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/general/KeyFunctions.h"
#include "shell/PageBase.h"

#include <memory>
#include <string>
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
    // One function list row of the page.
    static FORM_FIELD_DATA FunctionRow(int id, int labelId, int textId, KeyFunctions::KeyField key, int index,
                                       int gridRow, int pair);
    // The two key-time rows; the second goes up to maximum2 seconds.
    static std::vector<FORM_FIELD_DATA> TimeRows(int text1, int text2, double maximum2);
    virtual std::vector<FORM_FIELD_DATA> Rows() const = 0;
    // After the form is built and loaded.
    virtual void AfterBuild() {}
    QWidget* m_pPicture = nullptr;
    std::unique_ptr<CPageForm<KEY_SETTINGS_DATA>> m_pForm;
};

class CKeySetButtonFrm : public CKeyButtonPage
{
    Q_OBJECT
public:
    static constexpr int kIdSk1Function1 = 1069;
    static constexpr int kIdSk1Function2 = 1232;
    static constexpr int kIdSk2Function1 = 1235;
    static constexpr int kIdSk2Function2 = 1238;
    static constexpr int kIdSk3Function1 = 1239;
    static constexpr int kIdSk3Function2 = 1240;
    static constexpr int kIdSk1Channel = 3717;
    static constexpr int kIdSk2Channel = 3718;
    static constexpr int kIdSk1ChannelLabel = 3719;
    static constexpr int kIdSk2ChannelLabel = 3720;

    explicit CKeySetButtonFrm(QWidget* parent = nullptr);

    // The picture file the page drew (its full path); empty when it drew
    // none. The picture is chosen when the page opens.
    const std::u16string& DrawnPicture() const { return m_DrawnPicture; }
    // The picture file of a model (empty for none), before the marker check.
    static std::u16string PictureOf(std::u16string_view model);

protected:
    std::vector<FORM_FIELD_DATA> Rows() const override;
    void AfterBuild() override;

private:
    void ShowChannelChoices();
    std::u16string m_DrawnPicture;
};

class CKeySetButtonMobileFrm : public CKeyButtonPage
{
    Q_OBJECT
public:
    static constexpr int kIdP1Function1 = 1243; // P1 first, P1 second, P2 first ... P4 second: 1243..1250

    explicit CKeySetButtonMobileFrm(QWidget* parent = nullptr);

protected:
    std::vector<FORM_FIELD_DATA> Rows() const override;
    void AfterBuild() override;
};
