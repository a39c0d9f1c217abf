#pragma once
// A program folder with the language texts and pictures, a fresh
// configuration of the selected model, and the page under test opened the
// way the page host opens it (a declared page by its catalogue row).
#include "shell/NavFixture.h"

#include "model/MachineData.h"
#include "model/ChannelTable.h"
#include "support/PageByRow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

template <typename Page>
class KeyPagesTest : public NavProgramFolderTest
{
protected:
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        g_nRadioFreqNo = 0;
        NewConfiguration(u"QV005", 1); // signalling region 1
    }
    void TearDown() override
    {
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        g_nRadioFreqNo = m_SavedBand;
        NavProgramFolderTest::TearDown();
    }
    // The region is the sub-type's low nibble.
    void NewConfiguration(std::u16string_view model, int subType)
    {
        m_Page.reset();
        Select(model, subType);
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    // Empties the channel table, then puts the named channels into slots.
    void SetChannels(const std::vector<std::pair<int, std::u16string>>& numbersAndNames)
    {
        for (CHANNEL_DATA& ch : m_Data->m_Channels)
            std::memset(&ch, 0xFF, sizeof ch);
        for (const auto& [n, name] : numbersAndNames) {
            CHANNEL_DATA& ch = m_Data->m_Channels[n - 1];
            ch.mode = 1;
            ch.number = static_cast<std::uint16_t>(n);
            ChannelTable::SetRecordName(ch, name);
        }
    }
    KEY_SETTINGS_DATA& Keys() { return m_Data->m_Keys; }
    Page& Open()
    {
        m_Page = std::make_unique<Page>();
        m_Page->InitialUpdate();
        return *m_Page;
    }
    // A declared page (Page: its base), made by its catalogue row.
    Page& OpenByRow(std::string_view pageClass)
    {
        m_Page = MakePageByRow<Page>(pageClass);
        EXPECT_NE(m_Page, nullptr) << pageClass;
        m_Page->InitialUpdate();
        return *m_Page;
    }
    void Close()
    {
        m_Page->close();
        EXPECT_TRUE(m_Page->HasClosed());
        m_Page.reset();
    }
    QComboBox* Combo(int id) const { return m_Page->template findChild<QComboBox*>(QString::number(id)); }
    QLineEdit* Edit(int id) const { return m_Page->template findChild<QLineEdit*>(QString::number(id)); }
    // Types text into an edit as the user does and leaves it (Return).
    void Type(int id, const QString& text)
    {
        QLineEdit* edit = Edit(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Selects the entry whose item data is data, as the user does.
    void Choose(int id, int data)
    {
        QComboBox* combo = Combo(id);
        ASSERT_NE(combo, nullptr) << id;
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << "no entry " << data << " in " << id;
        combo->setCurrentIndex(index);
    }

    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<Page> m_Page;
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
    int m_SavedBand = g_nRadioFreqNo;
};
