#pragma once
// CGeneralPage: what every general settings page shares. A general page is
// one form over one record of the configuration (the general settings block
// on most pages), shown in a framed group with an OK button that closes the
// page and a help button that opens its topic.
//
// Opening takes the snapshot of the record (the base does it after
// OnInitialUpdate), builds the form, loads it and runs the page's rules once;
// after each change the user makes the rules run again. Deactivation takes
// the focus from the page (so a typed number is checked) and stores every
// row, hidden ones included, then runs the page's own upkeep (AfterStore).
// Closing compares the record with the snapshot (CPageBase).
#include "pages/base/FormPage.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class CGeneralPage : public CFormPage
{
    Q_OBJECT
public:
    // The OK button of most pages; a few use kIdOkAlt.
    static constexpr int kIdOk = 1894;
    static constexpr int kIdOkAlt = 1066;

    explicit CGeneralPage(QWidget* parent = nullptr);
    // A general page declared as data.
    explicit CGeneralPage(const FORM_PAGE& page, QWidget* parent = nullptr);
    ~CGeneralPage() override;

    void StoreControls() override;

protected:
    // How a page looks around its form.
    struct LOOK
    {
        std::u16string caption;  // the page's caption
        int frameId = 0;         // the group box around the form; 0 for none
        std::u16string frameText;
        int okId = kIdOk;
    };

    // Builds the page over record: snapshot block, form, buttons; then loads
    // the form and runs the rules with id 0.
    // The rows are over the record (FormPageRows<R>): a row of another
    // record does not compile.
    template <typename R, typename Rows>
    void BuildPage(R& record, const Rows& rows, const LOOK& look)
    {
        static_assert(std::is_same_v<Rows, FormPageRows<R>>,
                      "the page's rows are not over the page's record (FormPageRows<R> of its record type)");
        AddSnapshotRecord(record);
        SetForm(std::make_unique<CPageForm<R>>(rows), &record);
        BuildControls(look);
    }

    // The page's rules: id is the row the user changed, 0 after loading.
    virtual void ApplyRules(int /*changedId*/) {}
    // Runs after every store (the page's upkeep of other tables).
    virtual void AfterStore() {}
    // Shows the record again in every control.
    void Reload();
    // Enables or disables a row's control with its spin and its label.
    void EnableRow(int id, bool enabled);

    void FormChanged(int id) override;

private:
    void BuildControls(const LOOK& look);
};
