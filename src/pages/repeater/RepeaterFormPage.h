#pragma once
// CRepeaterFormPage<R>: a repeater settings page that is one page form over
// one section record of the repeater document (the accessory, dial plan and
// fan pages). What a store writes and when it is refused is the base's
// (RepeaterFormPageBase.h); this part reads and writes the typed section.
#include <memory>
#include <utility>
#include <vector>

#include "pages/base/FormRepair.h"
#include "pages/base/PageForm.h"
#include "pages/repeater/RepeaterFormPageBase.h"
#include "repeater/RepeaterData.h"

template <typename R>
class CRepeaterFormPage : public CRepeaterFormPageBase
{
public:
    // IFormPage: the form over the record the page shows.
    std::vector<Bound> PageForms() override { return {{m_pForm.get(), &m_Shown}}; }
    // The record as the page last loaded or stored it.
    const R& Shown() const { return m_Shown; }

protected:
    // The section's getter and setter on the repeater document.
    using Getter = bool (RepeaterData::*)(R&) const;
    using Setter = void (RepeaterData::*)(const R&);

    CRepeaterFormPage(const char* captionKey, int keyControlId, Getter get = nullptr, Setter set = nullptr)
        : CRepeaterFormPageBase(captionKey, keyControlId), m_Get(get), m_Set(set)
    {
    }
    ~CRepeaterFormPage() override { m_pFormBase = nullptr; }

    // The section as the document holds it (a missing key keeps the value
    // the page starts from: 0) and its write; through the getter and setter
    // unless a page reads and writes its section itself.
    virtual R ReadDocument() const
    {
        R record{};
        if (m_Get != nullptr)
            (g_RepeaterData.*m_Get)(record);
        return record;
    }
    virtual void WriteDocument(const R& record)
    {
        if (m_Set != nullptr)
            (g_RepeaterData.*m_Set)(record);
    }
    // Reads the controls into record (which holds the shown record); false
    // refuses the store. By default the numbers named by CheckBeforeStore
    // are brought into their range first, as leaving their boxes does.
    virtual bool ReadControls(R& record)
    {
        CheckNumbers();
        m_pForm->Store(record);
        return true;
    }

    // Called after a load: the corrections the page makes to what it shows
    // (none by default), which the next store writes.
    virtual void CorrectLoaded() {}

    // Makes the form of rows in the page's places (LayOutPage).
    void MakeForm(std::vector<FORM_FIELD_DATA> rows, const AddPlaces& addPlaces = {})
    {
        m_pForm = std::make_unique<CPageForm<R>>(std::move(rows));
        m_pFormBase = m_pForm.get();
        m_pForm->Build(LayOutPage(addPlaces));
    }
    CPageForm<R>& PageForm() const { return *m_pForm; }

private:
    void LoadDocumentIntoForm() override
    {
        m_Shown = ReadDocument();
        m_pForm->Load(m_Shown);
        CorrectLoaded();
        // A row showing other than its field holds (a list without an entry
        // for it, a number its page corrects) is written by every store.
        FormRepair::MarkRowsShowingOtherwise(*m_pForm, m_Shown, FormRepair::AllRows(*m_pForm));
    }
    bool StoreChangedRows() override
    {
        R read = m_Shown;
        if (!ReadControls(read))
            return false;
        if (CopyChangedRows(*m_pForm, &read, &m_Shown, nullptr) > 0) {
            R document = ReadDocument();
            CopyChangedRows(*m_pForm, &read, &m_Shown, &document);
            WriteDocument(document);
        }
        m_Shown = read;
        return true;
    }
    Getter m_Get;
    Setter m_Set;
    R m_Shown{};
    std::unique_ptr<CPageForm<R>> m_pForm;
};
