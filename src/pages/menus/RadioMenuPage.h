#pragma once
// The base of the radio menu pages: the radio's own menu entries switched
// on and off, one check box per entry of RADIO_MENU_DATA. CMenuFrm is the
// ordinary layout, CMenuObrFrm the OBR layout that groups the entries as the
// radio's menu tree does; the page command opens the one of the selected
// model. Both are one form over the record; the entries' states, the parent
// rules and the visibility rules are the pure functions of RadioMenuRules.h.
#include "model/Records.h"
#include "pages/base/PageForm.h"
#include "pages/menus/RadioMenuRules.h"
#include "shell/PageBase.h"

#include <memory>

class QCheckBox;
class QPushButton;

class CRadioMenuPage : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;
    static constexpr int kIdFrameA = 1908; // layout A's page-wide group box

    ~CRadioMenuPage() override;

    MenuLayout Layout() const { return m_Layout; }
    // The check box of an entry (byte 1..56); null when the layout has none.
    QCheckBox* EntryBox(int byte) const;
    // The facts of the selected model, region and marker file for a layout.
    static RadioMenu::MENU_FACTS CurrentFacts(MenuLayout layout);

    // Writes the entries the user changed into the record, then the children
    // the parent rules clear (RadioMenu::RepairRecord), on every store.
    void StoreControls() override;
    std::vector<Bound> PageForms() override;

protected:
    explicit CRadioMenuPage(MenuLayout layout, QWidget* parent = nullptr);
    void OnInitialUpdate() override;

private:
    void BuildControls();
    void OnEntryChanged(int id);
    // Shows the rule state in the check boxes.
    void ShowState();
    int ByteOfId(int id) const;

    MenuLayout m_Layout;
    RadioMenu::MENU_STATE m_State;
    std::unique_ptr<CPageForm<RADIO_MENU_DATA>> m_pForm;
};
