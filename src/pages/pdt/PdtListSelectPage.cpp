/*
 * Splits a page's offer of numbered entries between an available box and an ordered chosen box,
 * and lets the user move entries across or reorder them. A derived page supplies Offer,
 * StoredChoice, Limit and DeleteMinimum, and has to call BuildListPage before RefreshLists or the
 * button handlers. The handlers change the boxes only and write nothing to the model. The page
 * reads the result with ChosenNumbers, and ChoiceEdited compares that with the snapshot
 * RefreshLists takes.
 */
#include "pages/pdt/PdtListSelectPage.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>
#include <utility>

CPdtListSelectPage::CPdtListSelectPage(QWidget* parent) : CPdtPageBase(parent) {}

CPdtListSelectPage::~CPdtListSelectPage() = default;

// Null until BuildListPage has made the pair. ChosenNumbers, RefreshLists and the handlers use the
// result without a test, so they must not run earlier.
CEntryList* CPdtListSelectPage::Available() const { return m_pPair ? m_pPair->Available() : nullptr; }
CEntryList* CPdtListSelectPage::Chosen() const { return m_pPair ? m_pPair->Chosen() : nullptr; }

void CPdtListSelectPage::BuildListPage()
{
    CListPair::Ids ids;
    ids.availableList = kIdAvailable;
    ids.chosenList = kIdChosen;
    m_pPair = std::make_unique<CListPair>(this, ids);
    // These pages have no search box and no captions over the boxes.
    for (QWidget* w : {static_cast<QWidget*>(m_pPair->SearchLabel()), static_cast<QWidget*>(m_pPair->SearchEdit()),
                       static_cast<QWidget*>(m_pPair->AvailableLabel()), static_cast<QWidget*>(m_pPair->ChosenLabel())})
        w->hide();
    m_pAdd = MakeButton(kIdAdd, TextId::ListAdd);
    m_pDelete = MakeButton(kIdDelete, TextId::ListTakeOut);
    m_pClear = MakeButton(kIdClear, TextId::ListTakeAllOut);
    QPushButton* up = MakeButton(kIdUp, TextId::ZoneMoveUp);
    QPushButton* down = MakeButton(kIdDown, TextId::ZoneMoveDown);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_pClear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(up, &QPushButton::clicked, this, [this] { OnMoveUp(); });
    connect(down, &QPushButton::clicked, this, [this] { OnMoveDown(); });
    QPushButton* help = MakeButton(kIdHelpButton, TextId::ButtonHelp);
    BindHelpButton(help);
    QPushButton* close = MakeCloseButton(kIdClose, TextId::AboutOk);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {m_pAdd, m_pDelete, m_pClear, up, down})
        middle->addWidget(b);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_pPair->Available(), 1);
    lists->addLayout(middle);
    lists->addWidget(m_pPair->Chosen(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
}

std::vector<int> CPdtListSelectPage::ChosenNumbers() const
{
    std::vector<int> numbers;
    for (int i = 0; i < Chosen()->Count(); ++i)
        numbers.push_back(Chosen()->Data(i));
    return numbers;
}

// Add needs an entry on offer and room below Limit(). With a DeleteMinimum() of 2, two chosen
// items still allow one removal, and the single item left then disables Delete and Clear.
void CPdtListSelectPage::UpdateButtons()
{
    m_pAdd->setEnabled(Available()->Count() > 0 && Chosen()->Count() < Limit());
    const bool removable = Chosen()->Count() >= DeleteMinimum();
    m_pDelete->setEnabled(removable);
    m_pClear->setEnabled(removable);
}

// The chosen box keeps the stored order. A number that is not on offer is skipped, and a repeated
// one is shown once, because its entry has already left the offer. With offers 1, 2, 3 and a
// stored choice of 3, 7, 3, 1, the chosen box shows 3, 1 and the available box keeps 2.
void CPdtListSelectPage::RefreshLists()
{
    const std::vector<OFFER> offer = Offer();
    std::vector<CEntryList::Entry> available;
    std::vector<CEntryList::Entry> chosen;
    std::unordered_map<int, QString> names;
    for (const OFFER& o : offer) {
        available.push_back({o.text, o.number});
        names.emplace(o.number, o.text);
    }
    for (int b : StoredChoice()) {
        // The entry is the member's own, found by its number: another entry
        // of the same name stays offered (taking it by its name once left the
        // member in both lists).
        const auto it = names.find(b);
        if (it == names.end())
            continue;
        const auto hit = std::find_if(available.begin(), available.end(),
                                      [&](const CEntryList::Entry& e) { return e.data == b; });
        if (hit != available.end()) {
            chosen.push_back({it->second, b});
            available.erase(hit);
        }
    }
    Available()->SetEntries(std::move(available));
    Chosen()->SetEntries(std::move(chosen));
    // Taken after the boxes are filled, so stored numbers that could not be shown do not count as
    // an edit.
    RememberChoice();
    UpdateButtons();
}

void CPdtListSelectPage::OnAdd()
{
    CEntryList* available = Available();
    CEntryList* chosen = Chosen();
    if (available->Count() == 0)
        return;
    chosen->clearSelection();
    // With no current row the first entry is taken.
    const int i = std::max(available->CurrentRow(), 0);
    if (chosen->Count() < Limit()) {
        if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(available, i))
            CListPair::InsertInOrder(chosen, *entry);
    }
    UpdateButtons();
}

void CPdtListSelectPage::OnRemove()
{
    CEntryList* available = Available();
    CEntryList* chosen = Chosen();
    // The empty test is needed for a DeleteMinimum() of 0, where the comparison alone would let an
    // empty box through.
    if (chosen->Count() == 0 || chosen->Count() < DeleteMinimum())
        return;
    available->clearSelection();
    const int i = std::max(chosen->CurrentRow(), 0);
    if (const std::optional<CListPair::Entry> entry = CListPair::TakeRow(chosen, i))
        CListPair::InsertInOrder(available, *entry);
    UpdateButtons();
}

void CPdtListSelectPage::OnClear()
{
    CEntryList* chosen = Chosen();
    // Entries leave from the top, so the one that stays is the last in the chosen order: 4, 2, 9
    // leaves 9.
    while (chosen->Count() > 1)
        if (const std::optional<CListPair::Entry> entry = chosen->Take(0))
            CListPair::InsertInOrder(Available(), *entry);
    m_pAdd->setEnabled(Available()->Count() > 0);
    m_pDelete->setEnabled(false);
    m_pClear->setEnabled(false);
}

void CPdtListSelectPage::OnMoveUp()
{
    CEntryList* chosen = Chosen();
    const int i = chosen->CurrentRow();
    // Covers the top row as well as no current row, which is negative.
    if (i <= 0)
        return;
    chosen->Move(i, i - 1);
    // The moved item stays current, so repeated clicks carry it further. A move counts as an edit
    // too, since ChoiceEdited compares the order.
    chosen->SetCurrentRow(i - 1);
    chosen->setFocus();
}

void CPdtListSelectPage::OnMoveDown()
{
    CEntryList* chosen = Chosen();
    const int i = chosen->CurrentRow();
    if (i < 0 || i >= chosen->Count() - 1)
        return;
    chosen->Move(i, i + 1);
    chosen->SetCurrentRow(i + 1);
    chosen->setFocus();
}
