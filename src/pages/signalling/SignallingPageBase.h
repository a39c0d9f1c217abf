#pragma once
// What the digital, analog and 5-tone signalling pages share: one snapshot
// (the three signalling records together and the whole general settings
// block, so that each page marks the configuration modified for a change
// any of them made), the OK and help buttons, the help topic, and showing
// and storing the page's forms.
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"

#include <string_view>

class QLayout;
class QPushButton;

class CSignallingPageBase : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    explicit CSignallingPageBase(QWidget* parent = nullptr);
    ~CSignallingPageBase() override;

    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* HelpButton() const { return m_pHelp; }

    // The page's forms (PageForms) shown from and stored into their records;
    // leaving the page stores them.
    virtual void ShowSettings();
    virtual void StoreSettings();
    void StoreControls() override { StoreSettings(); }

protected:
    // Names the shared snapshot blocks; called first when the page opens.
    void AddSignallingSnapshot();
    // The page's layout: the form's grid above, then a row with the OK
    // button (okId: closes the page) and the help button (helpId), which
    // opens the page's topic (its section of the signalling help page).
    void LayOut(QLayout* form, int okId, int helpId);

private:
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pHelp = nullptr;
};
