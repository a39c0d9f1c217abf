#pragma once
// CPdtBaseOneKeyCallFrm: the five call keys of a trunking radio
// (m_PdtBaseSettings.call_keys) on the call-entry grid: key number,
// contact, call mode and message. The entry's number field stays as it is.
#include "pages/pdt/PdtCallEntryGrid.h"

class CPdtBaseOneKeyCallFrm : public CPdtCallEntryGrid
{
    Q_OBJECT
public:
    explicit CPdtBaseOneKeyCallFrm(QWidget* parent = nullptr);
    ~CPdtBaseOneKeyCallFrm() override;

    // ReloadGrid as the page's reload, for the contacts page's deletion.

protected:
    PDT_CALL_KEY_DATA* Entries() const override;
    void SetupKeyColumn() override;
};
