// The 5-tone page rules without widgets: the special tone choice, status
// codes and decode times. (The reference moves that follow a switch are the
// model's: tests/model/SignallingRefsTest.cpp.)
#include "pages/signalling/FiveToneRules.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

namespace Rules = FiveToneRules;

TEST(FiveToneRulesTest, ValueRules)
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
