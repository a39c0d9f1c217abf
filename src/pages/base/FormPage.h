#pragma once
// CFormPage: a settings page that is one form over one record, declared as
// data (FORM_PAGE): its record, its form rows, its caption, the frames the
// rows sit in and its closing buttons. A declaration is typed by its record:
// FormPageOver<&CMachineData::m_Xyz, Rows>({...}) (or FormPageOf<RecordOf,
// Rows> where the record is no plain member: an element, a block inside
// one, a record a function answers) takes the record type R from the member
// and its rows as FORM_ROW<R> (FormRow(.., FormMember(&R::field))), so rows
// of another record do not compile. The page's catalogue row names it
// (src/pages/PageCatalog.cpp: {"CXyzFrm", MakeFormPage<CGeneralPage, kXyz>,
// ...}): its object name, help topic and page slot are the row's class name.
// A declared page has no class of its own unless it has code of its own.
//
// Opening: the caption, the form of the declaration's rows, the snapshot of
// the shown record, the frames (each a group box or a plain widget, stacked,
// in a grid or in columns side by side) holding the form's places, the
// declaration's afterBuild step, the buttons (PageButtonRow), then the form
// loaded from the shown record and the declaration's setUp step run once.
// After each change the user makes, onChange runs. Storing writes the form
// into the record unless mayStore says the page must not write now, then runs
// afterStore; the shared page checks are offered the form whenever there is
// a record.
#include "pages/base/PageButtonRow.h"
#include "pages/base/PageForm.h"
#include "shell/PageBase.h"
#include "model/MachineData.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class QPushButton;
class QVBoxLayout;
class CFormPage;

// A frame holding one place of the form (the place is its index).
struct FORM_PAGE_FRAME
{
    int id = 0;          // object name; 0 for none
    int textId = 0;      // its title (0: text)
    std::u16string text = {}; // a title of its own
    bool plain = false;  // a plain widget instead of a group box
    int row = -1;        // its cell in the frames' grid; -1: stacked under the one before
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    bool stretchAfter = false; // in columns of frames: a stretch below it
};

struct FORM_PAGE
{
    int captionTextId = 0;
    // The record stored into and offered to the shared checks; null while
    // there is none to write. Made by FormPageOver / FormPageOf.
    void* (*record)() = nullptr;
    // The record shown and named for the snapshot, when not the record.
    void* (*shown)() = nullptr;
    std::size_t snapshotBytes = 0;  // 0: the whole record
    bool (*mayStore)() = nullptr;   // null: the page always stores
    bool needsRecord = false;       // without a record to show the page builds nothing
    // The form over the record (made by FormPageOver / FormPageOf).
    std::unique_ptr<CPageFormBase> (*form)() = nullptr;
    // The frames of the form's places; null: the form in one grid on the page.
    std::vector<FORM_PAGE_FRAME> (*frames)() = nullptr;
    // The frames side by side: each frame's column names its column, the
    // frames of a column stacked in their order (row and spans unused).
    bool frameColumns = false;
    PageButtonRow::BUTTON_IDS buttons;
    bool stretchBelowButtons = false;  // else the stretch sits above the buttons
    bool noStretch = false;            // no stretch at all: the frames take the height
    // What no row can say: after the form is built (before the buttons),
    // once after loading, after each change of the user's, and after each
    // store that wrote the record.
    void (*afterBuild)(CFormPage& page) = nullptr;
    void (*setUp)(CFormPage& page) = nullptr;
    void (*onChange)(CFormPage& page, int id) = nullptr;
    void (*afterStore)(CFormPage& page) = nullptr;
};

// The form of rows over record type R (a page that builds itself).
template <typename R>
std::unique_ptr<CPageFormBase> MakeForm(std::vector<FORM_FIELD_DATA> rows)
{
    return std::make_unique<CPageForm<R>>(std::move(rows));
}

// ---- Typed declarations ----

// The record type of a declaration's record function (R* (*)()).
template <auto RecordOf>
using FormPageRecord = std::remove_pointer_t<decltype(RecordOf())>;

namespace form_page_detail {

template <auto Member>
struct MEMBER;
template <typename R, R CMachineData::*Member>
struct MEMBER<Member>
{
    using Record = R;
    static R* Of() { return g_pMachineData != nullptr ? &(g_pMachineData->*Member) : nullptr; }
};

template <auto RecordOf>
void* Erased()
{
    return RecordOf();
}

template <typename R, auto Rows>
std::unique_ptr<CPageFormBase> Form()
{
    std::vector<FORM_ROW<R>> rows = Rows();
    return std::make_unique<CPageForm<R>>(rows);
}

template <typename R, auto Rows, auto RecordOf, auto Shown>
FORM_PAGE Declare(FORM_PAGE page)
{
    static_assert(std::is_same_v<decltype(RecordOf()), R*>, "the page's record is no R*");
    static_assert(std::is_same_v<decltype(Rows()), std::vector<FORM_ROW<R>>>,
                  "the page's rows are not over the page's record (FORM_ROW<R> of its record type)");
    page.record = &Erased<RecordOf>;
    if constexpr (!std::is_same_v<decltype(Shown), std::nullptr_t>) {
        static_assert(std::is_same_v<decltype(Shown()), R*>, "the page's shown record is not its record type");
        page.shown = &Erased<Shown>;
    }
    page.form = &Form<R, Rows>;
    return page;
}

} // namespace form_page_detail

// A page over a member of the configuration (&CMachineData::m_GeneralSettings):
// the member gives the record and the form's type; Rows answers FormPageRows<R>.
template <auto Member, auto Rows>
FORM_PAGE FormPageOver(FORM_PAGE page)
{
    using M = form_page_detail::MEMBER<Member>;
    return form_page_detail::Declare<typename M::Record, Rows, &M::Of, nullptr>(std::move(page));
}

// A page over the record a function answers (R* (*)(), null while there is
// none), shown from Shown (R* (*)()) when given.
template <auto RecordOf, auto Rows, auto Shown = nullptr>
FORM_PAGE FormPageOf(FORM_PAGE page)
{
    return form_page_detail::Declare<FormPageRecord<RecordOf>, Rows, RecordOf, Shown>(std::move(page));
}

class CFormPage : public CPageBase, public IFormPage
{
    Q_OBJECT
public:
    explicit CFormPage(const FORM_PAGE& page, QWidget* parent = nullptr);
    ~CFormPage() override;

    std::vector<Bound> PageForms() override;
    void StoreControls() override;
    // A declared page without a class of its own: the class of the
    // registered catalogue row whose factory made it.
    std::string_view PageClass() const override;
    // The row factory that made the page (MakeFormPage).
    void SetMaker(CPageBase* (*maker)());

    CPageFormBase* Form() const { return m_pForm.get(); }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* HelpButton() const { return m_pHelp; }
    // The record the page writes (null while there is none).
    void* Record() const;
    // Whether a store writes the record now (the declaration's mayStore).
    bool MayStoreNow() const;

protected:
    // A page that builds itself (the general pages' BuildPage).
    explicit CFormPage(QWidget* parent);
    void OnInitialUpdate() override;

    // Writes the form into the record when there is one and the page may
    // store now, then runs the declaration's afterStore; false when nothing
    // was written.
    bool StoreForm();
    // Places the form on the page in frames (none: one grid), the buttons
    // below; the declaration's afterBuild runs before the buttons are made
    // (the page's layout, a QVBoxLayout, then ends with the frames).
    void BuildLayout(const std::vector<FORM_PAGE_FRAME>& frames, const PageButtonRow::BUTTON_IDS& buttons,
                     bool stretchBelowButtons);
    // The form and the record of a page that builds itself.
    void SetForm(std::unique_ptr<CPageFormBase> form, void* record);
    // After the user changed a row.
    virtual void FormChanged(int id);

private:
    void* Shown() const;

    const FORM_PAGE* m_pPage = nullptr;
    CPageBase* (*m_Maker)() = nullptr;
    mutable std::string m_RowName;
    std::unique_ptr<CPageFormBase> m_pForm;
    void* m_pRecord = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pHelp = nullptr;
};

// The factory of a declared page's catalogue row: Base (CFormPage, or a
// family's base such as CGeneralPage) over the declaration.
template <class Base, const FORM_PAGE& Page>
CPageBase* MakeFormPage()
{
    auto* page = new Base(Page);
    page->SetMaker(&MakeFormPage<Base, Page>);
    return page;
}
