// The IPv4 address box driven through its fields with typed keys.
#include "common/controls/IpAddressCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(IpAddressCtrlTest, AddressInHostOrderBothWays)
{
    struct Case
    {
        std::uint32_t address;
        const char* text;
    };
    const Case cases[] = {
        {0xC0A80164u, "192.168.1.100"},
        {0u, "0.0.0.0"},
        {0xFFFFFFFFu, "255.255.255.255"},
        {0x0A000001u, "10.0.0.1"},
    };
    for (const Case& c : cases) {
        CIpAddressCtrl ip;
        ip.SetAddress(c.address);
        EXPECT_EQ(ip.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(ip.Field(0)->text(), QString::number(c.address >> 24)) << c.text;
        EXPECT_EQ(ip.Field(3)->text(), QString::number(c.address & 0xFF)) << c.text;
        CIpAddressCtrl back;
        ASSERT_TRUE(back.SetText(QString::fromLatin1(c.text)));
        EXPECT_EQ(back.GetAddress(), c.address) << c.text;
    }
    // Text that is no dotted address changes nothing.
    CIpAddressCtrl ip;
    ip.SetAddress(0x01020304u);
    for (const char* bad : {"1.2.3", "1.2.3.256", "a.b.c.d", "1.2.3.4.5", "", "1..3.4"})
        EXPECT_FALSE(ip.SetText(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(ip.GetAddress(), 0x01020304u);
    // Blank reads as 0.
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
    EXPECT_EQ(ip.GetAddress(), 0u);
    EXPECT_EQ(ip.Text(), QString());
}

TEST(IpAddressCtrlTest, TypingMovesThroughTheFieldsAndCapsAt255)
{
    CIpAddressCtrl ip;
    ip.show();
    ip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ip));
    QSignalSpy changed(&ip, &CIpAddressCtrl::addressChanged);
    ip.Field(0)->setFocus();
    // Keys go to the field that has the focus, as typing does.
    auto type = [](const char* keys) {
        for (const char* k = keys; *k != 0; ++k)
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(*k)));
    };
    // "." moves on; three digits move on by themselves; 300 becomes 255.
    type("10.3007.x1");
    EXPECT_EQ(ip.Field(0)->text(), "10");
    EXPECT_EQ(ip.Field(1)->text(), "255");
    EXPECT_EQ(ip.Field(2)->text(), "7");
    EXPECT_EQ(ip.Field(3)->text(), "1");  // the letter was refused
    EXPECT_EQ(ip.GetAddress(), 0x0AFF0701u);
    EXPECT_GE(changed.count(), 5);
    // Backspace in an empty field goes back to the previous one.
    ip.Field(3)->clear();
    ip.Field(3)->setFocus();
    QTest::keyClick(ip.Field(3), Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), ip.Field(2));
    // Setting by program sends nothing.
    const int before = changed.count();
    ip.SetAddress(0x01020304u);
    ip.ClearAddress();
    EXPECT_EQ(changed.count(), before);
}

TEST(IpAddressCtrlTest, PasteFillsAllFour)
{
    CIpAddressCtrl ip;
    ip.show();
    ip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ip));
    QSignalSpy changed(&ip, &CIpAddressCtrl::addressChanged);
    QApplication::clipboard()->setText(QStringLiteral("172.16.5.9"));
    ip.Field(1)->setFocus();
    QTest::keySequence(ip.Field(1), QKeySequence::Paste);
    EXPECT_EQ(ip.Text(), "172.16.5.9");
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
