#pragma once
// The untyped base of CRepeaterFormPage<R> (RepeaterFormPage.h), a repeater
// settings page that is one page form over one section record of the
// repeater document (the accessory, dial plan and fan pages). The base lays
// the page out (the OK and Help buttons above the form's grid), loads the
// record into the form as the last step of creation and stores on every
// change of a row.
//
// A store writes only what the user changed: the rows whose value differs
// from what the page last loaded or stored are copied into the section as the
// document holds it now, and that record is written. A store without a
// changed row writes nothing, so a page opened and closed without an edit
// leaves the document and its modified flag as they were, and an edit never
// writes back another field's shown value over the document's.
//
// A store is refused (false, nothing written) while the page's key control
// is not visible, which also keeps change handlers from writing while the
// page is still being built, and when the page's own check refuses the
// controls (ReadControls).
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

#include "pages/base/PageForm.h"
#include "shell/PageBase.h"
#include "shell/RepeaterPages.h"

class QVBoxLayout;

class CRepeaterFormPageBase : public CPageBase, public IRepeaterPage, public IFormPage
{
public:
    // The OK and Help buttons of these pages (OK has no action here).
    enum : int
    {
        kIdHelp = 1043,
        kIdClose = 1066,
    };

    ~CRepeaterFormPageBase() override;

    // IRepeaterPage.
    bool StoreRepeaterPage() override { return StoreForm(); }
    void ReloadRepeaterPage() override;
    void StoreControls() override { StoreForm(); }

    // Stores the rows changed since the last load or store into the
    // document; false when refused (see above). True without a write when
    // nothing changed.
    bool StoreForm();

    // The fields of record that differ from base in a storable row of form;
    // with target, each of them is copied from record into target. Returns
    // the number of such rows.
    static int CopyChangedRows(const CPageFormBase& form, const void* record, const void* base, void* target);

protected:
    // captionKey: the language key of the frame caption; keyControlId: the
    // control whose visibility allows a store.
    CRepeaterFormPageBase(const char* captionKey, int keyControlId);

    void OnInitialUpdate() override;
    // Makes the page's form (MakeForm) and what no row can say.
    virtual void BuildPage() = 0;
    // Called after the user changed a row; stores by default.
    virtual void OnFormChange(int id);

    // The places of a page's rows: place 0 is the page's grid; addPlaces may
    // add more places (boxes in the returned layout) after it; the OK and
    // Help row goes under them all.
    using AddPlaces = std::function<void(QVBoxLayout* page, std::vector<CPageFormBase::Place>& places)>;
    std::vector<CPageFormBase::Place> LayOutPage(const AddPlaces& addPlaces);

    // Edits that take digits only (signed: a leading minus too).
    void DigitsOnly(std::initializer_list<int> ids, bool isSigned = false);
    // The number rows a store checks first (CPageFormBase::CheckNumber), and
    // the check itself.
    void CheckBeforeStore(std::initializer_list<int> ids) { m_CheckedIds.assign(ids); }
    void CheckNumbers();

private:
    // The typed part: load the document into the form; store the changed
    // rows (false when refused).
    virtual void LoadDocumentIntoForm() = 0;
    virtual bool StoreChangedRows() = 0;

    const char* m_CaptionKey;
    int m_KeyControlId;
    std::vector<int> m_CheckedIds;

protected:
    CPageFormBase* m_pFormBase = nullptr;
};
