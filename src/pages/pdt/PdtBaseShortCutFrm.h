#pragma once
// CPdtBaseShortCutFrm: the one-key calls of a trunking radio, entries 1..10
// of m_PdtBaseSettings.one_key_calls (entries 11..15 are never touched), on
// the call-entry grid with a typed number of up to 8 digits before the
// contact. A row with a number and no contact sends a status message to the
// number (call mode 3); the PDT models also offer the emergency call modes.
#include "pages/pdt/PdtCallEntryGrid.h"

class CPdtBaseShortCutFrm : public CPdtCallEntryGrid
{
    Q_OBJECT
public:
    explicit CPdtBaseShortCutFrm(QWidget* parent = nullptr);
    ~CPdtBaseShortCutFrm() override;

    // ReloadGrid as the page's reload, for the contacts page's deletion.

protected:
    PDT_CALL_KEY_DATA* Entries() const override;
    void SetupKeyColumn() override;
};
