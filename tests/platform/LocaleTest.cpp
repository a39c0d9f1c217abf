#include "platform/Locale.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>



TEST(PlatformLocale, ReadsTheUsersSeparatorBeforeTheProcessSetsItsLocale)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh generates one as root)";
    ScopedEnv all("LC_ALL", comma);
    // The process itself still runs in the "C" locale, whose separator is ".".
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(PlatformDecimalSeparator(), u',');
}

TEST(PlatformLocale, PlainLocaleGivesPoint)
{
    ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(PlatformDecimalSeparator(), u'.');
}

// The answer follows the environment from one call to the next, back and
// forth, though it is kept between calls.
TEST(PlatformLocale, FollowsTheEnvironmentBetweenCalls)
{
    const char* comma = FindCommaLocaleName();
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh generates one as root)";
    ScopedEnv all("LC_ALL", "C");
    EXPECT_EQ(PlatformDecimalSeparator(), u'.');
    {
        ScopedEnv numeric("LC_ALL", comma);
        EXPECT_EQ(PlatformDecimalSeparator(), u',');
        EXPECT_EQ(PlatformDecimalSeparator(), u',');
    }
    EXPECT_EQ(PlatformDecimalSeparator(), u'.');
    {
        ScopedEnv emptyAll("LC_ALL", "");  // an empty LC_ALL gives way to LC_NUMERIC
        ScopedEnv numeric("LC_NUMERIC", comma);
        EXPECT_EQ(PlatformDecimalSeparator(), u',');
    }
    EXPECT_EQ(PlatformDecimalSeparator(), u'.');
}
