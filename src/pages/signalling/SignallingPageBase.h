#pragma once
// What the digital, analog and 5-tone signalling pages share: one snapshot
// (the three signalling records together and the whole general settings
// block, so that each page marks the configuration modified for a change
// any of them made), the OK and help buttons, the help topic, and showing
// and storing the page's forms, and the row helpers of the analog pages.
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <functional>
#include <string_view>
#include <vector>

class QComboBox;
class QLayout;
class QPushButton;

class CSignallingPageBase : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    // captionTextId: the page's caption.
    explicit CSignallingPageBase(int captionTextId, QWidget* parent = nullptr);
    ~CSignallingPageBase() override;

    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* HelpButton() const { return m_pHelp; }

    // The page's forms (PageForms) shown from and stored into their records;
    // leaving the page stores them.
    virtual void ShowSettings();
    virtual void StoreSettings();
    void StoreControls() override { StoreSettings(); }

protected:
    // Opens the page: its caption, its controls (InitControls), the shared
    // snapshot, the values shown.
    void OnInitialUpdate() override;
    // Builds the page's forms and controls.
    virtual void InitControls() = 0;
    // Names the shared snapshot blocks; called first when the page opens.
    void AddSignallingSnapshot();
    // The page's layout: the form's grid above, then a row with the OK
    // button (okId: closes the page) and the help button (helpId), which
    // opens the page's topic (its section of the signalling help page).
    void LayOut(QLayout* form, int okId, int helpId);

    // A list of "none" (data 0) and the numbers 1..count.
    static std::function<void(QComboBox*)> NumberList(int count);
    // A number box with its spin: range and step in shown units, clamped when left.
    static FORM_FIELD_DATA NumberRow(int id, int labelId, int textId, FORM_BINDING bind, FORM_NUMBER number,
                                     int chars);
    // The same with its own spin id.
    static FORM_FIELD_DATA NumberRow(int id, int spinId, int labelId, int textId, FORM_BINDING bind,
                                     FORM_NUMBER number, int chars);
    // Rows of the hidden controls: hidden and disabled, still loaded and stored.
    static void HideRows(CPageFormBase& form, const std::vector<int>& ids);

private:
    int m_nCaptionTextId;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pHelp = nullptr;
};
