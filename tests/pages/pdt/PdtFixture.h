#pragma once
// A trunking configuration for the PDT page tests: a fresh CMachineData of a
// PDT model (sub-type 18 unless the test names another) made the current
// one, the language texts, scripted prompts, and helpers that place PDT
// contacts, group lists and monitor groups straight into the tables. Every
// global it touches is restored when it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "pages/AllPages.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/LangText.h"
#include "model/DigitalListsCodec.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "shell/OpenPages.h"
#include "shell/PageBase.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TableLog.h"
#include "support/RecordBytes.h"

namespace pdt_test {

class PdtConfig
{
public:
    explicit PdtConfig(std::uint8_t subType = 18, const char16_t* model = u"QV005")
        : m_data(CMachineData::CreateObject())
    {
        RADIO_SELECTION_DATA r;
        r.model = model;
        r.subType = subType;
        r.minMhz = 400;
        r.maxMhz = 470;
        SelectRadio(r);
        m_data->SetDefaults();
        g_pMachineData = m_data.get();
        g_bConfigModified = false;
    }
    ~PdtConfig()
    {
        g_pMachineData = m_savedData;
        g_bConfigModified = m_modified;
    }
    PdtConfig(const PdtConfig&) = delete;
    PdtConfig& operator=(const PdtConfig&) = delete;

    CMachineData& md() { return *m_data; }

private:
    ConfigGlobalsGuard m_guard;
    CMachineData* m_savedData = g_pMachineData;
    bool m_modified = g_bConfigModified;
    std::unique_ptr<CMachineData> m_data;
};

inline QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N])
{
    std::u16string s;
    for (char16_t c : field) {
        if (c == 0 || c == 0xFFFF)
            break;
        s.push_back(c);
    }
    return s;
}

// Contact in slot n shown on row `row`.
inline void PutContact(CMachineData& md, int n, int row, std::uint32_t number, int callType, int kind = 0,
                       std::u16string_view name = {})
{
    PDT_CONTACT_DATA& c = md.m_PdtContacts[n - 1];
    std::memset(&c, 0xFF, sizeof c);
    const std::string digits = std::to_string(number);
    const std::u16string text = name.empty() ? std::u16string(digits.begin(), digits.end()) : std::u16string(name);
    digital_lists::SetTextField(c.name, text);
    c.number = number;
    c.call_type = static_cast<std::uint8_t>(callType);
    c.number_form = static_cast<std::uint8_t>(kind);
    c.slot_number = static_cast<std::uint16_t>(n);
    c.option_a = 0;
    c.option_b = 0;
    c.option_c = 0;
    c.option_d = 0xFF;
    c.key_number = 0;
    c.digits[0] = 0;
    md.m_PdtContactRows[n - 1] = static_cast<std::uint16_t>(row);
}

inline void ClearContacts(CMachineData& md)
{
    std::memset(md.m_PdtContacts, 0xFF, sizeof md.m_PdtContacts);
    std::memset(md.m_PdtContactRows, 0xFF, sizeof md.m_PdtContactRows);
}

inline void PutGroupList(PDT_GROUP_LIST_DATA& list, int number, std::u16string_view name,
                         std::vector<std::uint16_t> members)
{
    std::memset(&list, 0xFF, sizeof list);
    list.in_use = 0;
    digital_lists::SetTextField(list.name, name);
    for (std::size_t i = 0; i < members.size(); ++i)
        list.members[i] = members[i];
    list.member_count = static_cast<std::uint16_t>(members.size());
    list.list_number = static_cast<std::uint16_t>(number);
}

// Takes the focus away from an in-place editor, as a click elsewhere does.
inline void Leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// Clicks cell (row, col) of a grid with the mouse, as the user does, after
// scrolling it into view.
inline void ClickCell(CMSHFlexGrid* grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QApplication::processEvents();
}

// Moves a grid's scroll bar (the vertical one when the grid has rows to
// scroll, else the horizontal one); false when it has neither.
inline bool ScrollGrid(CMSHFlexGrid* grid)
{
    for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()}) {
        if (bar->maximum() > bar->minimum()) {
            bar->setValue(bar->value() == bar->minimum() ? bar->minimum() + 1 : bar->minimum());
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Pages of the given classes stand open while the scope lives (the page
// finder of shell/OpenPages.h answers them with one stand-in page, or with
// `page` when one is given).
class OpenPagesScope
{
public:
    explicit OpenPagesScope(std::vector<std::string> classes, CPageBase* page = nullptr)
        : m_classes(std::move(classes)), m_pShown(page != nullptr ? page : &m_page)
    {
        RegisterAllPages();  // OpenPages follows the commands of the registered rows
        m_previous = OpenPages::SetPageFinder([this](std::string_view cls) -> CPageBase* {
            return std::find(m_classes.begin(), m_classes.end(), cls) != m_classes.end() ? m_pShown : nullptr;
        });
    }
    ~OpenPagesScope() { OpenPages::SetPageFinder(m_previous); }
    // The stand-in that every open class resolves to (closed by CloseIfOpen).
    CPageBase& Page() { return *m_pShown; }

private:
    std::vector<std::string> m_classes;
    CPageBase m_page;
    CPageBase* m_pShown;
    OpenPages::PageFinder m_previous;
};

} // namespace pdt_test
