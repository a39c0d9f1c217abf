#pragma once
// The configuration of the message and key page tests: the contact tests'
// configuration (keys and channels cleared) with helpers for quick texts,
// status messages and keys.
#include "pages/contacts/ContactFixture.h"

#include "common/controls/MSHFlexGrid.h"
#include "common/controls/SubEdit.h"
#include "pages/base/GridCellEditors.h"

#include <QComboBox>
#include <QPushButton>

namespace message_test {

using namespace contact_test;

inline void SetText(char16_t* text, std::size_t size, std::u16string_view value)
{
    std::fill(text, text + size, char16_t{0});
    std::copy(value.begin(), value.end(), text);
}

class MessageConfig : public ContactConfig
{
public:
    explicit MessageConfig(const RadioChoice& radio = {})
        : ContactConfig(radio)
    {
    }
    // Status messages: every entry freed, then {entry, number} at rows 1..n.
    void StatusEntries(std::initializer_list<std::pair<int, int>> entries)
    {
        CMachineData& m = md();
        for (auto& t : m.m_DmrStatusMessages)
            std::fill(std::begin(t.text), std::end(t.text), char16_t{0});
        std::fill(std::begin(m.m_DmrStatusCodes), std::end(m.m_DmrStatusCodes), std::uint16_t{0xFFFF});
        std::fill(std::begin(m.m_DmrStatusNumbers), std::end(m.m_DmrStatusNumbers), std::uint16_t{0xFFFF});
        std::fill(std::begin(m.m_DmrStatusIndex), std::end(m.m_DmrStatusIndex), std::uint16_t{0xFFFF});
        int row = 0;
        for (auto [k, n] : entries) {
            std::u16string text = u"S";
            for (char c : std::to_string(k))
                text.push_back(static_cast<char16_t>(c));
            SetText(m.m_DmrStatusMessages[k - 1].text, 36, text);
            m.m_DmrStatusCodes[k - 1] = static_cast<std::uint16_t>(n);
            m.m_DmrStatusNumbers[k - 1] = static_cast<std::uint16_t>(k);
            m.m_DmrStatusIndex[k - 1] = static_cast<std::uint16_t>(++row);
        }
    }
};

// A page of a class shown on the current configuration, its grid and editors.
template <typename Page>
struct ShownPage
{
    ShownPage()
    {
        g_bConfigModified = false;
        page = std::make_unique<Page>();
        page->resize(1000, 700);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void Click(int row, int col) { emit grid->Click(row, col); }
    // Opens the text editor on a cell and types text into it; false when no
    // text editor opened.
    bool Type(int row, int col, const QString& text)
    {
        Click(row, col);
        if (editors->OpenEditor() != CGridCellEditors::Editor::Text)
            return false;
        editors->TextEditor()->setText(text);
        return true;
    }
    void TypeAndLeave(int row, int col, const QString& text)
    {
        ASSERT_TRUE(Type(row, col, text));
        Leave(editors->TextEditor());
    }
    void Press(int id)
    {
        auto* b = page->template findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
    }
    bool Enabled(int id)
    {
        auto* w = page->template findChild<QWidget*>(QString::number(id));
        return w != nullptr && w->isEnabled();
    }
    // Closes the page as its window does (store, compare with the snapshot).
    void Close()
    {
        page->PageClosing();
        page.reset();
    }
    std::unique_ptr<Page> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

} // namespace message_test
