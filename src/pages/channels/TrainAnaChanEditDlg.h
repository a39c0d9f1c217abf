#pragma once
// CTrainAnaChanEditDlg: the railway channel editor of model QV435. Opened by
// the analog channel list page (through RunAnalogChannelEditors) on a railway
// row; edits the shown analog fields and the channel's railway record and
// steps through the analog list. A row that is no railway row is handed over
// to the analog editor. The analog fields it does not show are carried
// through unchanged; rxTone is never written.
#include "pages/base/RowEditDialog.h"

#include <QString>

class CTrainAnaChanEditDlg : public CRowEditDialog
{
    Q_OBJECT

public:
    explicit CTrainAnaChanEditDlg(IRowListOwner* owner, QWidget* parent = nullptr);
    ~CTrainAnaChanEditDlg() override;

    template <typename T>
    T* Ctl(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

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
    int m_nLastHomeScan = -1;
    bool m_bFilling = false;
};
