// The trunking security page driven through its controls: the defaults of a
// new configuration, the enabling rules, the Tier III check list, the lock
// time list spin, the masked authentication key and its padding, the
// refused security number and the bytes the page never writes; and the
// key and lock time rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

#include "common/controls/SubEdit.h"
#include "common/controls/SubSpin.h"
#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/pdt/PdtBaseSafeRules.h"
#include "PdtFixture.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"

namespace {

using namespace pdt_test;
using P = CPdtBaseSafeFrm;

// Drives one page over a configuration that each test chooses. The order is Config, then changes
// through Block, then Open, because the page takes its values when it opens. PageDeactivated
// writes them back to the block.
class SafePage : public ::testing::Test
{
protected:
    void Open()
    {
        // A page still open would be destroyed only after the new one is constructed, so tests
        // that open twice reset it first.
        page = std::make_unique<P>();
        page->resize(800, 600);
        page->show();
        page->InitialUpdate();
        // The controls laid out after the page was shown appear with the
        // next turn of the event loop.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The page goes first because it works on the configuration's data.
        page.reset();
        cfg.reset();
    }
    // A new configuration; the page open on the last one is closed first.
    PdtConfig& Config(std::uint8_t subType = 18, const char16_t* model = u"QV005")
    {
        page.reset();
        // Dropped before the new one is made, so two configurations never exist side by side.
        // References from an earlier Config or Block call dangle from here on.
        cfg.reset();
        cfg = std::make_unique<PdtConfig>(subType, model);
        return *cfg;
    }
    QLineEdit* Edit(int id) { return Form::Ctl<QLineEdit>(page.get(), id); }
    QComboBox* Combo(int id) { return Form::Ctl<QComboBox>(page.get(), id); }
    QCheckBox* Box(int id) { return Form::Ctl<QCheckBox>(page.get(), id); }
    // Sends real key presses, so the box's own input filter sees each character; setText would
    // bypass that. Return then completes the entry.
    void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // A reference into the live configuration: changes made before Open reach the page, and reads
    // after PageDeactivated see what it stored.
    PDT_SECURITY_DATA& Block(PdtConfig& c) { return c.md().m_PdtBaseSettings.security; }
    ScriptedPrompts prompts;
    LanguageScope language;
    std::unique_ptr<PdtConfig> cfg;
    std::unique_ptr<P> page;
};

TEST_F(SafePage, PdtDefaultsAreShown)
{
    PdtConfig& config = Config(18);
    Open();
    // The number is shown in decimal.
    EXPECT_EQ(Edit(P::kIdNumber)->text(), QStringLiteral("80020900"));
    EXPECT_EQ(Combo(P::kIdCheckMode)->currentText(), Text(TextId::TrunkSafeCheckOn));
    EXPECT_EQ(Edit(P::kIdCheckTime)->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit(P::kIdCheckCount)->text(), QStringLiteral("0"));
    EXPECT_EQ(Combo(P::kIdLockMode)->currentText(), Text(TextId::TrunkSafeLockNone));
    // The block counts lock time in steps of 30, so 600 stands for the word 20.
    EXPECT_EQ(Edit(P::kIdLockTime)->text(), QStringLiteral("600"));
    EXPECT_EQ(Combo(P::kIdAuthMode)->currentText(), Text(TextId::TrunkSafeAuthMode1));
    EXPECT_EQ(Edit(P::kIdRetryCount)->text(), QStringLiteral("1"));
    EXPECT_EQ(Edit(P::kIdRetryTime)->text(), QStringLiteral("10"));
    EXPECT_EQ(Edit(P::kIdWaitTime)->text(), QStringLiteral("5"));
    // 0xC8: bits 3, 6 and 7.
    EXPECT_FALSE(Box(P::kIdStunRevive)->isChecked());
    EXPECT_FALSE(Box(P::kIdRemoteCheck)->isChecked());
    EXPECT_TRUE(Box(P::kIdReportResult)->isChecked());
    EXPECT_FALSE(Box(P::kIdRetry)->isChecked());
    EXPECT_FALSE(Box(P::kIdAuthSwitch)->isChecked());
    // PDT: no key, three check modes and lock modes.
    EXPECT_FALSE(page->KeyEdit()->isVisibleTo(page.get()));
    // With subtype 50 the same two lists have one and two entries.
    EXPECT_EQ(Combo(P::kIdCheckMode)->count(), 2);
    EXPECT_EQ(Combo(P::kIdLockMode)->count(), 3);
    // Opening and leaving changes nothing.
    const PDT_SECURITY_DATA before = Block(config);
    page->PageDeactivated();
    EXPECT_EQ(std::memcmp(&before, &Block(config), sizeof before), 0);
}

TEST_F(SafePage, LockOnFailureDisablesTheCheckFieldsAndClearsRetry)
{
    PdtConfig& config = Config(18);
    // Bit 0x10 is the retry box. It starts checked so that the clearing further down can be seen.
    Block(config).switches |= 0x10; // retry checked
    Block(config).lock_selection = 0;
    Open();
    EXPECT_TRUE(Box(P::kIdRetry)->isChecked());
    // Under lock mode 0 the box is checked but cannot be changed, while the retry fields stay
    // open.
    EXPECT_FALSE(Box(P::kIdRetry)->isEnabled());
    EXPECT_TRUE(Edit(P::kIdRetryTime)->isEnabled());
    EXPECT_TRUE(Edit(P::kIdCheckTime)->isEnabled());
    // Changing the lock mode closes the check fields, frees the retry box and clears it; the
    // cleared box in turn closes the three retry fields.
    Combo(P::kIdLockMode)->setCurrentIndex(1);
    EXPECT_FALSE(Edit(P::kIdCheckTime)->isEnabled());
    EXPECT_FALSE(Edit(P::kIdCheckCount)->isEnabled());
    EXPECT_TRUE(Box(P::kIdRetry)->isEnabled());
    EXPECT_FALSE(Box(P::kIdRetry)->isChecked());
    for (int id : {P::kIdRetryCount, P::kIdRetryTime, P::kIdWaitTime})
        EXPECT_FALSE(Edit(id)->isEnabled()) << id;
    // Checking the box by hand opens the three fields again, so they follow the box and not the
    // lock mode alone.
    Box(P::kIdRetry)->click();
    for (int id : {P::kIdRetryCount, P::kIdRetryTime, P::kIdWaitTime})
        EXPECT_TRUE(Edit(id)->isEnabled()) << id;
    // The remote check box enables the report box and the mode list.
    EXPECT_FALSE(Box(P::kIdReportResult)->isEnabled());
    Box(P::kIdRemoteCheck)->click();
    EXPECT_TRUE(Box(P::kIdReportResult)->isEnabled());
    EXPECT_TRUE(Combo(P::kIdAuthMode)->isEnabled());
    // Check mode 0 disables the number.
    Combo(P::kIdCheckMode)->setCurrentIndex(Combo(P::kIdCheckMode)->findData(0));
    EXPECT_FALSE(Edit(P::kIdNumber)->isEnabled());
    page->PageDeactivated();
    EXPECT_EQ(Block(config).lock_selection, 1);
    EXPECT_EQ(Block(config).check_selection, 0);
    // The switches began as 0xC8 with 0x10 added; the remote check adds 0x02, giving 0xDA. The
    // mask drops the two top bits and leaves 0x1A.
    EXPECT_EQ(Block(config).switches & 0x1F, 0x10 | 0x08 | 0x02);
}

TEST_F(SafePage, TierThreeCheckListHoldsOneEntryAndStoresOne)
{
    PdtConfig& config = Config(50);
    // A stored 0 has no entry of its own in the Tier III list.
    Block(config).check_selection = 0;
    Open();
    ASSERT_EQ(Combo(P::kIdCheckMode)->count(), 1);
    EXPECT_EQ(Combo(P::kIdCheckMode)->itemText(0), Text(TextId::TrunkSafeCheckOn));
    EXPECT_EQ(Combo(P::kIdLockMode)->count(), 2);
    EXPECT_TRUE(page->KeyEdit()->isVisibleTo(page.get()));
    EXPECT_FALSE(Edit(P::kIdLockTime)->isVisibleTo(page.get()));
    // The list shows its one entry for the stored 0, and a visit stores it;
    // the entry chosen again stores the same.
    EXPECT_EQ(Combo(P::kIdCheckMode)->currentIndex(), 0);
    page->PageDeactivated();
    EXPECT_EQ(Block(config).check_selection, 1);
    // Setting an index that is already current emits no change signal, so the list is moved off
    // its entry first.
    Combo(P::kIdCheckMode)->setCurrentIndex(-1);
    Combo(P::kIdCheckMode)->setCurrentIndex(0);
    page->PageDeactivated();
    EXPECT_EQ(Block(config).check_selection, 1);
}

TEST_F(SafePage, LockTimeListSpin)
{
    PdtConfig& config = Config(18);
    Block(config).lock_time = 1;
    Open();
    // The words 0 to 510 give 511 entries; the last one is 510 * 30 = 15300.
    ASSERT_EQ(page->LockTimeSpin()->GetListCount(), 511);
    EXPECT_EQ(page->LockTimeSpin()->GetListValue(510), u"15300");
    EXPECT_EQ(page->LockTimeEdit()->text(), QStringLiteral("30"));
    // One step down from word 1, shown as 30, reaches word 0, which is shown as text and not as a
    // number.
    QTest::mouseClick(page->LockTimeSpin()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(page->LockTimeEdit()->text(), Text(TextId::EdTimeoutOff));
    page->PageDeactivated();
    EXPECT_EQ(Block(config).lock_time, 0);
    // Reopening proves that the stored 0 reads back as the same text.
    page.reset();
    Open();
    EXPECT_EQ(page->LockTimeEdit()->text(), Text(TextId::EdTimeoutOff));
    Type(page->LockTimeEdit(), QStringLiteral("15300"));
    page->PageDeactivated();
    // 15300 / 30 = 510, the highest word in the list.
    EXPECT_EQ(Block(config).lock_time, 510);
}

TEST_F(SafePage, KeyIsMaskedUpperCaseAndPaddedWithF)
{
    PdtConfig& config = Config(52);
    // Without this bit the key box cannot be typed into, and the assertion before the typing would
    // stop the test.
    Block(config).switches |= 0x01; // key enabled
    Open();
    CSubEdit* key = page->KeyEdit();
    std::uint8_t defaults[CMachineData::kAuthenticationKeySize];
    CMachineData::DefaultAuthenticationKey(defaults);
    PdtBaseSafeRules::AuthKey expected{};
    // Copies as many bytes as AuthKey holds, so the buffer of kAuthenticationKeySize bytes must
    // not be smaller.
    std::memcpy(expected.data(), defaults, expected.size());
    EXPECT_EQ(key->text(), PdtBaseSafeRules::KeyText(expected));
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    // text() returns the real key even while masked; only displayText() shows what is on the
    // screen.
    EXPECT_NE(key->displayText(), key->text());
    Box(P::kIdShowKey)->click();
    EXPECT_EQ(key->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(key->displayText(), key->text());

    ASSERT_TRUE(key->isEnabled());
    Type(key, QStringLiteral("ab1g2"));
    // The g is no hexadecimal digit and is dropped, the letters turn to upper case, and 4 digits
    // plus 28 F make the full 32.
    EXPECT_EQ(key->text(), QStringLiteral("AB12") + QString(28, QLatin1Char('F')));
    page->PageDeactivated();
    const std::uint8_t* stored = Block(config).auth_key;
    // Two digits make one byte, so AB12 fills the first two and the padding the other fourteen.
    EXPECT_EQ(stored[0], 0xAB);
    EXPECT_EQ(stored[1], 0x12);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(stored[i], 0xFF) << i;
    // The key never appears in a message.
    for (const QString& text : prompts.MessageTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("AB12")));
}

// The lock time and the key typed, stored, then typed back to what the page
// showed when it opened, and stored again: the block holds what the box
// shows, and a page opened afresh shows it.
TEST_F(SafePage, ALockTimeOrKeyTypedBackIsStored)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas must match its type exactly; the key's one
        // names its return type because KeyEdit gives a CSubEdit pointer.
        QLineEdit* (*box)(const P&);
        const char* other;  // typed first, differing from what the page shows
    };
    const Case cases[] = {
        {"lock time", [](const P& p) { return p.LockTimeEdit(); }, "90"},
        {"key", [](const P& p) -> QLineEdit* { return p.KeyEdit(); }, "12345678901234567890123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdtConfig& config = Config(52);
        Block(config).switches |= 0x01; // key enabled
        // Shown as 60, so the 90 typed first is a different word, 3.
        Block(config).lock_time = 2;
        const PDT_SECURITY_DATA opened = Block(config);
        Open();
        QLineEdit* box = c.box(*page);
        ASSERT_TRUE(box->isEnabled());
        const QString shown = box->text();
        // If both texts were equal, the first store would change nothing and the rest of the case
        // would prove nothing.
        ASSERT_NE(shown, QString::fromLatin1(c.other));
        Type(box, QString::fromLatin1(c.other));
        page->PageDeactivated();
        // Takes the same page up again without rebuilding it. A page that compared with the values
        // from its first opening would take the text typed next for unchanged and leave the other
        // value stored.
        page->PageActivated();
        EXPECT_NE(std::memcmp(&Block(config), &opened, sizeof opened), 0) << "the first value is not stored";
        Type(box, shown);
        page->PageDeactivated();
        EXPECT_EQ(std::memcmp(&Block(config), &opened, sizeof opened), 0) << "the value typed back is not stored";
        // Saved and opened again: the page shows what it showed at opening.
        page.reset();
        // The trip through an image shows that the value is in the saved bytes and not just in
        // memory.
        CTreeFile image;
        ASSERT_TRUE(config.md().SaveImage(image));
        CTreeFile saved(image.Bytes());
        ASSERT_TRUE(config.md().LoadImage(saved));
        Open();
        EXPECT_EQ(c.box(*page)->text(), shown);
    }
}

TEST_F(SafePage, SecurityNumberOutsideThirtyTwoBitsIsRefused)
{
    PdtConfig& config = Config(18);
    Open();
    Type(Edit(P::kIdNumber), QStringLiteral("99999999999999"));
    // The refused entry gives way to the last good number, with a single message.
    EXPECT_EQ(Edit(P::kIdNumber)->text(), QStringLiteral("80020900"));
    ASSERT_EQ(prompts.MessageTexts().size(), 1);
    EXPECT_EQ(prompts.MessageTexts().front(), Text(TextId::TrunkSafeNumberRange));
    page->PageDeactivated();
    EXPECT_EQ(Block(config).security_number, 80020900u);
    // A negative number within signed 32 bits is accepted and stored with the same bits, so
    // -2147483648 becomes 0x80000000.
    Type(Edit(P::kIdNumber), QStringLiteral("-2147483648"));
    page->PageDeactivated();
    EXPECT_EQ(Block(config).security_number, 0x80000000u);
    // Still the one message from the refused entry; the negative number raised none.
    EXPECT_EQ(prompts.MessageTexts().size(), 1);
}

TEST_F(SafePage, BytesThePageDoesNotOwnNeverChange)
{
    for (int subType : {18, 50}) {
        SCOPED_TRACE(subType);
        PdtConfig& config = Config(static_cast<std::uint8_t>(subType));
        // Valid for this pass only, since the next Config call destroys the block it refers to.
        PDT_SECURITY_DATA& b = Block(config);
        b.unused_10 = 0x5A;
        b.switches = 0x80 | 0x40 | 0x04;
        // Each byte gets its own value, at most 15 * 7 = 105, so bytes moved or overwritten would
        // show.
        for (int i = 0; i < 16; ++i)
            b.unused[i] = static_cast<std::uint8_t>(i * 7);
        Open();
        // The remote check comes before the report box because checking it is what enables the
        // latter.
        for (int id : {P::kIdStunRevive, P::kIdRemoteCheck, P::kIdAuthSwitch, P::kIdReportResult}) {
            if (Box(id)->isEnabled() && Box(id)->isVisibleTo(page.get()))
                Box(id)->click();
        }
        // Lock mode 1 enables the retry box, so the click after it has an effect.
        Combo(P::kIdLockMode)->setCurrentIndex(1);
        Box(P::kIdRetry)->click();
        page->PageDeactivated();
        EXPECT_EQ(b.unused_10, 0x5A);
        // The two top bits belong to no box on the page and must pass through the store.
        EXPECT_EQ(b.switches & 0xC0, 0xC0);
        EXPECT_EQ(b.switches & 0x04, 0x04); // the hidden box carries its bit
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(b.unused[i], i * 7) << i;
        page.reset();
    }
}

TEST(SafeRules, KeyTextAndLockTime)
{
    EXPECT_EQ(PdtBaseSafeRules::PadKeyText(QStringLiteral("0a")), QStringLiteral("0A") + QString(30, QLatin1Char('F')));
    // A key that already has 32 digits gets no padding.
    EXPECT_EQ(PdtBaseSafeRules::PadKeyText(QString(32, QLatin1Char('1'))), QString(32, QLatin1Char('1')));
    const PdtBaseSafeRules::AuthKey key = PdtBaseSafeRules::KeyFromText(QStringLiteral("00112233445566778899aabbccddeeff"));
    // Byte i is the digit of i written twice: byte 10 is 0xAA and byte 15 is 0xFF.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(key[static_cast<std::size_t>(i)], i * 0x11) << i;
    // Lower case goes in and upper case comes out, so text typed in lower case does not read back
    // letter for letter.
    EXPECT_EQ(PdtBaseSafeRules::KeyText(key), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    // The rules take the text for word 0 as an argument, so this test needs no language loaded.
    const QString off = QStringLiteral("Off");
    struct Case
    {
        const char* text;
        int word;
    };
    // The word is the number divided by 30 and rounded down: 59 gives 1, which reads back as 30.
    // Text that is no number gives 0, the same word as off.
    const Case cases[] = {{"Off", 0}, {"30", 1}, {"59", 1}, {"600", 20}, {"15300", 510}, {"x", 0}, {"0", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PdtBaseSafeRules::LockTimeWord(QString::fromLatin1(c.text), off), c.word) << c.text;
    EXPECT_EQ(PdtBaseSafeRules::LockTimeText(0, off), off);
    EXPECT_EQ(PdtBaseSafeRules::LockTimeText(20, off), QStringLiteral("600"));
}

} // namespace
