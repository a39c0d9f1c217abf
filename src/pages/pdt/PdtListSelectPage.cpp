#include "pages/pdt/PdtListSelectPage.h"

#include "common/TextIds.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/ListPair.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <unordered_map>

CPdtListSelectPage::CPdtListSelectPage(QWidget* parent) : CPdtPageBase(parent) {}

CPdtListSelectPage::~CPdtListSelectPage() = default;

QListWidget* CPdtListSelectPage::Available() const { return m_pPair ? m_pPair->Available() : nullptr; }
QListWidget* CPdtListSelectPage::Chosen() const { return m_pPair ? m_pPair->Chosen() : nullptr; }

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
    for (int i = 0; i < Chosen()->count(); ++i)
        numbers.push_back(CListPair::EntryAt(Chosen(), i).data);
    return numbers;
}

void CPdtListSelectPage::UpdateButtons()
{
    m_pAdd->setEnabled(Available()->count() > 0 && Chosen()->count() < Limit());
    const bool removable = Chosen()->count() >= DeleteMinimum();
    m_pDelete->setEnabled(removable);
    m_pClear->setEnabled(removable);
}

void CPdtListSelectPage::RefreshLists()
{
    QListWidget* available = Available();
    QListWidget* chosen = Chosen();
    available->clear();
    chosen->clear();
    const std::vector<OFFER> offer = Offer();
    std::unordered_map<int, QString> names;
    for (const OFFER& o : offer) {
        CListPair::Append(available, {o.text, o.number});
        names.emplace(o.number, o.text);
    }
    for (int b : StoredChoice()) {
        // The entry is found by its name, ignoring case, from the first item.
        const auto it = names.find(b);
        if (it == names.end())
            continue;
        for (int i = 0; i < available->count(); ++i) {
            if (available->item(i)->text().compare(it->second, Qt::CaseInsensitive) == 0) {
                CListPair::Append(chosen, {it->second, b});
                delete available->takeItem(i);
                break;
            }
        }
    }
    RememberChoice();
    UpdateButtons();
}

void CPdtListSelectPage::MoveToChosen(int index)
{
    CListPair::InsertInOrder(Chosen(), CListPair::EntryAt(Available(), index));
}

void CPdtListSelectPage::MoveToAvailable(int index)
{
    CListPair::InsertInOrder(Available(), CListPair::EntryAt(Chosen(), index));
}

void CPdtListSelectPage::OnAdd()
{
    QListWidget* available = Available();
    QListWidget* chosen = Chosen();
    if (available->count() == 0)
        return;
    chosen->clearSelection();
    const int i = std::max(available->currentRow(), 0);
    if (chosen->count() < Limit()) {
        MoveToChosen(i);
        delete available->takeItem(i);
        if (i < available->count())
            CListPair::SelectRow(available, i);
        else if (i > 0 && available->count() > 0)
            CListPair::SelectRow(available, available->count() - 1);
    }
    UpdateButtons();
}

void CPdtListSelectPage::OnRemove()
{
    QListWidget* available = Available();
    QListWidget* chosen = Chosen();
    if (chosen->count() == 0 || chosen->count() < DeleteMinimum())
        return;
    available->clearSelection();
    const int i = std::max(chosen->currentRow(), 0);
    MoveToAvailable(i);
    delete chosen->takeItem(i);
    if (i < chosen->count())
        CListPair::SelectRow(chosen, i);
    else if (i > 0 && chosen->count() > 0)
        CListPair::SelectRow(chosen, chosen->count() - 1);
    UpdateButtons();
}

void CPdtListSelectPage::OnClear()
{
    QListWidget* chosen = Chosen();
    while (chosen->count() > 1) {
        MoveToAvailable(0);
        delete chosen->takeItem(0);
    }
    m_pAdd->setEnabled(Available()->count() > 0);
    m_pDelete->setEnabled(false);
    m_pClear->setEnabled(false);
}

void CPdtListSelectPage::OnMoveUp()
{
    QListWidget* chosen = Chosen();
    const int i = chosen->currentRow();
    if (i <= 0)
        return;
    chosen->insertItem(i - 1, chosen->takeItem(i));
    CListPair::SelectRow(chosen, i - 1);
    chosen->setFocus();
}

void CPdtListSelectPage::OnMoveDown()
{
    QListWidget* chosen = Chosen();
    const int i = chosen->currentRow();
    if (i < 0 || i >= chosen->count() - 1)
        return;
    chosen->insertItem(i + 1, chosen->takeItem(i));
    CListPair::SelectRow(chosen, i + 1);
    chosen->setFocus();
}
