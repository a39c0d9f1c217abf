#pragma once
// CMptCtrlChanFrm: the control channel list of the MPT1327 system in the
// working set (m_MptWork.control_channels, 128 entries) in a grid of channel
// number and type (the declared fields of model/MptFields.h). A channel
// number the field does not take (above the hunt parameters' highest channel
// number) is refused (text 7263), whether the edit is left by focus, Enter or
// a scroll of the grid; a new or changed number starts with the
// non-dedicated type. Rows keep their places: entry r - 1 is grid row r.
#include "pages/base/GridNamedFields.h"
#include "pages/pdt/TrunkGridPage.h"

#include <QString>

#include <memory>
#include <optional>

class QPushButton;

namespace MptCtrlChanRules {
// A typed channel number against the field (its facts now): the value to
// keep (an empty text is kept as an empty cell), or nothing when refused.
struct CHANNEL_CHECK
{
    bool accepted = false;
    bool empty = false;
};
CHANNEL_CHECK CheckChannel(const QString& text, const FIELD_FACTS& channel);
} // namespace MptCtrlChanRules

class CMptCtrlChanFrm : public CTrunkGridPage, public IGridNamedFields
{
    Q_OBJECT
public:
    static constexpr int kEntries = 128;

    explicit CMptCtrlChanFrm(QWidget* parent = nullptr);

    // The number and type columns: entry r - 1 of the list on row r; a row
    // without a channel number shows neither.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

    void OnGridClick(int row, int col) override;
    void StoreControls() override;

protected:
    void OnInitialUpdate() override;

private:
    void SetupGrid();
    void FillGrid();
    bool CommitCell(const CGridCellEditors::Commit& commit) override;
};
