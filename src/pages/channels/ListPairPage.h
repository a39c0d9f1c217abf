#pragma once
// CListPairPage: the base of the list-pair pages (zones, scan lists, roam
// lists, the leader priority call). It owns what they share:
//  - the record selector: a CRecordPager over the page's records (none for a
//    page over one block), its tab captions ("<word> n") and the forwarding
//    of the pager's store and load to the page's StoreRecord / LoadRecord;
//  - the record's name box with its name watch (a page may have none); a
//    record whose name is declared has it as a form row over the field;
//  - the "available" and "members" lists (CListPair) with their labels, the
//    search over the channels the page offers, and the Add and Take out
//    buttons (the page's OnAdd / OnTakeOut run on them; its UpdateButtons
//    runs at every change of the lists: an entry in or out, a search, the
//    selection);
//  - the OK and Help buttons at the bottom;
//  - Refresh (the shown record again from the tables, no write-back), the
//    deactivation store (StoreControls) and the reload when one of the
//    page's tables changes elsewhere.
// Members are kept by record number: each entry carries its channel number
// as item data, and a page writes a record only from what it shows and only
// when it is asked to store (leaving a record, deactivation, an edit that
// writes at once). The page lays its own controls out in BuildBody with the
// helpers below and keeps its own rules: fields, limits, special members.
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageForm.h"
#include "pages/base/ListPair.h"
#include "pages/base/RecordPager.h"
#include "pages/channels/ListPageParts.h"
#include "shell/PageBase.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CSubEdit;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What a list-pair page is.
struct LIST_PAIR_PAGE
{
    int captionTextId = 0;
    // The record pager; recordsShown 0: the page shows one block, no pager.
    int recordsShown = 0;   // records the pager pages through
    int recordSlots = 0;    // records of the table (the pager loads only these)
    std::function<bool(int index)> inUse{};
    int tabControlId = 1006;
    int goToMaxLength = 0;  // 0: the pager's own
    int tabWordTextId = 0;  // a tab's caption: the word and the record number
    // The name box; nameId 0: the page has none.
    int nameLabelId = 0;
    int nameId = 0;
    int nameLabelTextId = 0;
    BlankNames nameBlanks = BlankNames::CountAsText;
    int nameEmptyTextId = 0;  // message of an empty name
    int nameWordTextId = 0;   // record word of the duplicate name message
    std::function<QString(int index)> nameOf{};
    std::function<void(int index, const QString& name)> setName{};
    // A record whose name is declared (model/FieldFacts.h): the form of the
    // name box over it (its length from the declaration) and record index.
    std::function<std::unique_ptr<CPageFormBase>(int nameId, int labelId, int labelTextId)> nameForm{};
    std::function<void*(int index)> record{};
    // The list pair.
    CListPair::Ids listIds{};
    int availableTextId = 0;
    int chosenTextId = 0;
    // The most entries the members list takes with the default Add.
    int entryLimit = 0;
    // The tables the page shows: a change to one of them elsewhere reloads it.
    TableSet watched{};
    // The page's part of the configuration, compared on close.
    std::function<std::pair<const void*, std::size_t>()> block{};
};

// A page over a table of the configuration whose records carry an in-use
// mark (0 in use) and a name: the slots, the in-use test, the names and the
// snapshot block come from the table.
template <typename R, std::size_t N>
LIST_PAIR_PAGE WithRecordTable(LIST_PAIR_PAGE page, R (CMachineData::*table)[N])
{
    page.recordSlots = static_cast<int>(N);
    page.inUse = [table](int i) { return (g_pMachineData->*table)[i].in_use == 0; };
    page.nameOf = [table](int i) { return ListPageParts::NameText((g_pMachineData->*table)[i].name); };
    page.setName = [table](int i, const QString& name) {
        ListPageParts::SetNameText((g_pMachineData->*table)[i].name, name);
    };
    page.block = [table]() -> std::pair<const void*, std::size_t> {
        return {g_pMachineData->*table, sizeof(R) * N};
    };
    if constexpr (kIsDeclared<&R::name>) {
        page.nameForm = [](int nameId, int labelId, int labelTextId) -> std::unique_ptr<CPageFormBase> {
            return std::make_unique<CPageForm<R>>(
                FormPageRows<R>{FormRow(FormKind::Edit, nameId, labelTextId, FormField<&R::name>()).Label(labelId)});
        };
        page.record = [table](int i) -> void* { return &(g_pMachineData->*table)[i]; };
    }
    return page;
}

class CListPairPage : public CPageBase, public IRecordPagerHost
{
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdAdd = 1053;
    static constexpr int kIdTakeOut = 1005;
    static constexpr int kIdOk = 1066;
    static constexpr int kIdHelp = 1043;

    ~CListPairPage() override;

    CRecordPager* Pager() const { return m_pPager; }
    CListPair* Lists() const { return m_pLists; }
    CSubEdit* NameEdit() const { return m_pName; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* TakeOutButton() const { return m_pTakeOut; }
    // The page's control with the id.
    template <typename T>
    T* Ctl(int id) const
    {
        return Form::Ctl<T>(this, id);
    }

    // Reloads the shown record from the tables (no write-back) and redraws
    // the tab states.
    void Refresh();
    // Deactivation: the pending edit ends and the shown record is written
    // back (AfterStoreControls follows).
    void StoreControls() override;

    // IRecordPagerHost
    int PagerRecordCount() const override { return m_Setup.recordsShown; }
    bool PagerRecordInUse(int index) const override;
    QString PagerTabCaption(int index) const override;
    void PagerStoreRecord(int index) override;
    void PagerLoadRecord(int index) override;
    bool PagerInUseClicked(int index, bool checked) override;

protected:
    explicit CListPairPage(LIST_PAIR_PAGE setup);

    void OnInitialUpdate() override;

    // ---- What a page gives ----
    // Lays out everything between the pager and the OK / Help row, with
    // MakeNameRow, MakeLists, MakeListButtons and PlaceListPair.
    virtual void BuildBody(QVBoxLayout* top) = 0;
    // Shows record index; the search box is empty and the name watch knows
    // the record already.
    virtual void LoadRecord(int index) = 0;
    // Writes the controls into record index.
    virtual void StoreRecord(int index) = 0;
    // Add: by default the acting available entry goes into the members in
    // number order, while they are fewer than the entry limit.
    virtual void OnAdd();
    virtual void OnTakeOut() = 0;
    virtual void UpdateButtons() = 0;
    // A channel slot the lists offer.
    virtual bool ChannelOffered(int slot) const = 0;
    // The search over the channels offered; a page may search otherwise.
    virtual void AttachSearch();
    // After the deactivation store.
    virtual void AfterStoreControls() {}

    // ---- Helpers ----
    // The record shown (0 on a page without a pager).
    int Current() const { return m_pPager != nullptr ? m_pPager->Current() : 0; }
    bool InUseChecked() const;
    // The name label and box at row of grid (the box over nameSpan columns),
    // with the name watch.
    void MakeNameRow(QGridLayout* grid, int row, int nameSpan = 1);
    QLabel* NameLabel() const { return m_pNameLabel; }
    // The name box's form over the shown record, for a record whose name is
    // declared (IFormPage of the page); none while the record is not in use.
    std::vector<IFormPage::Bound> NameForms() const;
    ListPageParts::CRecordNameWatch* NameWatch() const { return m_pNameWatch; }
    // The list pair with its labels.
    void MakeLists();
    // The Add and Take out buttons.
    void MakeListButtons();
    // The list pair in grid from row: the search row, the label row and the
    // lists; the members list at chosenColumn over chosenSpan columns.
    void PlaceListPair(QGridLayout* grid, int row, int chosenColumn, int chosenSpan = 1);
    // Add and Take out, centred in a column.
    QVBoxLayout* CentredListButtons();
    // The controls of a record that go on and off with its use: the name
    // label and box and the lists with their search row and labels.
    std::vector<QWidget*> RecordControls() const;

    // Fills the available list with the channels offered, in table order,
    // except the numbers in skip.
    void FillAvailable(const std::vector<int>& skip);
    // Appends the channels numbered to the members list under their names.
    void AppendChannels(const std::vector<int>& numbers);
    // The numbers of the members list's entries from row fromRow on.
    std::vector<int> ChosenData(int fromRow = 0) const;
    // A channel number of a channel in use.
    static bool ChannelInUse(int number);

private:
    void ShowRecord(int index);
    ListPageParts::RECORD_NAMES NameRules() const;
    QString ChannelText(int slot, int column) const;

    LIST_PAIR_PAGE m_Setup;
    CRecordPager* m_pPager = nullptr;
    CListPair* m_pLists = nullptr;
    CSubEdit* m_pName = nullptr;
    QLabel* m_pNameLabel = nullptr;
    std::unique_ptr<CPageFormBase> m_pNameForm;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pTakeOut = nullptr;
    ListPageParts::CRecordNameWatch* m_pNameWatch = nullptr;
    bool m_bBuilt = false;
    CModelChanges::Watch m_tablesWatch;  // last: ends first
};
