// The firmware loader's rules: the file scheme, the scan's choice, the
// flasher, the server address and the MAC paste.
#include "loader/LoaderRules.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using namespace loader_rules;

// Decodes as UTF-8, so the bytes \xc3\xa4 in the file name test below become one non-ASCII
// character and not two.
QString Q(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(LoaderRules, FirmwareNamesTypesExtensionsAndVersions)
{
    const struct
    {
        const char* name;
        int type;
        // Depends on the type as well as the ending: type 5 passes with "001" but not with "00x",
        // and type 2 is refused with "03".
        bool extensionValid;
        // The parts of the number are joined so that a later release compares higher: R1.00.002
        // gives 1002 and R1.00.010 gives 1010. -1 means that no version could be read.
        int version;
    } cases[] = {
        {"ubl_R012.bin", 0, true, 12},
        {"UBL_r012.bin", 0, true, 12},  // beginnings compare without case
        {"u-boot_R003.bin", 1, true, 3},
        {"Linux_uImage_R1_2_03", 2, true, 1203},
        {"Linux_uImage_R0_5_03", 2, true, 500},
        {"Linux_uImage_R1.2.03", 2, false, 1203},  // extension "03": refused by the scan
        {"fpga_R1.00.002.rbf", 3, true, 1002},
        {"fpga_R1.00.010.rbf", 3, true, 1010},
        {"jffs2_R1.00.001.img", 4, true, 1001},
        {"arm_app_R1.00.001", 5, true, 1001},
        {"arm_app_R1.00.050", 5, true, 1050},
        {"arm_app_R1.00.00x", 5, false, -1},
        {"dsp_R1.00.001.out", 6, true, 1001},
        {"chcu_config_R001.ini", 7, true, 1},
        {"tools.tar.gz", 8, true, -1},
        {"ubl_R12.bin", 0, true, -1},  // the length does not fit
        {"readme.txt", -1, false, -1},
    };
    for (const auto& c : cases) {
        const QString name = Q(c.name);
        // The next two checks take the type from the table and not from this result, so a wrong
        // type shows up as one failure and does not spread to them.
        EXPECT_EQ(FirmwareType(name), c.type) << c.name;
        EXPECT_EQ(IsFirmwareExtensionValid(c.type, name), c.extensionValid) << c.name;
        EXPECT_EQ(ParseFirmwareVersion(c.type, name), c.version) << c.name;
    }
    // A leading dot alone starts no extension; with several dots, the text after the last one
    // counts.
    EXPECT_EQ(FirmwareExtension(Q(".profile")), QString());
    EXPECT_EQ(FirmwareExtension(Q("a.b.c")), Q("c"));
}

TEST(LoaderRules, TheScanTakesTheHighestVersionOfEachType)
{
    // The same two names are given in both orders. A scan that kept the first or the last name it
    // met would pass one order and fail the other.
    const auto forward = ChooseFirmwareFiles({Q("fpga_R1.00.002.rbf"), Q("fpga_R1.00.010.rbf")});
    EXPECT_EQ(forward[3], Q("fpga_R1.00.010.rbf"));
    const auto backward = ChooseFirmwareFiles({Q("fpga_R1.00.010.rbf"), Q("fpga_R1.00.002.rbf")});
    EXPECT_EQ(backward[3], Q("fpga_R1.00.010.rbf"));

    // The result is indexed by type number. Both kernel names read as version 1203, but the dotted
    // one has the refused extension "03", so the underscored one fills row 2.
    const auto rows = ChooseFirmwareFiles({Q("Linux_uImage_R1.2.03"), Q("Linux_uImage_R1_2_03"), Q("ubl_R012.bin"),
                                           Q("arm_app_R1.00.001"), Q("notes.txt"), Q("tools.tar.gz"),
                                           Q("dsp_R1.00.001.out"), Q("dsp_R1.00;rm.out")});
    EXPECT_EQ(rows[0], Q("ubl_R012.bin"));
    EXPECT_EQ(rows[1], QString());
    EXPECT_EQ(rows[2], Q("Linux_uImage_R1_2_03"));
    EXPECT_EQ(rows[5], Q("arm_app_R1.00.001"));
    EXPECT_EQ(rows[6], Q("dsp_R1.00.001.out"));
    // This name has no readable version (-1), yet it fills its row: a missing version does not by
    // itself keep a file out.
    EXPECT_EQ(rows[8], Q("tools.tar.gz"));

    // A name with a character a console command would read otherwise leaves
    // its row empty.
    EXPECT_EQ(ChooseFirmwareFiles({Q("jffs2_R1.00.001 x.img")})[4], QString());
    EXPECT_EQ(ChooseFirmwareFiles({Q("fpga_R1.00.002\".rbf")})[3], QString());
}

TEST(LoaderRules, FileNamesAndBrowsedFiles)
{
    for (const char* ok : {"arm_app_R1.00.001", "u-boot+x-1.bin", "a"})
        EXPECT_TRUE(IsSafeFileName(Q(ok))) << ok;
    for (const char* bad : {"", "a b", "a\"b", "a;rm", "a$b", "a/b", "a'b", "\xc3\xa4.bin"})
        EXPECT_FALSE(IsSafeFileName(Q(bad))) << bad;

    // The whole path is passed, although a slash is refused in a file name, so the name rule has
    // to apply to the part after the last slash.
    EXPECT_TRUE(IsBrowsedFileAccepted(2, Q("/fw/Linux_uImage_R1_2_03")));  // no dot
    EXPECT_TRUE(IsBrowsedFileAccepted(2, Q("/fw/kernel.bin")));
    EXPECT_FALSE(IsBrowsedFileAccepted(2, Q("/fw/kernel.txt")));
    EXPECT_FALSE(IsBrowsedFileAccepted(2, Q("/fw/kernel.001")));
    EXPECT_TRUE(IsBrowsedFileAccepted(5, Q("/fw/arm_app_R1.00.001")));
    EXPECT_FALSE(IsBrowsedFileAccepted(5, Q("/fw/arm_app.elf")));
    EXPECT_TRUE(IsBrowsedFileAccepted(3, Q("/fw/anything.xyz")));
    // Row 3 accepts even the extension "xyz", but the space in the name is still refused.
    EXPECT_FALSE(IsBrowsedFileAccepted(3, Q("/fw/my fpga.rbf")));

    // The numbers that count run from 1 to 49; 0, 50 and a name without a number fall outside. In
    // the dialog, such a number makes the configuration check run first.
    EXPECT_TRUE(HasNumberedAppFile(Q("arm_app_R1.00.001")));
    EXPECT_TRUE(HasNumberedAppFile(Q("arm_app_R1.00.049")));
    EXPECT_FALSE(HasNumberedAppFile(Q("arm_app_R1.00.050")));
    EXPECT_FALSE(HasNumberedAppFile(Q("arm_app_R1.00.000")));
    EXPECT_FALSE(HasNumberedAppFile(Q("arm_app")));
}

TEST(LoaderRules, FlasherToolAndArguments)
{
    EXPECT_TRUE(UsesSmallFlashTool(Q("u-boot_R003.bin")));
    EXPECT_TRUE(UsesSmallFlashTool(Q("u-boot_R001.bin")));
    // The match is exact and regards case, unlike the one in FirmwareType: "U-boot_R003.bin" is
    // refused here. An empty name also gives false.
    for (const char* other : {"u-boot_R004.bin", "u-boot_R005.bin", "u-boot.bin", "", "U-boot_R003.bin"})
        EXPECT_FALSE(UsesSmallFlashTool(Q(other))) << other;

    // The quotes in this path must come back unchanged: each argument is its own list entry, so
    // nothing is escaped or wrapped.
    const QString ubl = Q("/fw/my \"ubl\".bin");
    const QString uboot = Q("/fw/u-boot_R003.bin");
    EXPECT_EQ(FlasherArguments(true, false, ubl, uboot, Q("COM3")),
              (QStringList{Q("-flash_armubl"), Q("-targetType"), Q("OMAPL138"), Q("-flashType"), Q("NAND"), ubl,
                           Q("-P"), Q("COM3"), Q("-appStartAddr"), Q("0xC3080000"), Q("-appLoadAddr"),
                           Q("0xC3080000")}));
    // Both paths are passed each time, and the two flags decide which of them enter the list and
    // which command leads it. With both set, ubl comes before uboot.
    EXPECT_EQ(FlasherArguments(false, true, ubl, uboot, Q("/dev/ttyUSB0")),
              (QStringList{Q("-flash_uboot"), Q("-targetType"), Q("OMAPL138"), Q("-flashType"), Q("NAND"), uboot,
                           Q("-P"), Q("/dev/ttyUSB0"), Q("-appStartAddr"), Q("0xC3080000"), Q("-appLoadAddr"),
                           Q("0xC3080000")}));
    EXPECT_EQ(FlasherArguments(true, true, ubl, uboot, Q("COM3")),
              (QStringList{Q("-flash"), Q("-targetType"), Q("OMAPL138"), Q("-flashType"), Q("NAND"), ubl, uboot,
                           Q("-P"), Q("COM3"), Q("-appStartAddr"), Q("0xC3080000"), Q("-appLoadAddr"),
                           Q("0xC3080000")}));
    EXPECT_EQ(EraseArguments(Q("COM3")), (QStringList{Q("-erase"), Q("-targetType"), Q("OMAPL138"),
                                                      Q("-flashType"), Q("NAND"), Q("-P"), Q("COM3")}));
}

TEST(LoaderRules, TheServerAddressSharesTheMostOctetsWithTheRepeater)
{
    const QStringList local = {Q("10.0.0.5"), Q("192.168.7.20"), Q("192.168.1.33"), Q("192.168.9.40"),
                               Q("192.168.1.34")};
    EXPECT_EQ(ChooseServerIp(Q("192.168.1.99"), local, Q("0.0.0.0")), Q("192.168.1.33"));  // first of three
    // With two shared octets the tie goes the other way: four entries begin with 192.168, and the
    // last in the list is taken. Reordering the list therefore changes both results.
    EXPECT_EQ(ChooseServerIp(Q("192.168.5.99"), local, Q("0.0.0.0")), Q("192.168.1.34"));  // last of two
    // No local address begins with 172, so the third argument, the current server address, is
    // returned.
    EXPECT_EQ(ChooseServerIp(Q("172.16.5.99"), local, Q("1.2.3.4")), Q("1.2.3.4"));        // kept
    EXPECT_EQ(ChooseServerIp(Q("1.2.3"), local, Q("1.2.3.4")), Q("1.2.3.4"));              // too short
}

TEST(LoaderRules, PastedMacAddressesFillTheEditsFromTheFocusedOne)
{
    EXPECT_EQ(PasteMacPairs(Q("11-22-33-44-55-66"), 0),
              (QStringList{Q("11"), Q("22"), Q("33"), Q("44"), Q("55"), Q("66")}));
    EXPECT_EQ(PasteMacPairs(Q("0102"), 0), (QStringList{Q("01"), Q("02")}));
    // The second argument is the index of the focused edit. From edit 3 there is room for 6 - 3 =
    // 3 pairs, and the rest of the pasted address is dropped.
    EXPECT_EQ(PasteMacPairs(Q("aa:bb:cc:dd:ee:ff"), 3), (QStringList{Q("aa"), Q("bb"), Q("cc")}));
    // Dots and commas separate pairs too. Reading stops at "3G", which is no hexadecimal pair, so
    // the valid "44" after it is not taken.
    EXPECT_EQ(PasteMacPairs(Q("11.22,3G:44"), 0), (QStringList{Q("11"), Q("22")}));
    EXPECT_TRUE(PasteMacPairs(Q("x"), 0).isEmpty());

    const auto pairs = SplitMac(Q("00:11:22:33:44:55"));
    EXPECT_EQ(QStringList(pairs.begin(), pairs.end()),
              (QStringList{Q("00"), Q("11"), Q("22"), Q("33"), Q("44"), Q("55")}));
}

}  // namespace
