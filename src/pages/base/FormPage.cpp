/*
 * Runs a page from a FORM_PAGE description, whose function pointers supply form, record and hooks,
 * or from a form handed over through SetForm(). OnInitialUpdate() makes the form, lays it out,
 * loads it from Shown() and only then listens for changes; StoreForm() writes to Record(), which
 * may be another place. Both sides share m_pForm, and without it nothing is stored. SetMaker()
 * names the page after the registry row that has its factory.
 */
#include "pages/base/FormPage.h"

#include "common/LangText.h"
#include "common/controls/HelpTopic.h"
#include "shell/PageRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Only the address is kept, so the description must outlive the page.
CFormPage::CFormPage(const FORM_PAGE& page, QWidget* parent) : CPageBase(parent), m_pPage(&page) {}

CFormPage::CFormPage(QWidget* parent) : CPageBase(parent) {}

CFormPage::~CFormPage() = default;

// The maker is set and the cached name cleared before PageClass() is asked, or it would answer the
// earlier name.
void CFormPage::SetMaker(CPageBase* (*maker)())
{
    m_Maker = maker;
    m_RowName.clear();
    const std::string_view name = PageClass();
    setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

// Finds the first row with this factory and caches its name; a failed search is not cached and
// runs again on the next call. The view points into m_RowName, so it holds only until the next
// SetMaker().
std::string_view CFormPage::PageClass() const
{
    if (m_Maker == nullptr)
        return CPageBase::PageClass();
    if (m_RowName.empty()) {
        for (const PAGE_DESCRIPTOR* row : CPageRegistry::Instance().Descriptors()) {
            if (row->factory == m_Maker) {
                m_RowName = row->pageClass;
                break;
            }
        }
    }
    return m_RowName.empty() ? CPageBase::PageClass() : std::string_view(m_RowName);
}

// A described page asks its function on each call, and a record given to SetForm() is then
// ignored.
void* CFormPage::Record() const
{
    if (m_pPage == nullptr)
        return m_pRecord;
    return m_pPage->record != nullptr ? m_pPage->record() : nullptr;
}

// A shown function that answers null is taken at its word; there is no fall back to Record().
void* CFormPage::Shown() const
{
    if (m_pPage != nullptr && m_pPage->shown != nullptr)
        return m_pPage->shown();
    return Record();
}

std::vector<IFormPage::Bound> CFormPage::PageForms()
{
    void* record = Record();
    if (!m_pForm || record == nullptr)
        return {};
    return {{m_pForm.get(), record}};
}

// False means that nothing was written. mayStore is asked before the record is touched, and
// afterStore already sees the new values.
bool CFormPage::StoreForm()
{
    void* record = Record();
    if (!m_pForm || record == nullptr)
        return false;
    if (!MayStoreNow())
        return false;
    m_pForm->StoreTo(record);
    if (m_pPage != nullptr && m_pPage->afterStore != nullptr)
        m_pPage->afterStore(*this);
    return true;
}

bool CFormPage::MayStoreNow() const
{
    return m_pPage == nullptr || m_pPage->mayStore == nullptr || m_pPage->mayStore();
}

void CFormPage::StoreControls() { StoreForm(); }

void CFormPage::SetForm(std::unique_ptr<CPageFormBase> form, void* record)
{
    m_pForm = std::move(form);
    m_pRecord = record;
}

void CFormPage::FormChanged(int id)
{
    if (m_pPage != nullptr && m_pPage->onChange != nullptr)
        m_pPage->onChange(*this, id);
}

void CFormPage::OnInitialUpdate()
{
    if (m_pPage == nullptr || m_pPage->form == nullptr)
        return;
    // F1 finds a page without a class of its own by the topic it names.
    if (m_Maker != nullptr && property(kHelpTopicProperty).toString().isEmpty())
        setProperty(kHelpTopicProperty, QString::fromStdU16String(HelpTopic()));
    const FORM_PAGE& page = *m_pPage;
    // Without a record, a page that needs one stays blank, with no caption or form; any other is
    // laid out but neither loaded nor given its setUp.
    void* shown = Shown();
    if (shown == nullptr && page.needsRecord)
        return;
    SetPageCaption(CLangText::GetLangString(page.captionTextId));
    m_pForm = page.form();
    if (shown != nullptr)
        AddSnapshotBlock(shown, page.snapshotBytes != 0 ? page.snapshotBytes : m_pForm->RecordSize());
    BuildLayout(page.frames != nullptr ? page.frames() : std::vector<FORM_PAGE_FRAME>{}, page.buttons,
                page.stretchBelowButtons);
    if (shown != nullptr) {
        m_pForm->LoadFrom(shown);
        if (page.setUp != nullptr)
            page.setUp(*this);
    }
    // Set last, so that filling the controls in LoadFrom() and setUp does not reach onChange.
    m_pForm->SetChangeHandler([this](int id) { FormChanged(id); });
}

// m_pForm must exist already, as it builds its controls into the grids made here.
void CFormPage::BuildLayout(const std::vector<FORM_PAGE_FRAME>& frames, const PageButtonRow::BUTTON_IDS& buttons,
                            bool stretchBelowButtons)
{
    auto* layout = new QVBoxLayout(this);
    if (frames.empty()) {
        auto* grid = new QGridLayout;
        m_pForm->Build(this, grid);
        layout->addLayout(grid);
    } else {
        const bool inColumns = m_pPage != nullptr && m_pPage->frameColumns;
        std::vector<CPageFormBase::Place> places;
        QGridLayout* cells = nullptr;
        QHBoxLayout* columnRow = nullptr;
        std::vector<QVBoxLayout*> columns;
        for (const FORM_PAGE_FRAME& f : frames) {
            QWidget* frame = nullptr;
            if (f.plain) {
                frame = new QWidget(this);
            } else {
                const QString title = f.textId != 0 ? QString::fromStdU16String(CLangText::GetLangString(f.textId))
                                                    : QString::fromStdU16String(f.text);
                frame = new QGroupBox(title, this);
            }
            if (f.id != 0)
                frame->setObjectName(QString::number(f.id));
            // One place per frame, in the order of frames, whichever arrangement is used.
            places.push_back({frame, new QGridLayout(frame)});
            if (inColumns) {
                if (columnRow == nullptr) {
                    columnRow = new QHBoxLayout;
                    layout->addLayout(columnRow);
                }
                const auto column = static_cast<std::size_t>(std::max(0, f.column));
                // Makes the columns in between as well: a first frame in column 2 creates 0, 1 and
                // 2.
                while (columns.size() <= column) {
                    columns.push_back(new QVBoxLayout);
                    columnRow->addLayout(columns.back());
                }
                columns[column]->addWidget(frame);
                if (f.stretchAfter)
                    columns[column]->addStretch(1);
                continue;
            }
            // A negative row takes the full width. The shared cell grid joins the layout at the
            // first frame with a row, so rows -1, 0, 1, -1 give a frame, the grid with two, then a
            // frame below.
            if (f.row < 0) {
                layout->addWidget(frame);
                continue;
            }
            if (cells == nullptr) {
                cells = new QGridLayout;
                layout->addLayout(cells);
            }
            cells->addWidget(frame, f.row, f.column, f.rowSpan, f.columnSpan);
        }
        m_pForm->Build(places);
    }
    // Runs before the button row is made, so widgets it appends to the layout stand above the
    // buttons, and before the controls are loaded.
    if (m_pPage != nullptr && m_pPage->afterBuild != nullptr)
        m_pPage->afterBuild(*this);
    // At most one stretch is added: above the buttons it pushes them to the bottom edge, below
    // them it keeps them close under the form.
    const bool stretch = m_pPage == nullptr || !m_pPage->noStretch;
    if (stretch && !stretchBelowButtons)
        layout->addStretch(1);
    PageButtonRow::BUTTONS made;
    layout->addLayout(PageButtonRow::Make(this, buttons, &made));
    m_pOk = made.ok;
    m_pHelp = made.help;
    if (stretch && stretchBelowButtons)
        layout->addStretch(1);
}
