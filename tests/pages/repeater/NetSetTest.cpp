// The repeater network settings page driven through its controls, and its
// rules.
#include "pages/repeater/NetSet.h"
#include "pages/repeater/NetSetRules.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/SubSpin.h"
#include "repeater/OamTransfer.h"
#include "RepeaterSettingsFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include <cstring>

using namespace NetSetRules;

namespace {

// Checks the network settings in two layers: the rule functions are called directly with small
// tables, then the page is driven through its controls and the document is read back. Page tests
// open the page with a chosen list of modules, change controls or write records straight into
// g_RepeaterData, and then store or reload. Net() and Timing() fetch fresh copies of the two
// records after each step. Several tests set g_pRepeaterIni->modified to 0 and look at it later,
// which shows whether a store really changed the document.
constexpr int kNetNode = 3;

// A random source that gives 1, 2, 3, ...
RandomSource Counting()
{
    // The lambda keeps no state, so each call starts again at 1 and five bytes are always 01 02 03
    // 04 05. Returning true reports success to the rule that asked for the bytes.
    return [](void* buf, std::size_t n) {
        auto* b = static_cast<unsigned char*>(buf);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<unsigned char>(i + 1);
        return true;
    };
}

TEST(NetSetRulesTest, EnablesByAddressingRoleAndEncryption)
{
    struct Case
    {
        NET_STATE_DATA s;
        bool serverRole, addressing, serverIp, serverPort, localPort, slotIds, encryptCheck, key;
    };
    // Only the fields that matter to a row are set; the others keep the defaults of
    // NET_STATE_DATA. The last state sets no role, so it depends on the default being "none".
    NET_STATE_DATA dhcpClient;
    dhcpClient.dhcp = true;
    dhcpClient.role = kRoleClient;
    NET_STATE_DATA clientNamed;
    clientNamed.role = kRoleClient;
    clientNamed.serverNameEmpty = false;
    clientNamed.encrypt = true;
    NET_STATE_DATA server;
    server.role = kRoleServer;
    server.protocol = kFixedSlotProtocol;
    NET_STATE_DATA none;
    none.encrypt = true;
    // DHCP closes the server role and the address boxes. A client with a server name loses the
    // server address box, as the name takes its place. A server uses the local port and not the
    // server's, and the fixed slot protocol closes its slot boxes. With no role the key stays
    // closed even though encryption is set.
    const Case cases[] = {
        {dhcpClient, false, false, true, true, false, true, true, false},
        {clientNamed, true, true, false, true, false, true, true, true},
        {server, true, true, false, false, true, false, true, false},
        {none, true, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const NET_ENABLES_DATA e = Enables(c.s);
        // Names the failing row by its role and DHCP state, since the eight checks below look the
        // same for each one.
        SCOPED_TRACE(testing::Message() << "role " << c.s.role << " dhcp " << c.s.dhcp);
        EXPECT_EQ(e.serverRole, c.serverRole);
        EXPECT_EQ(e.addressing, c.addressing);
        EXPECT_EQ(e.serverIp, c.serverIp);
        EXPECT_EQ(e.serverPort, c.serverPort);
        EXPECT_EQ(e.localPort, c.localPort);
        EXPECT_EQ(e.slotIds, c.slotIds);
        EXPECT_EQ(e.encryptCheck, c.encryptCheck);
        EXPECT_EQ(e.key, c.key);
    }
}

TEST(NetSetRulesTest, LinkKeyLengths)
{
    // An empty key is made from random bytes, two hex digits each, so 10 digits take the five
    // bytes 01 to 05. A short key keeps its digits and is filled up with F, and a long one is cut
    // at the length asked for.
    EXPECT_EQ(FitKey("", 10, Counting()), std::optional<QString>("0102030405"));
    EXPECT_EQ(FitKey("ABCD", 10, Counting()), std::optional<QString>("ABCDFFFFFF"));
    EXPECT_EQ(FitKey("0123456789ABC", 10, Counting()), std::optional<QString>("0123456789"));
    EXPECT_EQ(FitKey("", 32, Counting())->size(), 32);
    // When the random source fails there is no key at all; the empty text is not filled up with F
    // as a short key would be.
    EXPECT_FALSE(FitKey("", 10, [](void*, std::size_t) { return false; }).has_value());
    // A stored 128-bit key is shown as 40 bits: its first 10 characters.
    EXPECT_EQ(ShownKey("0123456789ABCDEF", 2, Counting()), std::optional<QString>("0123456789"));
    // Types 1 and 2 give the same text, because the key is shown in its 10-digit form for both.
    EXPECT_EQ(ShownKey("AB", 2, Counting()), std::optional<QString>("ABFFFFFFFF"));
    EXPECT_EQ(ShownKey("AB", 1, Counting()), std::optional<QString>("ABFFFFFFFF"));
}

TEST(NetSetRulesTest, ArrowsTimesAndShifts)
{
    // Steps go by 60 and wrap at the ends. Up from 960 gives 0, while down from 60 skips 0 and
    // gives 960.
    EXPECT_EQ(StepMsgDelay(960, true), 0);
    EXPECT_EQ(StepMsgDelay(60, false), 960);
    EXPECT_EQ(StepMsgDelay(120, true), 180);
    EXPECT_EQ(StepMsgDelay(100, true), 120);  // rounded down to a multiple of 60
    // 70 is first rounded down to 60, and a step down from 60 wraps to 960.
    EXPECT_EQ(StepMsgDelay(70, false), 960);
    // Jitter runs from 1 to 32 and wraps straight from one end to the other, with no 0 between.
    EXPECT_EQ(StepJitter(32, true), 1);
    EXPECT_EQ(StepJitter(1, false), 32);
    // The page works in seconds and the document in thousandths: 5 is stored as 5000, and 20000 is
    // shown as 20.
    EXPECT_EQ(SecondsToStored(5), 5000);
    EXPECT_EQ(StoredToSeconds(20000), 20u);
    // A stored format that has no entry in the list is shown as entry 0; 3 has one and stays.
    EXPECT_EQ(ShownSmsFormat(7), 0);
    EXPECT_EQ(ShownSmsFormat(3), 3);
    const bool noIpslNoSnmp[4] = {false, true, false, true};
    // The flags say which of the four groups are shown, from top to bottom. With the first hidden,
    // the second moves up 582. With the third hidden too, the fourth moves up 682, so the third
    // accounts for 100. The buttons move as far as the hidden groups add up to, which is 0 when
    // all four are shown.
    const NET_SHIFTS_DATA s = Shifts(noIpslNoSnmp);
    EXPECT_EQ(s.group[1], 582);
    EXPECT_EQ(s.group[3], 682);
    EXPECT_EQ(s.buttons, 682);
    const bool all[4] = {true, true, true, true};
    EXPECT_EQ(Shifts(all).buttons, 0);
}

class NetSetTest : public RepeaterSettingsTest
{
protected:
    void TearDown() override
    {
        // The random source belongs to the class and not to one page, so a source set in one test
        // would still be there in the next. It is emptied before the base class takes the rest
        // down.
        CNetSet::SetRandomSource({});
        RepeaterSettingsTest::TearDown();
    }
    CNetSet* Open(std::initializer_list<const char*> modules = {"addipsl", "addais", "snmp", "t3"})
    {
        // The modules decide which groups the page shows, so they are set before it opens. By
        // default all four groups are there.
        SetModules(modules);
        return OpenSettings<CNetSet>(kNetNode);
    }
    static REPEATER_NET_DATA Net()
    {
        REPEATER_NET_DATA n;
        // Clears the whole record, with any padding and the ends of the text fields, because one
        // test compares two of these copies byte by byte with memcmp.
        std::memset(&n, 0, sizeof n);
        g_RepeaterData.GetNetSettings(n);
        return n;
    }
    static REPEATER_NET_TIMING_DATA Timing()
    {
        REPEATER_NET_TIMING_DATA t;
        std::memset(&t, 0, sizeof t);
        g_RepeaterData.GetNetTiming(t);
        return t;
    }
    // Reads up to the first zero character, so the field must hold one.
    static QString Text(const char16_t* field) { return QString::fromStdU16String(std::u16string(field)); }
};

} // namespace

TEST_F(NetSetTest, DhcpAndRoles)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(C<QRadioButton>(page, CNetSet::kIdNoLink)->isChecked());
    C<QRadioButton>(page, CNetSet::kIdServer)->click();
    // The field holds the role as a number: 1 is server, 0 is client and 2 is none. A click on a
    // role writes it without a separate store.
    EXPECT_EQ(Net().use_as_server, 1u);
    EXPECT_FALSE(C<QWidget>(page, CNetSet::kIdServerIp)->isEnabled());
    EXPECT_TRUE(C<QWidget>(page, CNetSet::kIdLocalPort)->isEnabled());
    // DHCP while the role is server: the role becomes client.
    C<QRadioButton>(page, CNetSet::kIdDhcp)->click();
    EXPECT_TRUE(C<QRadioButton>(page, CNetSet::kIdClient)->isChecked());
    // While DHCP is on, the server role cannot be picked again, so the two cannot be combined from
    // the page.
    EXPECT_FALSE(C<QWidget>(page, CNetSet::kIdServer)->isEnabled());
    EXPECT_FALSE(C<QWidget>(page, CNetSet::kIdLocalIp)->isEnabled());
    EXPECT_EQ(Net().use_dhcp, 1u);
    EXPECT_EQ(Net().use_as_server, 0u);
    // Role none clears both slot boxes.
    C<QCheckBox>(page, CNetSet::kIdSlotWide0)->setChecked(true);
    // setChecked does not send the clicked signal that a user's click would, so the boxes are
    // written by the store that follows. The role is client here, which lets them stay checked.
    C<QCheckBox>(page, CNetSet::kIdSlotWide1)->setChecked(true);
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Net().slot_in_wide1, 1u);
    C<QRadioButton>(page, CNetSet::kIdNoLink)->click();
    EXPECT_FALSE(C<QCheckBox>(page, CNetSet::kIdSlotWide0)->isChecked());
    EXPECT_FALSE(C<QCheckBox>(page, CNetSet::kIdSlotWide1)->isChecked());
    EXPECT_EQ(Net().slot_in_wide0, 0u);
    EXPECT_EQ(Net().slot_in_wide1, 0u);
    EXPECT_EQ(Net().use_as_server, 2u);
    // An address typed into a box is stored.
    C<QRadioButton>(page, CNetSet::kIdStatic)->click();
    ASSERT_TRUE(C<CIpAddressCtrl>(page, CNetSet::kIdGateway)->SetText("10.0.0.254"));
    emit C<CIpAddressCtrl>(page, CNetSet::kIdGateway)->addressChanged();
    EXPECT_EQ(Net().gateway_ip, 0x0A0000FEu);
}

// A file holding DHCP with the server role: the load shows the client role,
// as choosing DHCP would, and the next store writes it; a load afterwards
// and DHCP chosen again change nothing.
TEST_F(NetSetTest, LoadOfDhcpWithServerRoleShowsAndStoresClient)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    REPEATER_NET_DATA n = Net();
    n.use_dhcp = 1;
    n.use_as_server = 1;
    g_RepeaterData.SetNetSettings(n);
    // Writing the record above may itself mark the document as changed. Clearing the mark here
    // means that the check after the store sees only what the store did.
    g_pRepeaterIni->modified = 0;
    page->ReloadRepeaterPage();
    EXPECT_TRUE(C<QRadioButton>(page, CNetSet::kIdDhcp)->isChecked());
    EXPECT_TRUE(C<QRadioButton>(page, CNetSet::kIdClient)->isChecked());
    EXPECT_FALSE(C<QRadioButton>(page, CNetSet::kIdServer)->isChecked());
    EXPECT_FALSE(C<QWidget>(page, CNetSet::kIdServer)->isEnabled());
    EXPECT_FALSE(C<QWidget>(page, CNetSet::kIdLocalPort)->isEnabled());
    EXPECT_TRUE(C<QWidget>(page, CNetSet::kIdServerPort)->isEnabled());
    EXPECT_EQ(Net().use_as_server, 1u) << "the load writes nothing";
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Net().use_as_server, 0u);
    EXPECT_EQ(Net().use_dhcp, 1u);
    EXPECT_EQ(g_pRepeaterIni->modified, 1);

    const REPEATER_NET_DATA stored = Net();
    g_pRepeaterIni->modified = 0;
    page->ReloadRepeaterPage();
    C<QRadioButton>(page, CNetSet::kIdDhcp)->click();
    EXPECT_TRUE(page->StoreRepeaterPage());
    const REPEATER_NET_DATA after = Net();
    // The whole record is compared, so a change to any other network field on this second round
    // would show as well.
    EXPECT_EQ(std::memcmp(&stored, &after, sizeof stored), 0);
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
}

TEST_F(NetSetTest, LinkKeyRules)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    // A role is needed first: with none, the encryption box is disabled and a click on it would do
    // nothing.
    C<QRadioButton>(page, CNetSet::kIdClient)->click();
    // An empty key with encryption switched on: 10 digits from the secure source.
    C<QCheckBox>(page, CNetSet::kIdEncrypt)->click();
    // No test source is set here, so the digits differ from run to run and only their form can be
    // checked: ten upper-case hex digits, four bits each, make 40 bits.
    const QString key = C<QLineEdit>(page, CNetSet::kIdKey)->text();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{10}$").match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(Net().encrypt_type, 1u);
    EXPECT_EQ(Text(Net().encrypt_key), key);
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdKey)->maxLength(), 10);

    // "ABCD" gets six F.
    REPEATER_NET_DATA n = Net();
    n.encrypt_type = 0;
    // Clears the key made above before four characters are copied over its start. Otherwise its
    // last six digits would follow "ABCD", and the key would already have full length with nothing
    // to fill up.
    std::memset(n.encrypt_key, 0, sizeof n.encrypt_key);
    std::u16string abcd = u"ABCD";
    std::copy(abcd.begin(), abcd.end(), n.encrypt_key);
    g_RepeaterData.SetNetSettings(n);
    page->ReloadRepeaterPage();
    EXPECT_FALSE(C<QCheckBox>(page, CNetSet::kIdEncrypt)->isChecked());
    C<QCheckBox>(page, CNetSet::kIdEncrypt)->click();
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdKey)->text(), "ABCDFFFFFF");
    EXPECT_EQ(Text(Net().encrypt_key), "ABCDFFFFFF");

    // A stored 128-bit key shows 10 characters and is stored again as 40 bits.
    n = Net();
    n.encrypt_type = 2;
    std::u16string wide = u"0123456789ABCDEF0123456789ABCDEF";
    std::copy(wide.begin(), wide.end(), n.encrypt_key);
    g_RepeaterData.SetNetSettings(n);
    page->ReloadRepeaterPage();
    EXPECT_TRUE(C<QCheckBox>(page, CNetSet::kIdEncrypt)->isChecked());
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdKey)->text(), "0123456789");
    EXPECT_TRUE(page->StoreRepeaterPage());
    // The type drops from 2 to 1 together with the cut key, so the stored type and the stored
    // length still agree.
    EXPECT_EQ(Net().encrypt_type, 1u);
    EXPECT_EQ(Text(Net().encrypt_key), "0123456789");
}

TEST_F(NetSetTest, TimesPortsAndArrows)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    C<QLineEdit>(page, CNetSet::kIdRequestTime)->setText("5");
    C<QLineEdit>(page, CNetSet::kIdMonitorPort)->setText("80");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Timing().treq, 5000);
    // The monitor port is held between 1024 and 65535: 80 comes up to 1024, and 70000 further down
    // comes back to 65535. The edit shows the corrected number too.
    EXPECT_EQ(Timing().monitor_port, 1024);
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdMonitorPort)->text(), "1024");
    C<QLineEdit>(page, CNetSet::kIdMonitorPort)->setText("70000");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Timing().monitor_port, 65535);

    REPEATER_NET_TIMING_DATA t = Timing();
    // Written to the document directly, so that the reload must turn 20000 into 20 seconds and
    // find an entry for format 7, which the list does not have.
    t.theartbeat = 20000;
    t.ais_sms_format = 7;
    g_RepeaterData.SetNetTiming(t);
    page->ReloadRepeaterPage();
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdHeartbeat)->text(), "20");
    EXPECT_EQ(C<QComboBox>(page, CNetSet::kIdSmsFormat)->currentIndex(), 0);

    // Message delay: up from 960 gives 0, which the store turns into 60;
    // down from 60 gives 960.
    C<QRadioButton>(page, CNetSet::kIdClient)->click();
    auto* delay = C<QLineEdit>(page, CNetSet::kIdMsgDelay);
    auto* delaySpin = C<CSubSpin>(page, CNetSet::kIdMsgDelaySpin);
    delay->setText("960");
    delaySpin->UpButton()->click();
    // Two rules meet here: the arrow's step gives 0, and the store made by the same click raises
    // it to 60, so the edit and the document agree.
    EXPECT_EQ(delay->text(), "60");
    EXPECT_EQ(Net().msg_delay, 60u);
    delaySpin->DownButton()->click();
    EXPECT_EQ(delay->text(), "960");
    EXPECT_EQ(Net().msg_delay, 960u);
    // The volume is brought into its arrows' range when it is left.
    auto* volume = C<QLineEdit>(page, CNetSet::kIdPcmVolume);
    volume->setText("5000");
    // setText moves no focus, so the event of leaving the edit is sent by hand. It brings 5000
    // down to the top of the range, 1000, before any store.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(volume, &out);
    EXPECT_EQ(volume->text(), "1000");
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Timing().ais_pcm_vol, 1000);
    // Jitter: 32 up gives 1.
    C<QLineEdit>(page, CNetSet::kIdJitter)->setText("32");
    C<CSubSpin>(page, CNetSet::kIdJitterSpin)->UpButton()->click();
    EXPECT_EQ(C<QLineEdit>(page, CNetSet::kIdJitter)->text(), "1");
    EXPECT_EQ(Net().t3_jitter_buf_num, 1);
}

TEST_F(NetSetTest, SnmpTextAndMaskedPassword)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    C<QLineEdit>(page, CNetSet::kIdSnmpCommunity)->setText("fleet7");
    ASSERT_TRUE(C<CIpAddressCtrl>(page, CNetSet::kIdSnmpManager)->SetText("10.1.2.3"));
    EXPECT_TRUE(page->StoreRepeaterPage());
    const REPEATER_NET_DATA n = Net();
    // The text is built from the stored fields, so it also shows that both were saved in the form
    // this function needs. The community name appears in both lines, the manager's address only in
    // the second.
    EXPECT_EQ(OamSnmpCom2secText(n.snmp_community, n.snmp_manager_address),
              "com2sec local     localhost       fleet7\r\ncom2sec mynetwork 10.1.2.3   fleet7\r\n");

    // The AIS password is shown masked; the document keeps it for the repeater.
    auto* password = C<QLineEdit>(page, CNetSet::kIdAisPassword);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The password can be edited only while registration is checked. The click below opens it and
    // stores the 1 at once.
    EXPECT_FALSE(password->isEnabled());
    C<QCheckBox>(page, CNetSet::kIdAisRegister)->click();
    EXPECT_TRUE(password->isEnabled());
    EXPECT_EQ(Timing().en_ais_register, 1);
    password->setText("s3cret");
    EXPECT_TRUE(page->StoreRepeaterPage());
    // The mask changes only how the edit draws its text; the document must receive the characters
    // typed.
    EXPECT_EQ(Text(Timing().ais_password), "s3cret");
}

TEST_F(NetSetTest, HiddenGroupsGiveUpTheirHeight)
{
    CNetSet* full = Open();
    ASSERT_NE(full, nullptr);
    // Positions with all groups shown are the measure for the shorter page below. They are taken
    // now because that page is closed before the modules change.
    const int aisY = C<QWidget>(full, CNetSet::kGroupIds[1])->y();
    const int t3Y = C<QWidget>(full, CNetSet::kGroupIds[3])->y();
    RepeaterPages()->CloseAllRepeaterPages();
    SetModules({"addais", "t3"});
    // A port out of range in the hidden site-link group.
    REPEATER_NET_DATA n = Net();
    n.local_port = 80;
    g_RepeaterData.SetNetSettings(n);
    auto* part = OpenNode<CNetSet>(kNetNode);
    ASSERT_NE(part, nullptr);
    // isVisibleTo asks whether the group would show if its page did, so the answer does not depend
    // on the page being on screen.
    EXPECT_FALSE(C<QWidget>(part, CNetSet::kGroupIds[0])->isVisibleTo(part));
    EXPECT_FALSE(C<QWidget>(part, CNetSet::kGroupIds[2])->isVisibleTo(part));
    // The real controls must move by the amounts the Shifts rule gives for the same two hidden
    // groups: 582 for the second, and 100 more for the fourth.
    EXPECT_EQ(aisY - C<QWidget>(part, CNetSet::kGroupIds[1])->y(), 582);
    EXPECT_EQ(t3Y - C<QWidget>(part, CNetSet::kGroupIds[3])->y(), 682);
    // A hidden group is range-checked as a shown one is: both are corrected.
    C<QLineEdit>(part, CNetSet::kIdMonitorPort)->setText("80");
    EXPECT_TRUE(part->StoreRepeaterPage());
    EXPECT_EQ(Net().local_port, 1024u);
    EXPECT_EQ(Timing().monitor_port, 1024);
}

// A check box stands for 1 when checked: a slot box or the AIS registration
// box over a value other than 0 and 1 shows checked, and the store writes 1;
// a second store writes nothing.
TEST_F(NetSetTest, ACheckBoxOverAValueOtherThanZeroAndOneIsStoredAsOne)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    // Three values that are neither 0 nor 1, the largest 32-bit number among them, then 1 and 0,
    // which a store has nothing to correct in.
    for (const std::uint32_t stored : {5u, 2u, 4294967295u, 1u, 0u}) {
        SCOPED_TRACE(stored);
        REPEATER_NET_DATA n = Net();
        n.use_as_server = 0;  // client: the slot boxes are not cleared
        n.slot_in_wide0 = stored;
        // For values above 1 the second slot box gets 7, so the two boxes start from different
        // numbers and must still both end as 1.
        n.slot_in_wide1 = stored > 1 ? 7 : stored;
        g_RepeaterData.SetNetSettings(n);
        REPEATER_NET_TIMING_DATA t = Timing();
        // This field has only 16 bits, so 4294967295 is kept as 65535. That is why the checks
        // below use the remainder by 65536 and not the full number.
        t.en_ais_register = static_cast<std::uint16_t>(stored);
        g_RepeaterData.SetNetTiming(t);
        g_pRepeaterIni->modified = 0;
        page->ReloadRepeaterPage();
        const bool on = stored != 0;
        EXPECT_EQ(C<QCheckBox>(page, CNetSet::kIdSlotWide0)->isChecked(), on);
        EXPECT_EQ(C<QCheckBox>(page, CNetSet::kIdAisRegister)->isChecked(), stored % 65536 != 0);
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(Net().slot_in_wide0, on ? 1u : 0u);
        EXPECT_EQ(Net().slot_in_wide1, on ? 1u : 0u);
        EXPECT_EQ(Timing().en_ais_register, stored % 65536 != 0 ? 1u : 0u);
        // The document is marked as changed only when a value had to be turned into 1. For 1 and 0
        // the store writes back the same numbers and the mark stays clear.
        EXPECT_EQ(g_pRepeaterIni->modified != 0, stored > 1);
        g_pRepeaterIni->modified = 0;
        page->ReloadRepeaterPage();
        EXPECT_TRUE(page->StoreRepeaterPage());
        EXPECT_EQ(g_pRepeaterIni->modified, 0);
    }
}

// Role "none" clears both slot boxes: a document holding role none with the
// slot boxes set shows them clear, and the store writes 0.
TEST_F(NetSetTest, RoleNoneShowsTheSlotBoxesClearAndStoresThemSo)
{
    CNetSet* page = Open();
    ASSERT_NE(page, nullptr);
    REPEATER_NET_DATA n = Net();
    n.use_as_server = 2;
    // Written straight into the document, as choosing role none on the page would have cleared
    // both boxes. The 5 shows that a value other than 1 is cleared as well.
    n.slot_in_wide0 = 1;
    n.slot_in_wide1 = 5;
    g_RepeaterData.SetNetSettings(n);
    g_pRepeaterIni->modified = 0;
    page->ReloadRepeaterPage();
    EXPECT_FALSE(C<QCheckBox>(page, CNetSet::kIdSlotWide0)->isChecked());
    EXPECT_FALSE(C<QCheckBox>(page, CNetSet::kIdSlotWide1)->isChecked());
    EXPECT_TRUE(page->StoreRepeaterPage());
    EXPECT_EQ(Net().slot_in_wide0, 0u);
    EXPECT_EQ(Net().slot_in_wide1, 0u);
    // The load only shows the boxes clear; it is the store that changes the document from 1 and 5
    // to 0.
    EXPECT_EQ(g_pRepeaterIni->modified, 1);
    g_pRepeaterIni->modified = 0;
    page->ReloadRepeaterPage();
    EXPECT_TRUE(page->StoreRepeaterPage());
    // With the zeros now in the document, another load and store find nothing to change.
    EXPECT_EQ(g_pRepeaterIni->modified, 0);
}
