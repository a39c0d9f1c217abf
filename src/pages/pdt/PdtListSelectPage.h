#pragma once
// CPdtListSelectPage: the pages that choose entries of a table, in an order,
// from the ones on offer (the group-list selection page and the common
// contacts page). Two boxes of CListPair (available 1895, chosen 1896), each
// item carrying its number as item data; both boxes receive in item-data
// order; Add, Delete, Clear (which keeps the last chosen item), Up and Down.
// A page gives its offer, its chosen numbers, its limit and how few chosen
// items keep Delete and Clear enabled.
#include "pages/pdt/PdtPageBase.h"

#include <memory>
#include <vector>

class CListPair;
class CEntryList;
class QPushButton;

class CPdtListSelectPage : public CPdtPageBase
{
    Q_OBJECT
public:
    static constexpr int kIdAvailable = 1895;
    static constexpr int kIdChosen = 1896;
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdDelete = 1005;
    static constexpr int kIdClear = 1008;
    static constexpr int kIdUp = 1006;
    static constexpr int kIdDown = 1009;

    explicit CPdtListSelectPage(QWidget* parent = nullptr);
    ~CPdtListSelectPage() override;

    CEntryList* Available() const;
    CEntryList* Chosen() const;
    // Rebuilds both boxes from the offer and the chosen numbers.
    void RefreshLists();
    void OnAdd();
    void OnRemove();
    void OnClear();
    void OnMoveUp();
    void OnMoveDown();
    // The item data of the chosen box, in order.
    std::vector<int> ChosenNumbers() const;
    // Whether the chosen box changed since the lists were last built or
    // RememberChoice was called: a page writes its table only then, so a
    // visit keeps entries the boxes cannot show.
    bool ChoiceEdited() const { return ChosenNumbers() != m_ShownChoice; }
    void RememberChoice() { m_ShownChoice = ChosenNumbers(); }

protected:
    struct OFFER
    {
        QString text;
        int number;
    };
    // Builds the boxes and the buttons (SetListPageTexts).
    void BuildListPage();
    virtual std::vector<OFFER> Offer() const = 0;
    virtual std::vector<int> StoredChoice() const = 0;
    virtual int Limit() const = 0;
    // Delete and Clear stay enabled while the chosen box holds at least this.
    virtual int DeleteMinimum() const = 0;

private:
    void UpdateButtons();

    std::unique_ptr<CListPair> m_pPair;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pClear = nullptr;
    std::vector<int> m_ShownChoice;
};
