#pragma once
// CZoneSettingFrm: the zone page. Zones 1..248 are shown eight at a time as
// tabs (CRecordPager); each zone is a name and an ordered list of up to 16 or
// 128 members (by model): channels, and trunking members kept from the file.
// The page writes the shown zone back when it is left (another tab or page of
// tabs, a go-to, deactivation, a name edit, Take out, Take all out and the
// in-use check); Add and the move buttons change only the lists until then.
// Taking a member out or emptying a zone clears the general settings' zone
// choices that pointed there (ChannelRefs::ClearZoneChoices); so does a
// write-back that leaves a zone without members because none of them is a
// channel in use any more, a visit's included (the general settings are in
// the page's snapshot, so that sets the modified flag).
#include "model/ZonesListsFields.h"
#include "pages/channels/ListPairPage.h"

#include <QString>

#include <vector>

class QPushButton;

class CZoneSettingFrm : public CListPairPage, public IFormPage
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdNameLabel = 1389;
    static constexpr int kIdName = 1390;
    static constexpr int kIdTakeAllOut = 1008;
    static constexpr int kIdMoveUp = 1764;
    static constexpr int kIdMoveDown = 1765;
    static constexpr CListPair::Ids kListIds{1957, 1386, 3531, 1387, 3532, 1388};

    CZoneSettingFrm();
    ~CZoneSettingFrm() override;

    // IFormPage: the name box over the shown zone's declared name.
    std::vector<Bound> PageForms() override { return NameForms(); }

    QPushButton* MoveUpButton() const { return m_pUp; }
    QPushButton* MoveDownButton() const { return m_pDown; }

    bool PagerInUseClicked(int index, bool checked) override;

protected:
    void OnInitialUpdate() override;
    // The name, the lists with Take all out and the moves, the legend.
    void BuildBody(QVBoxLayout* top) override;
    // Members in stored order, each channel once; trunking members kept.
    void LoadRecord(int index) override;
    // The whole zone from the page (its name's tail units kept).
    void StoreRecord(int index) override;
    // Add appends (members keep the user's order); Take out writes at once.
    void OnAdd() override;
    void OnTakeOut() override;
    void UpdateButtons() override;
    // Every channel, on models with a capability row.
    bool ChannelOffered(int slot) const override;
    // The search over the channel tables.
    void AttachSearch() override;
    // The zone choice pages reload after the deactivation store.
    void AfterStoreControls() override;

private:
    void EnableZoneControls(bool on);
    void Relabel(int fromRow);
    // Takes member line row out: back to the available list; answers its value.
    int TakeOutLine(int row);
    void TakeAllOut();
    void OnMove(int delta);
    int Limit() const;
    QString ChannelText(int table, int slot, int column) const;

    QPushButton* m_pTakeAll = nullptr;
    QPushButton* m_pUp = nullptr;
    QPushButton* m_pDown = nullptr;
    std::vector<QWidget*> m_Legend;
    bool m_bOffered = false;
};
