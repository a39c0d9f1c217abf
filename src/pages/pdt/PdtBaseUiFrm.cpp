// The twenty indication switches of the trunking radio
// (m_PdtUiIndication), check box 1928 + n on byte n, in three groups side by
// side. Box 1928 locks 1929..1939 while it is on; 1940 switches 1941..1945
// together, and clearing the last of them clears 1940; 1947 only while 1946
// is on. The block lives for the program run only; the page says so in one
// line. Declared as data (kPdtBaseUiFrm, named by its catalogue row).
#include "pages/base/FormPage.h"
#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"
#include "pages/pdt/PdtPageBase.h"

#include <QCheckBox>

#include <array>

namespace Rules = MemoryOnlyRules;

namespace {

// The page's control ids (its controls' object names): box kIdFirstCheck + n
// on byte n.
constexpr int kIdFirstCheck = 1928;
constexpr int kIdHelp = 19128;

using R = PDT_UI_INDICATION_DATA;

// Entry n's group: display 0..11, tones 12..17, lights 18..19.
int PlaceOf(int n) { return n < 12 ? 0 : (n < 18 ? 1 : 2); }

FormPageRows<R> Rows()
{
    FormPageRows<R> rows;
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        // Texts 6001..6012, 6014..6019, 6021..6022.
        const int text = TextId::PdtUiDisplay1 + n + (n >= 12 ? 1 : 0) + (n >= 18 ? 1 : 0);
        rows.push_back(FormRow(FormKind::Check, kIdFirstCheck + n, text,
                               FormElement(&R::flags, static_cast<std::size_t>(n)))
                           .In(PlaceOf(n)));
    }
    return rows;
}

// Switch n's box.
QCheckBox* Box(const CFormPage& page, int n)
{
    return qobject_cast<QCheckBox*>(page.Form()->Control(kIdFirstCheck + n));
}

Rules::INDICATION_STATE ShownSwitches(const CFormPage& page)
{
    Rules::INDICATION_STATE s;
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        const QCheckBox* box = Box(page, n);
        s.checked[static_cast<std::size_t>(n)] = box->isChecked();
        s.enabled[static_cast<std::size_t>(n)] = box->isEnabled();
    }
    return s;
}

void ShowSwitches(const CFormPage& page, const Rules::INDICATION_STATE& s)
{
    for (int n = 0; n < Rules::kIndicationCount; ++n) {
        QCheckBox* box = Box(page, n);
        box->setChecked(s.checked[static_cast<std::size_t>(n)]);
        box->setEnabled(s.enabled[static_cast<std::size_t>(n)]);
    }
}

} // namespace

extern const FORM_PAGE kPdtBaseUiFrm = FormPageOver<&CMachineData::m_PdtUiIndication, Rows>({
    .captionTextId = TextId::PdtUiCaption,
    .frames = [] {
        const int ids[3] = {1893, 1906, 1913};
        const int texts[3] = {TextId::PdtUiGroupDisplay, TextId::PdtUiGroupTone, TextId::PdtUiGroupLight};
        std::vector<FORM_PAGE_FRAME> frames;
        for (int g = 0; g < 3; ++g)
            frames.push_back({.id = ids[g], .textId = texts[g], .column = g, .stretchAfter = true});
        return frames;
    },
    .frameColumns = true,
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp, .helpFirst = true, .memoryOnlyNotice = true},
    // The loaded switches as the groups allow them.
    .setUp = [](CFormPage& page) {
        std::array<bool, Rules::kIndicationCount> stored{};
        for (int n = 0; n < Rules::kIndicationCount; ++n)
            stored[static_cast<std::size_t>(n)] = Box(page, n)->isChecked();
        ShowSwitches(page, Rules::LoadedIndications(stored));
    },
    .onChange =
        [](CFormPage& page, int id) {
            ShowSwitches(page, Rules::ClickIndication(ShownSwitches(page), id - kIdFirstCheck));
        },
});
