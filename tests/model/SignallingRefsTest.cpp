// Emergency system references without widgets: which channels name system n
// of each table in each signalling set (one table of cases: table x set x
// channel kind x the value the channel holds), the record a delete frees and
// the tables each operation reports.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/Globals.h"
#include "model/ChannelTable.h"
#include "model/MachineData.h"
#include "model/ModelChanges.h"
#include "model/SignallingRefs.h"
#include "support/RecordBytes.h"

namespace {

using ChannelTable::Kind;

class SignallingRefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        md = std::make_unique<CMachineData>();
        md->SetDefaults();
        for (CHANNEL_DATA& ch : md->m_Channels)
            FillFF(ch);
    }
    void TearDown() override { g_nSignalRegion = m_region; }

    // Channel n in use, of the kind, naming emergency value `value`.
    CHANNEL_DATA& Channel(int n, Kind kind, int value)
    {
        CHANNEL_DATA& ch = md->m_Channels[n - 1];
        FillFF(ch);
        ch.number = static_cast<std::uint16_t>(n);
        ch.mode = kind == Kind::Digital ? 0 : 1;
        ch.emergencySystem = static_cast<std::uint8_t>(value);
        return ch;
    }
    template <typename System, std::size_t N>
    static void InUse(System (&table)[N], int n)
    {
        FillFF(table[n - 1]);
        table[n - 1].unusedFlag = 0;
        table[n - 1].number = static_cast<std::uint8_t>(n);
    }

    std::unique_ptr<CMachineData> md;
    int m_region = g_nSignalRegion;
};

TEST_F(SignallingRefsTest, EachTableClearsTheChannelsThatNameItsSystem)
{
    struct Case
    {
        ModelTable table;
        int region;
        Kind kind;     // the channel's kind
        int value;     // the channel's emergency value
        bool cleared;
    };
    constexpr int n = 3;
    const Case cases[] = {
        // 5-tone systems: analog channels in the 5-tone set only.
        {ModelTable::FiveToneEmergency, 2, Kind::Analog, n, true},
        {ModelTable::FiveToneEmergency, 4, Kind::Analog, n, false},
        {ModelTable::FiveToneEmergency, 2, Kind::Digital, n, false},
        // MDC1200 systems: analog channels by n outside the 5-tone set.
        {ModelTable::MdcEmergency, 4, Kind::Analog, n, true},
        {ModelTable::MdcEmergency, 1, Kind::Analog, n, true},
        {ModelTable::MdcEmergency, 2, Kind::Analog, n, false},
        {ModelTable::MdcEmergency, 4, Kind::Analog, 32 + n, false},
        {ModelTable::MdcEmergency, 4, Kind::Digital, n, false},
        // Analog systems: analog channels by 32 + n outside the 5-tone set.
        {ModelTable::AnalogEmergency, 4, Kind::Analog, 32 + n, true},
        {ModelTable::AnalogEmergency, 4, Kind::Analog, n, false},
        {ModelTable::AnalogEmergency, 2, Kind::Analog, 32 + n, false},
        {ModelTable::AnalogEmergency, 4, Kind::Digital, 32 + n, false},
        // Digital systems: digital channels in every set.
        {ModelTable::DigitalEmergency, 4, Kind::Digital, n, true},
        {ModelTable::DigitalEmergency, 2, Kind::Digital, n, true},
        {ModelTable::DigitalEmergency, 4, Kind::Analog, n, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << static_cast<int>(c.table) << " set " << c.region << " value "
                                        << c.value << (c.kind == Kind::Digital ? " digital" : " analog"));
        SetUp();
        g_nSignalRegion = c.region;
        InUse(md->m_FiveToneEmergency, n);
        InUse(md->m_MdcEmergency, n);
        InUse(md->m_AnalogEmergency, n);
        InUse(md->m_DigitalEmergency, n);
        CHANNEL_DATA& named = Channel(5, c.kind, c.value);
        CHANNEL_DATA& other = Channel(6, c.kind, c.value + 1);  // another system: kept
        CHANNEL_DATA free = md->m_Channels[7];
        free.emergencySystem = static_cast<std::uint8_t>(c.value);  // a free slot is no channel
        md->m_Channels[7] = free;

        const TableSet changed = SignallingRefs::DeleteEmergencySystem(*md, c.table, n);
        const ModelTable channels = c.kind == Kind::Digital ? ModelTable::DigitalChannels : ModelTable::AnalogChannels;
        EXPECT_EQ(named.emergencySystem, c.cleared ? 0 : c.value);
        EXPECT_EQ(other.emergencySystem, c.value + 1);
        EXPECT_EQ(md->m_Channels[7].emergencySystem, c.value);
        EXPECT_EQ(changed, (c.cleared ? TableSet{c.table, channels} : TableSet{c.table}));
        // The record is free, the other tables' systems n stay.
        const auto freed = [&](ModelTable t) {
            switch (t) {
            case ModelTable::FiveToneEmergency: return md->m_FiveToneEmergency[n - 1].unusedFlag == 0xFF;
            case ModelTable::MdcEmergency: return md->m_MdcEmergency[n - 1].unusedFlag == 0xFF;
            case ModelTable::AnalogEmergency: return md->m_AnalogEmergency[n - 1].unusedFlag == 0xFF;
            default: return md->m_DigitalEmergency[n - 1].unusedFlag == 0xFF;
            }
        };
        for (ModelTable t : {ModelTable::FiveToneEmergency, ModelTable::MdcEmergency, ModelTable::AnalogEmergency,
                             ModelTable::DigitalEmergency})
            EXPECT_EQ(freed(t), t == c.table) << static_cast<int>(t);

        // A second delete finds the system out of use: nothing changes.
        named.emergencySystem = static_cast<std::uint8_t>(c.value);
        EXPECT_TRUE(SignallingRefs::DeleteEmergencySystem(*md, c.table, n).Empty());
        EXPECT_EQ(named.emergencySystem, c.value);
        // Clearing the references alone answers the channels when one changed.
        EXPECT_EQ(SignallingRefs::ClearEmergencySystemReferences(*md, c.table, n),
                  c.cleared ? TableSet{channels} : TableSet{});
    }
}

TEST_F(SignallingRefsTest, NumbersOutOfRangeChangeNothing)
{
    g_nSignalRegion = 4;
    Channel(1, Kind::Analog, 0);
    Channel(2, Kind::Digital, 0);
    for (ModelTable t : {ModelTable::FiveToneEmergency, ModelTable::MdcEmergency, ModelTable::AnalogEmergency,
                         ModelTable::DigitalEmergency})
        for (int n : {0, 33, -1}) {
            EXPECT_TRUE(SignallingRefs::DeleteEmergencySystem(*md, t, n).Empty());
            EXPECT_TRUE(SignallingRefs::ClearEmergencySystemReferences(*md, t, n).Empty());
        }
    EXPECT_TRUE(SignallingRefs::DeleteMdcContact(*md, -1).Empty());
    EXPECT_TRUE(SignallingRefs::DeleteMdcContact(*md, 512).Empty());
    EXPECT_TRUE(SignallingRefs::DeleteTwoToneContact(*md, 513).Empty());
}

} // namespace
