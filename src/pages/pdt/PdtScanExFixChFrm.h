#pragma once
// CPdtScanExFixChFrm: the DMR Tier III enhanced fixed control channels
// (m_PdtScanSettings.enhanced_fixed): a frequency plan of up to 20 channel
// segments (each with receive and transmit base and step) and up to 200
// channel records whose frequencies follow from the segment that holds their
// channel (PdtFixChRules). Every change reaches the table at once: a channel
// cell stores the records, a segment change stores the plan and, except for
// a new segment and a flag, leaves one record on the first segment's first
// channel (ResetChannelRecords).
#include "model/RecordsTrunking.h"
#include "pages/base/GridNamedFields.h"
#include "pages/pdt/PdtFixChPage.h"

#include <array>
#include <memory>
#include <vector>

class CPdtScanExFixChFrm : public CPdtFixChPage, public IGridNamedFields
{
    Q_OBJECT
public:
    static constexpr int kIdChannelGrid = 1189;
    static constexpr int kIdSegmentGrid = 1190;
    static constexpr int kIdChannelEdit = 1047;
    static constexpr int kIdSegmentEdit = 1048;
    static constexpr int kIdChannelCombo = 1049;
    static constexpr int kIdSegmentCombo = 1050;
    static constexpr int kIdAddSegment = 1054;
    static constexpr int kIdDeleteSegment = 1008;
    static constexpr int kIdChannelGroup = 3576;
    static constexpr int kIdSegmentGroup = 3577;

    explicit CPdtScanExFixChFrm(QWidget* parent = nullptr);
    ~CPdtScanExFixChFrm() override;

    CMSHFlexGrid* ChannelGrid() const { return m_channels; }
    CMSHFlexGrid* SegmentGrid() const { return m_segments; }
    CGridCellEditors* ChannelEditors() const { return m_channelEditors.get(); }
    CGridCellEditors* SegmentEditors() const { return m_segmentEditors.get(); }

    void OnChannelClick(int row, int col);
    void OnSegmentClick(int row, int col);
    void OnAddSegment();
    void OnDeleteSegment();

    void StoreControls() override;
    void CommitPendingEdit() override;
    // IGridNamedFields: the segment grid's step and flag columns.
    std::vector<GRID_NAMED_FIELD> NamedFields(const CMSHFlexGrid* grid) const override;

protected:
    void OnInitialUpdate() override;

private:
    PDT_ENHANCED_CHANNEL_TABLE& Table() const;
    void SetUpSegmentGrid();
    void FillTables();
    void FillSegmentRow(int row, const PDT_CHANNEL_SEGMENT_DATA& segment);
    void StoreSegments();
    void StoreChannelRecords();
    void ResetChannelRecords();
    RECORDS& Records() override;
    void InitNewRecord(PDT_FIXED_CHANNEL_DATA& record, int k) override;
    void SetRecord(PDT_FIXED_CHANNEL_DATA& record, int k, int channel);
    bool CommitChannel(const CGridCellEditors::Commit& c);
    bool CommitSegment(const CGridCellEditors::Commit& c);
    void SelectSegmentRow(int row);

    CMSHFlexGrid* m_channels = nullptr;
    CMSHFlexGrid* m_segments = nullptr;
    std::unique_ptr<CGridCellEditors> m_channelEditors;
    std::unique_ptr<CGridCellEditors> m_segmentEditors;
    int m_segmentCount = 0;
    // The segment grid was edited: only then does a store write the segments.
    bool m_bSegmentsEdited = false;
};
