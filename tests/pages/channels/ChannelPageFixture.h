#pragma once
// A configuration of the channel page tests: a fresh CMachineData made the
// current one (g_pMachineData), the radio selection chosen by the test, and
// helpers that place analog and digital channels straight into the table.
// Every global it touches is restored when it goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "model/MachineData.h"
#include "model/ChannelTable.h"
#include "model/ChannelRefs.h"
#include "model/ModelChanges.h"
#include "shell/PageBase.h"
#include "common/LangText.h"
#include "support/LanguageScope.h"
#include "support/ModelSupport.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/RecordBytes.h"

#include <filesystem>

class CGridCellEditors;
class CMSHFlexGrid;

namespace channel_test {

// The radio of a page test: the shared selection with the channel pages'
// defaults (QV465, sub-type 0, 136-174 MHz).
struct RadioChoice
{
    const char16_t* model = u"QV465";
    std::uint8_t subType = 0;
    int region = 4;
    double minMhz = 136.0;
    double maxMhz = 174.0;
};

inline RADIO_SELECTION_DATA Selection(const RadioChoice& r)
{
    return {r.model, r.subType, r.region, 0, r.minMhz, r.maxMhz};
}

class ConfigScope
{
public:
    explicit ConfigScope(const RadioChoice& radio = {})
        : m_data(CMachineData::CreateObject())
    {
        SelectRadio(Selection(radio));
        m_data->SetDefaults();
        g_pMachineData = m_data.get();
    }
    ~ConfigScope()
    {
        g_pMachineData = m_savedData;
        g_nCurAnalogChannel = m_curA;
        g_nCurAnalogChannelSlot = m_curASlot;
        g_nCurDigitalChannel = m_curD;
        g_nCurDigitalChannelSlot = m_curDSlot;
        g_bConfigModified = m_modified;
    }
    ConfigScope(const ConfigScope&) = delete;
    ConfigScope& operator=(const ConfigScope&) = delete;

    CMachineData& md() { return *m_data; }

    // Frees every channel slot.
    void ClearChannels()
    {
        for (CHANNEL_DATA& ch : m_data->m_Channels)
            FillFF(ch);
        for (TRAIN_CHANNEL_DATA& tr : m_data->m_TrainChannels)
            FillFF(tr);
        std::fill(std::begin(m_data->m_ChannelKinds), std::end(m_data->m_ChannelKinds), std::uint8_t{0});
        g_nAnalogChannelCount = 0;
        g_nDigitalChannelCount = 0;
    }

    // Places a channel n of a kind on list row `row` (0: after the last row
    // of its kind), named `name`, with the given frequencies.
    CHANNEL_DATA& Put(ChannelTable::Kind kind, int n, std::u16string_view name, double rx, double tx, int row = 0)
    {
        CHANNEL_DATA& ch = m_data->m_Channels[n - 1];
        const std::optional<ChannelTable::FrequencyPair> none;
        m_data->m_ChannelKinds[n - 1] = static_cast<std::uint8_t>(kind);
        const int count = ChannelTable::CountRecords(*m_data, kind);
        if (kind == ChannelTable::Kind::Analog)
            ChannelTable::InitNewAnalogChannel(*m_data, n, count, false, none);
        else
            ChannelTable::InitNewDigitalChannel(*m_data, n, count, none);
        std::fill(std::begin(ch.name), std::end(ch.name), char16_t{0xFFFF});
        ChannelTable::SetRecordName(ch, name);
        ch.rxFrequency = rx;
        ch.txFrequency = tx;
        if (row > 0)
            ch.numberInKind = static_cast<std::uint16_t>(row);
        ChannelTable::RecountKind(*m_data, kind);
        return ch;
    }
    CHANNEL_DATA& PutAnalog(int n, std::u16string_view name, double rx = 150.0, double tx = 150.0, int row = 0)
    {
        return Put(ChannelTable::Kind::Analog, n, name, rx, tx, row);
    }
    CHANNEL_DATA& PutDigital(int n, std::u16string_view name, double rx = 150.0, double tx = 150.0, int row = 0)
    {
        return Put(ChannelTable::Kind::Digital, n, name, rx, tx, row);
    }

    // Channels 1..count: odd numbers digital, even numbers analog, named
    // "Ch <n>".
    void FillTable(int count)
    {
        ClearChannels();
        for (int n = 1; n <= count; ++n) {
            const std::u16string name = u"Ch " + Digits(n);
            if (n % 2 == 1)
                PutDigital(n, name);
            else
                PutAnalog(n, name);
        }
    }
    // Two digital channels whose names differ only in letter case.
    void PutCaseTwins(int lower, int upper)
    {
        PutDigital(lower, u"twin");
        PutDigital(upper, u"TWIN");
    }
    // Frees every zone, scan list and roam list.
    void ClearLists()
    {
        for (ZONE_DATA& z : m_data->m_Zones)
            FillFF(z);
        for (SCAN_LIST_DATA& s : m_data->m_ScanLists)
            FillFF(s);
        for (ROAM_LIST_DATA& r : m_data->m_RoamLists)
            FillFF(r);
    }
    static std::u16string Digits(int n)
    {
        const std::string d = std::to_string(n);
        return std::u16string(d.begin(), d.end());
    }

private:
    ConfigGlobalsGuard m_guard;
    std::unique_ptr<CMachineData> m_data;
    CMachineData* m_savedData = g_pMachineData;
    int m_curA = g_nCurAnalogChannel;
    int m_curASlot = g_nCurAnalogChannelSlot;
    int m_curD = g_nCurDigitalChannel;
    int m_curDSlot = g_nCurDigitalChannelSlot;
    bool m_modified = g_bConfigModified;
};

// The program folder of a test: the numbered language file, English texts.
using ::LanguageScope;

inline QString Text(int id) { return QString::fromStdU16String(CLangText::GetLangString(id)); }

inline std::u16string NameOf(const CHANNEL_DATA& ch) { return ChannelTable::RecordName(ch); }

// Takes the focus away from an in-place editor, as a click elsewhere does.
inline void Leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// The fixture of a channel list page test: the language folder, scripted
// prompts, a configuration the test makes (config) and the page shown on it
// (ShowPage), with its grid and cell editors at hand.
template <typename Page>
class ListPageTest : public ::testing::Test
{
protected:
    void ShowPage()
    {
        page = std::make_unique<Page>();
        page->resize(1300, 700);
        page->show();
        page->InitialUpdate();
        grid = page->Grid();
        editors = page->CellEditors();
    }
    void TearDown() override
    {
        page.reset();
        config.reset();
    }
    CHANNEL_DATA& Ch(int n) { return config->md().m_Channels[n - 1]; }

    LanguageScope language;
    ScriptedPrompts prompts;
    std::unique_ptr<ConfigScope> config;
    std::unique_ptr<Page> page;
    CMSHFlexGrid* grid = nullptr;
    CGridCellEditors* editors = nullptr;
};

// Records, in order, the table notifications that reach a watcher of the
// given tables while the scope lives (what the pages showing them get).
class TableNotes
{
public:
    explicit TableNotes(TableSet tables)
        : m_watch(CModelChanges::Instance().Subscribe(this, tables, [this](TableSet t) { seen.push_back(t.Bits()); }))
    {
    }
    std::vector<std::uint32_t> seen;
    static std::uint32_t Bits(TableSet t) { return t.Bits(); }

private:
    CModelChanges::Watch m_watch;
};

} // namespace channel_test
