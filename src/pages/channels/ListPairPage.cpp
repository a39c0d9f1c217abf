/*
 * Runs the shared life of a page that edits records with an available list and a members list.
 * OnInitialUpdate builds the pager, the derived page's body and the buttons, and then has the
 * first record shown. Showing goes through ShowRecord, which prepares the search box and the name
 * watch before the derived LoadRecord. Writing goes through the derived StoreRecord, reached from
 * the pager, the name watch and StoreControls. The setup in m_Setup supplies the texts, ids and
 * table callbacks, so this code knows no record type.
 */
#include "pages/channels/ListPairPage.h"

#include "common/Globals.h"
#include "common/controls/UiHelpers.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/SubEdit.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/PageHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using Form::Lang;

CListPairPage::CListPairPage(LIST_PAIR_PAGE setup) : m_Setup(std::move(setup)) {}

CListPairPage::~CListPairPage()
{
    // The lists go with the page's children, after the page's own parts: no
    // change of theirs reaches UpdateButtons then.
    if (m_pLists != nullptr)
        disconnect(m_pLists, &CListPair::ListsChanged, this, nullptr);
}

void CListPairPage::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(m_Setup.captionTextId));
    if (m_Setup.block) {
        const auto [data, size] = m_Setup.block();
        AddSnapshotBlock(data, size);
    }

    auto* top = new QVBoxLayout(this);
    if (m_Setup.recordsShown > 0) {
        m_pPager = new CRecordPager(this, this, 8);
        m_pPager->SetTexts(Lang(TextId::PagerGoTo), Lang(TextId::PagerInUse));
        m_pPager->SetTabControlId(m_Setup.tabControlId);
        if (m_Setup.goToMaxLength > 0)
            m_pPager->SetGoToMaxLength(m_Setup.goToMaxLength);
        m_pPager->SetCloseOnEscape(true);
        connect(m_pPager, &CRecordPager::EscapeCommand, this, [this] { CloseParentFrame(); });
        top->addWidget(m_pPager);
    }
    // BuildBody must leave m_pLists, m_pAdd and m_pTakeOut set, because the connections and
    // AttachSearch below use them without a null test.
    BuildBody(top);

    auto* bottom = new QHBoxLayout;
    auto* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    auto* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(help);
    top->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pTakeOut, &QPushButton::clicked, this, [this] { OnTakeOut(); });
    // Until this is set, Refresh and StoreControls return at once, since the controls they work on
    // may not exist yet.
    m_bBuilt = true;
    // The buttons follow the lists at every change: an entry moved, a
    // search that empties or refills a list, the selection.
    connect(m_pLists, &CListPair::ListsChanged, this, [this] { UpdateButtons(); });

    AttachSearch();
    if (m_pPager != nullptr)
        m_pPager->Reset();
    else
        ShowRecord(0);
    // Subscribed last, so that a table change cannot reload the page before its controls are
    // built. The handler does not look at which table changed: the whole record is reloaded.
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, m_Setup.watched, [this](TableSet) { Refresh(); });
}

void CListPairPage::AttachSearch()
{
    m_pLists->AttachSearch(kChannelCapacity, [this](int slot, int column) { return ChannelText(slot, column); });
}

QString CListPairPage::ChannelText(int slot, int column) const
{
    // The range test comes before ChannelOffered, which a page may implement by indexing the
    // channel table directly.
    if (slot < 0 || slot >= kChannelCapacity || !ChannelOffered(slot))
        return {};
    return ListPageParts::ChannelColumnText(g_pMachineData->m_Channels[slot], column);
}

bool CListPairPage::PagerRecordInUse(int index) const
{
    // The pager may page through more records than the table has slots, so the index is tested
    // before inUse reads the table. A setup without inUse reports its records as unused.
    return index >= 0 && index < m_Setup.recordSlots && m_Setup.inUse && m_Setup.inUse(index);
}

QString CListPairPage::PagerTabCaption(int index) const
{
    // The index counts from 0 and the caption from 1, so index 4 reads as the word and 5.
    return Lang(m_Setup.tabWordTextId) + QStringLiteral(" %1").arg(index + 1);
}

void CListPairPage::PagerStoreRecord(int index)
{
    // Unlike loading, storing passes the index on without a range test, so StoreRecord has to make
    // its own.
    StoreRecord(index);
}

void CListPairPage::PagerLoadRecord(int index)
{
    // An index beyond the table's slots loads nothing, and the controls keep what they show.
    if (index >= 0 && index < m_Setup.recordSlots)
        ShowRecord(index);
}

bool CListPairPage::PagerInUseClicked(int, bool)
{
    return false;
}

ListPageParts::RECORD_NAMES CListPairPage::NameRules() const
{
    ListPageParts::RECORD_NAMES names;
    names.blanks = m_Setup.nameBlanks;
    names.emptyTextId = m_Setup.nameEmptyTextId;
    names.wordTextId = m_Setup.nameWordTextId;
    names.count = m_Setup.recordSlots;
    names.inUse = m_Setup.inUse;
    names.nameOf = m_Setup.nameOf;
    names.setName = m_Setup.setName;
    return names;
}

// LoadRecord comes last because it fills the lists and may tell the name watch to remember or
// forget a name, which has to concern the new record.
void CListPairPage::ShowRecord(int index)
{
    m_pLists->ClearSearchText();
    if (m_pNameWatch != nullptr)
        m_pNameWatch->SetRecord(index);
    LoadRecord(index);
}

void CListPairPage::Refresh()
{
    if (!m_bBuilt)
        return;
    // Edits not yet stored are lost here, as the controls are filled from the table again.
    ShowRecord(Current());
    if (m_pPager != nullptr)
        m_pPager->UpdateTabStates();
}

void CListPairPage::StoreControls()
{
    if (!m_bBuilt)
        return;
    // An edit still open in a box is finished first, so that StoreRecord reads its final text.
    CommitPendingEdit();
    StoreRecord(Current());
    // A list switched on without a member is no list the table can keep: it
    // stays unused, and the page shows so now and says so, so that it never
    // shows a list in use (a name, values) that it did not store.
    const int index = Current();
    // The test reads the table after the store. With the check on and no members, StoreRecord
    // leaves the slot unused, inUse gives false, and the record is shown again as unused. Without
    // a pager InUseChecked is false, so a page over one block skips this.
    if (InUseChecked() && m_Setup.inUse && index >= 0 && index < m_Setup.recordSlots && !m_Setup.inUse(index)) {
        ShowRecord(index);
        if (m_pPager != nullptr)
            m_pPager->UpdateTabStates();
        ShowMessage(Lang(TextId::ListStaysUnused).arg(PagerTabCaption(index)));
    }
    AfterStoreControls();
}

bool CListPairPage::InUseChecked() const
{
    return m_pPager != nullptr && m_pPager->InUseCheck()->isChecked();
}

void CListPairPage::MakeNameRow(QGridLayout* grid, int row, int nameSpan)
{
    if (m_Setup.nameForm) {
        // The declared name: the label and box of a form row, laid out here;
        // the page shows and stores the name itself.
        m_pNameForm = m_Setup.nameForm(m_Setup.nameId, m_Setup.nameLabelId, m_Setup.nameLabelTextId);
        auto* box = new QWidget(this);
        auto* layout = new QGridLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pNameForm->Build(box, layout);
        // The cast is unchecked: the form from nameForm must make a CSubEdit under nameId.
        m_pName = static_cast<CSubEdit*>(m_pNameForm->Control(m_Setup.nameId));
        m_pNameLabel = box->findChild<QLabel*>(QString::number(m_Setup.nameLabelId));
        // The watch gets callbacks instead of values, so it asks for the current record and the
        // page's state when a name event happens.
        m_pNameWatch = new ListPageParts::CRecordNameWatch(
            m_pName, NameRules(), [this] { return Current(); }, [this] { return IsInitialized() && !HasClosed(); },
            [this](int index) { StoreRecord(index); });
        // The box holds the label and the edit together, so it covers the label column too: a
        // nameSpan of 1 gives two columns.
        grid->addWidget(box, row, 0, 1, nameSpan + 1);
        return;
    }
    m_pNameLabel = new QLabel(Lang(m_Setup.nameLabelTextId), this);
    m_pNameLabel->setObjectName(QString::number(m_Setup.nameLabelId));
    m_pName = new CSubEdit(this);
    m_pName->setObjectName(QString::number(m_Setup.nameId));
    m_pName->setMaxLength(16);
    m_pNameWatch = new ListPageParts::CRecordNameWatch(
        m_pName, NameRules(), [this] { return Current(); }, [this] { return IsInitialized() && !HasClosed(); },
        [this](int index) { StoreRecord(index); });
    grid->addWidget(m_pNameLabel, row, 0);
    grid->addWidget(m_pName, row, 1, 1, nameSpan);
}

std::vector<IFormPage::Bound> CListPairPage::NameForms() const
{
    const int index = Current();
    // The range is tested before inUse and record index the table. The binding points at the
    // record shown now, so it has to be asked for again after paging.
    if (!m_pNameForm || !m_Setup.record || !m_Setup.inUse || index < 0 || index >= m_Setup.recordSlots
        || !m_Setup.inUse(index))
        return {};
    return {{m_pNameForm.get(), m_Setup.record(index)}};
}

void CListPairPage::MakeLists()
{
    m_pLists = new CListPair(this, m_Setup.listIds);
    m_pLists->SearchLabel()->setText(Lang(TextId::SearchCaption));
    m_pLists->AvailableLabel()->setText(Lang(m_Setup.availableTextId));
    m_pLists->ChosenLabel()->setText(Lang(m_Setup.chosenTextId));
}

void CListPairPage::MakeListButtons()
{
    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pTakeOut = ListPageParts::MakeButton(this, kIdTakeOut, TextId::ListTakeOut);
}

// Takes three grid rows. With row 4 and chosenColumn 3 the search is in row 4, the labels in row 5
// and the lists in row 6; the available list covers columns 0 and 1, and column 2 stays free for
// the buttons.
void CListPairPage::PlaceListPair(QGridLayout* grid, int row, int chosenColumn, int chosenSpan)
{
    grid->addWidget(m_pLists->SearchLabel(), row, 0);
    grid->addWidget(m_pLists->SearchEdit(), row, 1);
    grid->addWidget(m_pLists->AvailableLabel(), row + 1, 0);
    grid->addWidget(m_pLists->ChosenLabel(), row + 1, chosenColumn);
    grid->addWidget(m_pLists->Available(), row + 2, 0, 1, 2);
    grid->addWidget(m_pLists->Chosen(), row + 2, chosenColumn, 1, chosenSpan);
}

QVBoxLayout* CListPairPage::CentredListButtons()
{
    // The layout is made without a parent, so the caller has to add it to another layout, which
    // then owns it.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(m_pAdd);
    moves->addWidget(m_pTakeOut);
    moves->addStretch();
    return moves;
}

std::vector<QWidget*> CListPairPage::RecordControls() const
{
    // On a page that made no name row the first two entries are null.
    return {m_pNameLabel, m_pName, m_pLists->Available(), m_pLists->Chosen(), m_pLists->SearchLabel(),
            m_pLists->SearchEdit(), m_pLists->AvailableLabel(), m_pLists->ChosenLabel()};
}

void CListPairPage::FillAvailable(const std::vector<int>& skip)
{
    ListPageParts::FillOfferedChannels(m_pLists->Available(), skip, [this](int slot) { return ChannelOffered(slot); });
}

// Each number must be from 1 to the table's size, as v - 1 indexes it unchecked. Duplicates are
// not dropped here either, so callers filter first.
void CListPairPage::AppendChannels(const std::vector<int>& numbers)
{
    std::vector<CEntryList::Entry> entries;
    entries.reserve(numbers.size());
    for (int v : numbers)
        entries.push_back({PageHelpers::RecordName(g_pMachineData->m_Channels[v - 1].name), v});
    m_pLists->Chosen()->AppendEntries(std::move(entries));
}

// Skips fixed leading rows: the roam page passes 1 to leave out its selected channel entry. A
// fromRow past the end gives an empty result.
std::vector<int> CListPairPage::ChosenData(int fromRow) const
{
    std::vector<int> data;
    const CEntryList* chosen = m_pLists->Chosen();
    for (int i = fromRow; i < chosen->Count(); ++i)
        data.push_back(chosen->Data(i));
    return data;
}

bool CListPairPage::ChannelInUse(int number)
{
    // A slot counts as in use when it holds its own number: number 5 is looked up in slot 4, whose
    // number field must be 5.
    return number >= 1 && number <= kChannelCapacity && g_pMachineData->m_Channels[number - 1].number == number;
}

void CListPairPage::OnAdd()
{
    CEntryList* chosen = m_pLists->Chosen();
    // The limit is tested before an entry is taken, or the channel would end up in neither list.
    // As entryLimit starts at 0, a page that keeps this default must set it, or nothing is added.
    if (m_pLists->Available()->Count() == 0 || chosen->Count() >= m_Setup.entryLimit)
        return;
    const std::optional<CListPair::Entry> entry = m_pLists->TakeAvailable();
    if (entry)
        chosen->SetCurrentRow(CListPair::InsertInOrder(chosen, *entry));
    UpdateButtons();
}
