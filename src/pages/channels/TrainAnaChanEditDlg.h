#pragma once
// CTrainAnaChanEditDlg: the railway channel editor of model QV435. Opened by
// the analog channel list page (through RunAnalogChannelEditors) on a railway
// row; edits the shown analog fields and the channel's railway record and
// steps through the analog list. A row that is no railway row is handed over
// to the analog editor. The analog fields it does not show are carried
// through unchanged; rxTone is never written.
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/RowEditDialog.h"

#include <QString>

#include <memory>
#include <vector>

class CTrainAnaChanEditDlg : public CRowEditDialog, public IFormPage
{
    Q_OBJECT

public:
    explicit CTrainAnaChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CTrainAnaChanEditDlg() override;

    // The forms of the channel record and of its railway record.
    CPageForm<CHANNEL_DATA>* ChannelForm() const { return m_pChannelForm.get(); }
    CPageForm<TRAIN_CHANNEL_DATA>* TrainForm() const { return m_pTrainForm.get(); }
    // IFormPage: the two forms over the records of the channel shown.
    std::vector<Bound> PageForms() override;

    bool IsNameTaken();
    void OnRxOnlyClicked();
    void OnHomeScanChanged();
    void FillCommunicationScanList(bool force);

protected:
    void BuildControls() override;
    bool ValidateRow() override;
    void StoreRow() override;
    void LoadRow(int row) override;

private:
    void LoadChannel(int slot);
    std::unique_ptr<CPageForm<CHANNEL_DATA>> m_pChannelForm;
    std::unique_ptr<CPageForm<TRAIN_CHANNEL_DATA>> m_pTrainForm;
    int m_nLastHomeScan = -1;
    bool m_bFilling = false;
};
