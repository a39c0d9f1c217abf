// Which entries of the radio's own menu are available in
// trunked operation (m_PdtMenuEnable): one check box per entry byte 1..46,
// laid out as the radio's menu tree in six groups (two columns of them) and
// two free entries. Eleven entries are shown but cannot be changed. Byte 0
// (a time) has no visible editor and is written back as it came; bytes
// 47..63 are never written. The block lives for the program run only; the
// page says so. Declared as data (kPdtBaseMenuFrm, named by its catalogue
// row); the entries are MemoryOnlyRules::kMenuTree.
#include "pages/base/FormPage.h"
#include "common/TextIdsPdt.h"
#include "model/MachineData.h"
#include "model/RecordsTrunking.h"
#include "pages/pdt/PdtMemoryOnlyRules.h"
#include "pages/pdt/PdtPageBase.h"


// byte, check box, text, group, depth
const MemoryOnlyRules::MENU_ENTRY MemoryOnlyRules::kMenuTree[MemoryOnlyRules::kMenuEntries] = {
    {1, 1974, 6152, 0, 0},  {2, 1975, 6153, 0, 1},  {3, 1976, 6154, 0, 1},  {4, 1977, 6155, 1, 0},
    {5, 1978, 6156, 1, 1},  {6, 1979, 6157, 1, 1},  {7, 1980, 6158, 1, 1},  {8, 1285, 6198, 2, 0},
    {9, 1981, 6159, 2, 1},  {10, 1982, 6160, 2, 2}, {11, 1983, 6161, 2, 2}, {12, 1984, 6162, 2, 2},
    {13, 1985, 6163, 2, 2}, {14, 1986, 6164, 2, 1}, {15, 1987, 6165, 2, 1}, {16, 1988, 6166, 2, 1},
    {17, 1989, 6167, 6, 0}, {18, 1990, 6168, 6, 0}, {19, 1991, 6169, 3, 0}, {20, 1992, 6170, 3, 1},
    {21, 1354, 6171, 3, 2}, {22, 1993, 6172, 3, 2}, {23, 1366, 6173, 3, 2}, {24, 1994, 6174, 3, 2},
    {25, 1995, 6175, 3, 2}, {26, 1996, 6176, 3, 2}, {27, 1997, 6177, 3, 2}, {28, 1358, 6178, 3, 2},
    {29, 1999, 6179, 3, 2}, {30, 2000, 6180, 3, 2}, {31, 2001, 6181, 3, 2}, {32, 2002, 6182, 3, 2},
    {33, 2003, 6183, 3, 2}, {34, 2004, 6184, 3, 1}, {35, 2005, 6185, 4, 0}, {36, 1078, 6186, 4, 1},
    {37, 2006, 6187, 4, 2}, {38, 2007, 6188, 4, 2}, {39, 2008, 6189, 5, 0}, {40, 2009, 6190, 5, 1},
    {41, 2010, 6191, 5, 1}, {42, 2011, 6192, 5, 1}, {43, 2012, 6193, 5, 2}, {44, 2013, 6194, 5, 2},
    {45, 2014, 6195, 5, 1}, {46, 2015, 6196, 5, 1},
};

namespace {

// The page's control ids (its controls' object names).
constexpr int kIdTime = 1973;
constexpr int kIdHelp = 1040;

using R = PDT_MENU_ENABLE_DATA;
using MemoryOnlyRules::kMenuTree;
using MemoryOnlyRules::MENU_ENTRY;

constexpr int kGroupIds[6] = {1966, 1967, 1968, 1969, 1970, 1971};
constexpr int kGroupTexts[6] = {6152, 6155, 6198, 6169, 6185, 6189};

FormPageRows<R> Rows()
{
    FormPageRows<R> rows;
    // Byte 0 stays out of sight: shown into its hidden box, never changed.
    rows.push_back(FormRow(FormKind::Number, kIdTime, TextId::PdtMenuTime, FormMember(&R::time_seconds))
                       .Range({0, 255, 1})
                       .Label(1972)
                       .ReadOnly()
                       .In(6));
    int rowOf[7] = {};
    for (const MENU_ENTRY& e : kMenuTree)
        rows.push_back(FormRow(FormKind::Check, e.id, e.textId,
                               FormElement(&R::entries, static_cast<std::size_t>(e.byte - 1)))
                           .In(e.group)
                           .At(rowOf[e.group]++, e.depth));
    return rows;
}

// Groups two by two in three columns, the free entries last, under the
// third column's groups.
std::vector<FORM_PAGE_FRAME> Frames()
{
    std::vector<FORM_PAGE_FRAME> frames;
    for (int g = 0; g < 6; ++g)
        frames.push_back({.id = kGroupIds[g], .textId = kGroupTexts[g], .column = g / 2});
    frames.push_back({.plain = true, .column = 2, .stretchAfter = true});
    return frames;
}

} // namespace

extern const FORM_PAGE kPdtBaseMenuFrm = FormPageOver<&CMachineData::m_PdtMenuEnable, Rows>({
    .captionTextId = TextId::PdtMenuEntry6197,
    .frames = &Frames,
    .frameColumns = true,
    .buttons = {.okId = CPdtPageBase::kIdClose, .helpId = kIdHelp, .helpFirst = true, .memoryOnlyNotice = true},
    .noStretch = true,
    .afterBuild = [](CFormPage& page) {
        CPageFormBase* form = page.Form();
        form->SetRowVisible(kIdTime, false);
        form->SetRowEnabled(kIdTime, false);
        for (const MENU_ENTRY& e : kMenuTree)
            if (MemoryOnlyRules::IsFixedMenuByte(e.byte))
                form->SetRowEnabled(e.id, false);
    },
});
