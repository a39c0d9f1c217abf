#pragma once
// The MDC1200 status messages (CMdcStatusFrm) and short messages
// (CMdcShortFrm): one page design over two tables of 64 entries, eight
// entries a page of tabs (CFormPagerPage), with paging and go-to. An entry
// has a text of up to 16 characters, the number of an MDC1200 system in use,
// two options and, for short messages, a code 1..8 (a code outside them
// shows none and is written as 0, a look's store included). At least one
// entry of each table stays in use (940). Switching an entry on or off moves
// the one-touch call and shortcut keys of type 3 that name it (status n:
// target n, short message n: target 128 + n) to the lowest other entry in use
// of the same table, or clears them when there is none.
#include "model/ModelChanges.h"
#include "pages/base/FormPagerPage.h"
#include "pages/signalling/MdcRules.h"

class QComboBox;

class CMdcMessageFrm : public CFormPagerPage
{
    Q_OBJECT
public:
    static constexpr int kIdSystem = 1012;
    static constexpr int kIdSystemLabel = 1009;
    static constexpr int kIdOptionA = 1014;
    static constexpr int kIdOptionB = 1013;
    static constexpr int kIdCode = 1017;      // short messages
    static constexpr int kIdStatusText = 1008;
    static constexpr int kIdShortText = 1045;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdCancel = 1088;
    static constexpr int kIdHelp = 1043;

    ~CMdcMessageFrm() override;

    MdcRules::MessageKind Kind() const { return m_Kind; }
    QComboBox* SystemCombo() const;
    int TextEditId() const { return m_Kind == MdcRules::MessageKind::Status ? kIdStatusText : kIdShortText; }

    // The system list again (systems in use, "Sys" + number, data number)
    // and the shown entry again.
    void RefreshSystems();

protected:
    explicit CMdcMessageFrm(MdcRules::MessageKind kind);
    void OnInitialUpdate() override;
    // An entry switched on or off moves the keys naming it.
    void AfterSwitch(int index, bool on) override;

private:
    MdcRules::MessageKind m_Kind;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
