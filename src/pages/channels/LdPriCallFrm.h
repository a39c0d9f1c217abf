#pragma once
// CLdPriCallFrm: the leader priority call page of the railway model: the
// contact the call targets, its automatic reset time and up to 16 digital
// channels on which it applies, kept in channel-number order. The target and
// the reset time are a form over LEADER_PRIORITY_CALL_DATA; a reset time
// outside 0.5..30.0 s is refused with a message; a stored one
// shows whole and is kept until another time is typed. A target the list does not
// offer (a contact gone or of another call type) shows the off entry and is
// written as 0 at every store, a visit's included
// (ListPageRules::RepairLeaderTarget). On a model whose file has
// no place for the block the page is read-only under the memory-only notice.
#include "model/Records.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/channels/ListPairPage.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

class QComboBox;

class CLdPriCallFrm : public CListPairPage, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdTarget = 1404;
    static constexpr int kIdResetTime = 1028;
    static constexpr CListPair::Ids kListIds{1957, 1386, 1260, 1026, 1261, 1052};

    CLdPriCallFrm();
    ~CLdPriCallFrm() override;

    static FormPageRows<LEADER_PRIORITY_CALL_DATA> FormRows();
    // Fills the target combo: the off entry, then the contacts the call may
    // target.
    static void FillTargets(QComboBox* combo);

    // The form with the record it shows (the shared page checks).
    std::vector<Bound> PageForms() override;

protected:
    // The form (target, reset time) above the lists.
    void BuildBody(QVBoxLayout* top) override;
    // The block (index is always 0): values it cannot show are kept.
    void LoadRecord(int index) override;
    // Railway model only; the channels only when the list changed.
    void StoreRecord(int index) override;
    void OnTakeOut() override;
    void UpdateButtons() override;
    // Digital channels.
    bool ChannelOffered(int slot) const override;

private:
    std::unique_ptr<CPageForm<LEADER_PRIORITY_CALL_DATA>> m_pForm;
    // The channel numbers the list showed when loaded: while the list still
    // holds them, the stored count and channels (with numbers the page cannot
    // show) stay as they are.
    std::vector<int> m_LoadedChannels;
    // The file of the selected model has no place for the block (every model
    // but the railway one): the page shows it disabled, with the memory-only
    // notice, and writes nothing.
    bool m_bReadOnly = false;
};
