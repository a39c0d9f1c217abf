// The 5-tone reference moves without widgets: system, sequence, telegram and
// acknowledge switches over small configurations.
#include "pages/channels/ChannelPageFixture.h"

#include "pages/signalling/FiveToneRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace channel_test;

namespace {

namespace Rules = FiveToneRules;

class FiveToneRulesTest : public ::testing::Test
{
protected:
    ConfigScope config;
    CMachineData& md() { return *g_pMachineData; }

    void Systems(std::vector<int> inUse)
    {
        for (int i = 0; i < Rules::kSystems; ++i)
            std::memset(&md().m_FiveToneSystems[i], 0xFF, sizeof(FIVE_TONE_SYSTEM_DATA));
        for (int n : inUse)
            Rules::StartSystem(md().m_FiveToneSystems[n - 1], n - 1);
    }
    void Sequences(std::vector<int> inUse)
    {
        for (auto& s : md().m_FiveToneEncodeSeqs)
            std::memset(&s, 0xFF, sizeof s);
        for (int n : inUse)
            Rules::StartSequence(md().m_FiveToneEncodeSeqs[n - 1], md());
    }
    void Telegrams(std::vector<int> inUse)
    {
        for (auto& t : md().m_FiveToneTelegrams)
            std::memset(&t, 0xFF, sizeof t);
        for (int n : inUse)
            Rules::StartTelegram(md().m_FiveToneTelegrams[n - 1], md());
    }
};

// Switching a system off (or on) moves the decode definitions and the kind-0
// sequences naming it to the lowest system in use.
TEST_F(FiveToneRulesTest, SystemSwitchMovesDefinitionsAndKindZeroSequences)
{
    struct Case
    {
        std::vector<int> inUseAfter;  // system numbers in use after the switch
        int switched;                 // system index switched
        int expected;                 // index the references end on
    };
    const Case cases[] = {
        {{1}, 2, 0},       // 1 and 3 in use, 3 switched off
        {{5}, 0, 4},       // 1 and 5 in use, 1 switched off
        {{2, 4}, 3, 1},    // 4 switched on while 2 is in use: the lowest in use
        {{4}, 3, 3},       // switched on as the only one: stays itself
    };
    for (const Case& c : cases) {
        Systems(c.inUseAfter);
        Sequences({1, 2, 3});
        md().m_FiveToneEncodeSeqs[0].system = static_cast<std::uint8_t>(c.switched);
        md().m_FiveToneEncodeSeqs[1].system = static_cast<std::uint8_t>(c.switched);
        md().m_FiveToneEncodeSeqs[1].kind = 1;  // a dial-text sequence keeps its system
        md().m_FiveToneEncodeSeqs[2].system = 6;
        md().m_FiveToneDecode[0].system = static_cast<std::uint8_t>(c.switched);
        md().m_FiveToneDecode[1].system = 6;
        Rules::ReassignSystemReferences(md(), c.switched);
        EXPECT_EQ(md().m_FiveToneEncodeSeqs[0].system, c.expected) << c.switched;
        EXPECT_EQ(md().m_FiveToneEncodeSeqs[1].system, c.switched) << c.switched;
        EXPECT_EQ(md().m_FiveToneEncodeSeqs[2].system, 6) << c.switched;
        EXPECT_EQ(md().m_FiveToneDecode[0].system, c.expected) << c.switched;
        EXPECT_EQ(md().m_FiveToneDecode[1].system, 6) << c.switched;
    }
    // With no system in use nothing moves.
    Systems({});
    md().m_FiveToneDecode[0].system = 3;
    EXPECT_FALSE(Rules::ReassignSystemReferences(md(), 3));
    EXPECT_EQ(md().m_FiveToneDecode[0].system, 3);
}

// A sequence switch: sequence1 naming it moves to the lowest sequence in
// use, sequence2 and sequence3 naming it become 0, other places stay.
TEST_F(FiveToneRulesTest, SequenceSwitchChangesOnlyThePlacesNamingIt)
{
    struct Case
    {
        int before[3];
        int after[3];
    };
    const Case cases[] = {
        {{7, 5, 0}, {7, 0, 0}},  // the first sequence is still in use and stays
        {{5, 0, 0}, {1, 0, 0}},
        {{5, 5, 5}, {1, 0, 0}},
        {{7, 3, 5}, {7, 3, 0}},
        {{7, 3, 0}, {7, 3, 0}},
    };
    for (const Case& c : cases) {
        Sequences({1, 7});  // 5 was just switched off
        Telegrams({1, 2});
        FIVE_TONE_TELEGRAM_DATA& t = md().m_FiveToneTelegrams[1];
        t.sequence1 = static_cast<std::uint8_t>(c.before[0]);
        t.sequence2 = static_cast<std::uint8_t>(c.before[1]);
        t.sequence3 = static_cast<std::uint8_t>(c.before[2]);
        Rules::ReassignSequenceReferences(md(), 5);
        EXPECT_EQ(t.sequence1, c.after[0]) << c.before[0] << c.before[1] << c.before[2];
        EXPECT_EQ(t.sequence2, c.after[1]) << c.before[0] << c.before[1] << c.before[2];
        EXPECT_EQ(t.sequence3, c.after[2]) << c.before[0] << c.before[1] << c.before[2];
        // A telegram not in use never matches.
        EXPECT_EQ(md().m_FiveToneTelegrams[3].sequence1, 0xFF);
    }
}

// The telegram reference pass over every table that names telegrams.
TEST_F(FiveToneRulesTest, TelegramSwitchOffMovesEveryReference)
{
    struct Case
    {
        std::vector<int> inUse;
        int off;
        int moved;  // where moving references end
    };
    const Case cases[] = {
        {{1, 2, 5}, 2, 1},
        {{1, 2}, 1, 2},
        {{3, 9}, 9, 3},
    };
    for (const Case& c : cases) {
        Telegrams(c.inUse);
        const auto n = static_cast<std::uint8_t>(c.off);
        PERSONALITY_DATA& p = md().m_Personalities[7];
        p.pttTelegram = n;
        p.pttSecondTelegram = n;
        std::memset(p.keyTelegram, 0, sizeof p.keyTelegram);
        p.keyTelegram[0] = n;
        p.keyTelegram[5] = n;
        p.extraTelegram1 = n;
        p.extraTelegram2 = n;
        PERSONALITY_DATA& other = md().m_Personalities[8];
        other.pttTelegram = 77;
        other.pttSecondTelegram = 78;
        md().m_FiveToneEmergency[31].telegram = n;
        md().m_FiveToneEmergency[30].telegram = 77;
        md().m_FiveToneContacts[511].telegram = n;
        md().m_FiveToneAutoAck[15].telegram = n;
        KEY_SETTINGS_DATA& keys = md().m_Keys;
        keys.call_type[2] = Rules::kTelegramKeyType;
        keys.call_target[2] = n;
        keys.shortcut_type[8] = Rules::kTelegramKeyType;
        keys.shortcut_target[8] = n;
        keys.shortcut_type[0] = 4;  // a 2-tone call key on the same number stays
        keys.shortcut_target[0] = n;

        ASSERT_TRUE(Rules::SwitchTelegramOff(md(), c.off)) << c.off;
        const FIVE_TONE_TELEGRAM_DATA& t = md().m_FiveToneTelegrams[c.off - 1];
        EXPECT_EQ(t.unusedFlag, 0xFF);
        EXPECT_EQ(t.sequence1, 0xFF);
        EXPECT_EQ(p.pttTelegram, c.moved) << c.off;
        EXPECT_EQ(p.pttSecondTelegram, 0) << c.off;
        EXPECT_EQ(p.keyTelegram[0], c.moved) << c.off;
        EXPECT_EQ(p.keyTelegram[5], c.moved) << c.off;
        EXPECT_EQ(p.keyTelegram[1], 0) << c.off;
        EXPECT_EQ(p.extraTelegram1, 0) << c.off;
        EXPECT_EQ(p.extraTelegram2, 0) << c.off;
        EXPECT_EQ(other.pttTelegram, 77);
        EXPECT_EQ(other.pttSecondTelegram, 78);
        EXPECT_EQ(md().m_FiveToneEmergency[31].telegram, c.moved) << c.off;
        EXPECT_EQ(md().m_FiveToneEmergency[30].telegram, 77);
        EXPECT_EQ(md().m_FiveToneContacts[511].telegram, c.moved) << c.off;
        EXPECT_EQ(md().m_FiveToneAutoAck[15].telegram, c.moved) << c.off;
        EXPECT_EQ(keys.call_target[2], c.moved) << c.off;
        EXPECT_EQ(keys.shortcut_target[8], c.moved) << c.off;
        EXPECT_EQ(keys.shortcut_type[0], 4);
        EXPECT_EQ(keys.shortcut_target[0], c.off);
    }
}

TEST_F(FiveToneRulesTest, LastTelegramCannotBeSwitchedOffAndKeysWithoutReplacementAreCleared)
{
    Telegrams({4});
    EXPECT_FALSE(Rules::SwitchTelegramOff(md(), 4));
    EXPECT_EQ(md().m_FiveToneTelegrams[3].unusedFlag, 0);
    EXPECT_FALSE(Rules::SwitchTelegramOff(md(), 5));   // not in use
    EXPECT_FALSE(Rules::SwitchTelegramOff(md(), 0));
    EXPECT_FALSE(Rules::SwitchTelegramOff(md(), 129));

    // Switching on runs the pass for the new number: a key still naming it
    // moves to the lowest telegram other than it; with none, it is cleared.
    KEY_SETTINGS_DATA& keys = md().m_Keys;
    keys.call_type[0] = Rules::kTelegramKeyType;
    keys.call_target[0] = 4;
    const Rules::TELEGRAM_PASS pass = Rules::ReassignTelegramReferences(md(), 4);
    EXPECT_TRUE(pass.keys.callKeys);
    EXPECT_EQ(keys.call_type[0], 0);
    EXPECT_EQ(keys.call_target[0], 0xFFFF);
}

TEST_F(FiveToneRulesTest, AcknowledgeSwitchClearsDefinitionReferences)
{
    md().m_FiveToneDecode[0].autoAck1 = 3;
    md().m_FiveToneDecode[1].autoAck2 = 3;
    md().m_FiveToneDecode[2].autoAck1 = 4;
    md().m_FiveToneDecode[2].autoAck2 = 3;
    EXPECT_TRUE(Rules::ClearAutoAckReferences(md(), 3));
    EXPECT_EQ(md().m_FiveToneDecode[0].autoAck1, 0);
    EXPECT_EQ(md().m_FiveToneDecode[1].autoAck2, 0);
    EXPECT_EQ(md().m_FiveToneDecode[2].autoAck1, 4);
    EXPECT_EQ(md().m_FiveToneDecode[2].autoAck2, 0);
    EXPECT_FALSE(Rules::ClearAutoAckReferences(md(), 3));
}

TEST_F(FiveToneRulesTest, ValueRules)
{
    EXPECT_EQ(Rules::ChooseSpecialTone(10, 14, 10), 14);
    EXPECT_EQ(Rules::ChooseSpecialTone(9, 14, 10), 9);
    EXPECT_EQ(Rules::StatusCodeText(QStringLiteral("1f")), "1F");
    EXPECT_EQ(Rules::StatusCodeText(QStringLiteral("a-b9c")), "AB9");

    // The decode time from its text: the none text, list values, numbers
    // between them and texts that are no number.
    const QString none = QStringLiteral("None");
    const struct
    {
        const char* text;
        int stored;
    } times[] = {
        {"None", 0}, {"10", 1}, {"250", 25}, {"2550", 255}, {"255", 26}, {"1", 1},
        {"0", 1},    {"", 1},   {"x", 1},    {"9999", 255}, {"-40", 1}, {" 120", 12},
    };
    for (const auto& c : times)
        EXPECT_EQ(Rules::SnapTimeChoice(QString::fromLatin1(c.text), none), c.stored) << c.text;
}

} // namespace
