// The general settings pages, driven through their controls.
#include "shell/NavFixture.h"
#include "common/PageCommandIds.h"

#include "common/Globals.h"
#include "model/MachineData.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "pages/general/GenAudioFrm.h"
#include "pages/general/GenChanFrm.h"
#include "pages/general/GenKeyLockFrm.h"
#include "pages/general/GenLcdFrm.h"
#include "pages/general/GenTimeFrm.h"
#include "pages/general/GpsFrm.h"
#include "pages/general/GenLanguageFrm.h"
#include "pages/general/GenMiscellaneousFrm.h"
#include "pages/general/GenPasswordFrm.h"
#include "pages/general/GenLoneWorkFrm.h"
#include "pages/general/GenSaveFrm.h"
#include "pages/general/GenVibrateFrm.h"
#include "pages/general/GenVoxFrm.h"
#include "pages/PageCatalog.h"
#include "shell/PageRegistry.h"
#include "support/PageByRow.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QToolButton>
#include <QWheelEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace {

// The control ids (object names) of the declared pages driven here.
namespace IpPage {
constexpr int kIdAddress = 3577;
constexpr int kIdMask = 3578;
constexpr int kIdGateway = 3579;
} // namespace IpPage
namespace MicPage {
constexpr int kIdGain1 = 1095;
} // namespace MicPage

// Each test works on a fresh default record owned by the fixture, while the globals the pages use
// point at it. Pages are opened one at a time into m_Page, edited through their controls, and the
// results are read back from the record and from g_bConfigModified.
class GeneralPagesTest : public NavProgramFolderTest
{
protected:
    // The record is installed in g_pMachineData before a page can be opened, and both flags are
    // cleared, so a set flag at the end of a test comes from that test.
    void SetUp() override
    {
        NavProgramFolderTest::SetUp();
        Select(u"QV005", 4);
        m_Data = std::make_unique<CMachineData>();
        m_Data->SetDefaults();
        g_pMachineData = m_Data.get();
        g_bConfigModified = false;
        g_MainFrameClosing = false;
    }
    void TearDown() override
    {
        // The page goes first, while g_pMachineData still points at the record it was opened on.
        // Restoring the globals before this would leave a live page beside a different record.
        m_Page.reset();
        g_pMachineData = m_SavedData;
        g_bConfigModified = m_SavedModified;
        g_MainFrameClosing = m_SavedClosing;
        NavProgramFolderTest::TearDown();
    }
    // Returns a reference into m_Data, so it reads what a page has just stored, and a value
    // written through it before Open is what that page loads.
    GENERAL_SETTINGS_DATA& General() { return m_Data->m_GeneralSettings; }

    // Builds the new page before the assignment destroys the one held so far, so references and
    // control pointers from an earlier Open are dead afterwards. The old page is dropped without a
    // call to close(), so a test that wants the closing store has to call Close itself.
    template <typename P>
    P& Open()
    {
        auto page = std::make_unique<P>();
        P& ref = *page;
        m_Page = std::move(page);
        m_Page->InitialUpdate();
        return ref;
    }
    // Opens a page by its catalogue row, as the page host makes it.
    CGeneralPage& OpenByName(const char* className)
    {
        m_Page = MakePageByRow<CGeneralPage>(className);
        EXPECT_NE(m_Page, nullptr) << className;
        m_Page->InitialUpdate();
        return *m_Page;
    }
    // The page object stays in m_Page after closing, so its state can still be asked for until the
    // next page replaces it.
    void Close() { m_Page->close(); }

    // A missing control is reported with its id, but the test goes on and the caller receives the
    // null pointer.
    template <typename T>
    T* Ctl(int id) const
    {
        T* control = Form::Ctl<T>(m_Page.get(), id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Types text into a box as the user does and leaves it.
    void TypeAndLeave(int id, const QString& text)
    {
        // The page need not be shown here, so no focus change would end the edit. The signal that
        // Qt sends on leaving a box is therefore emitted by hand after the keystrokes.
        auto* edit = Ctl<QLineEdit>(id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    // Types text into a box that keeps the focus.
    QLineEdit* TypeWithFocus(int id, const QString& text)
    {
        // A widget becomes the application's focus widget only in the active window, so the page
        // is shown and activated before setFocus. Without the wait, the focus check below would
        // depend on the window system's timing.
        m_Page->show();
        m_Page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_Page.get()));
        auto* edit = Ctl<QLineEdit>(id);
        edit->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), edit)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // With an empty text no key is sent: the old value stays in place and selected. Callers
        // use this to paste over the value or to step it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }

    // Owns the record that g_pMachineData borrows. It is declared before m_Page, so the page is
    // destroyed first even when only the destructors run.
    std::unique_ptr<CMachineData> m_Data;
    std::unique_ptr<CGeneralPage> m_Page;
    // These three initialisers run when the fixture is constructed, before SetUp overwrites the
    // globals, so they hold the values TearDown has to put back.
    CMachineData* m_SavedData = g_pMachineData;
    bool m_SavedModified = g_bConfigModified;
    bool m_SavedClosing = g_MainFrameClosing;
};

// One page of the shared checks: how it is named, its record, and one edit.
struct SharedCase
{
    // Serves as the catalogue row to open and as the trace text of a failure.
    const char* className;
    // Copies out the part of the machine data that the page edits. It returns a copy, so a result
    // taken earlier can be compared with the record after a store.
    std::function<std::vector<std::uint8_t>(CMachineData&)> bytes;
    // With undo false it changes the page, with undo true it puts the starting value back. The
    // cases that click a check box ignore undo, because a second click is the undo; they depend on
    // the calls alternating.
    std::function<void(GeneralPagesTest*, CGeneralPage&, bool undo)> edit;
};

// Takes the whole object representation, reserved bytes and padding included, so a comparison also
// notices a change in a field that the page does not show.
template <typename R>
std::vector<std::uint8_t> BytesOf(const R& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return {p, p + sizeof(R)};
}

// Uses click() rather than setChecked() so that the page's handlers for a user's click run as
// well. A disabled box ignores the call.
void ClickCheck(CGeneralPage& page, int id)
{
    Form::Ctl<QCheckBox>(&page, id)->click();
}

std::vector<SharedCase> SharedCases()
{
    // Covers the complete general settings, not just one page's fields, so a page that disturbs a
    // neighbour's setting fails its byte comparison.
    auto general = [](CMachineData& d) { return BytesOf(d.m_GeneralSettings); };
    return {
        {"CGenLanguageFrm", [](CMachineData& d) { return BytesOf(d.m_RadioInfo); },
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             Form::Ctl<QComboBox>(&page, CGenLanguageFrm::kIdLanguage)->setCurrentIndex(undo ? 0 : 5);
         }},
        {"CGenMiscellaneousFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenMiscellaneousFrm::kIdOption); }},
        {"CGenPasswordFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             const auto& row = CGenPasswordFrm::kIds[1];
             const QString text = undo ? QString() : QStringLiteral("12");
             // Clicks only if the box is not yet in the wanted state: undo false clicks an
             // unticked box, undo true a ticked one. The edit therefore works from either state,
             // unlike the plain toggles of the other cases.
             if (Form::Ctl<QCheckBox>(&page, row.check)->isChecked() == undo)
                 ClickCheck(page, row.check);
             // The box and its confirmation receive the same text, so the pair agrees both for the
             // change to 12 and for the undo to an empty text.
             Form::Ctl<QLineEdit>(&page, row.box)->setText(text);
             Form::Ctl<QLineEdit>(&page, row.confirm)->setText(text);
         }},
        {"CGenSaveFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             // The undo entry 2 has to match the power_save_mode of 2 that the shared test writes,
             // or the undone record would differ from the starting one.
             Form::Ctl<QComboBox>(&page, CGenSaveFrm::kIdMode)->setCurrentIndex(undo ? 2 : 3);
         }},
        {"CGenVibrateFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenVibrateFrm::kIdVibrate); }},
        {"CGenVoxFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenVoxFrm::kIdVox); }},
        {"CGenTemperatureProtectionFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) {
             // A declared page: its one row is its check box.
             ClickCheck(page, page.Form()->Rows().front().id);
         }},
        {"CGenLoneWorkFrm", [](CMachineData& d) { return BytesOf(d.m_ManDown); },
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenLoneWorkFrm::kIdFlag1); }},
        {"CGenKeyLockFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenKeyLockFrm::kIdAutoLock); }},
        {"CIPConfigFrm", [](CMachineData& d) { return BytesOf(d.m_IpConfig); },
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             auto* edit = Form::Ctl<QLineEdit>(&page, IpPage::kIdAddress);
             // setText alone does not count as leaving the box, hence the signal after it. The
             // undo text is the default address, which brings the four stored bytes back exactly.
             edit->setText(undo ? QStringLiteral("192.168.1.100") : QStringLiteral("10.0.0.7"));
             emit edit->editingFinished();
         }},
        {"CGenAudioFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             Form::Ctl<QComboBox>(&page, CGenAudioFrm::kIdChoice3)->setCurrentIndex(undo ? 9 : 4);
         }},
        {"CGenChanFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             Form::Ctl<QComboBox>(&page, CGenChanFrm::kIdMode)->setCurrentIndex(undo ? 0 : 3);
         }},
        {"CGenLcdFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenLcdFrm::kIdOption); }},
        {"CGenMicFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool undo) {
             auto* edit = Form::Ctl<QLineEdit>(&page, MicPage::kIdGain1);
             // The undo text has to be the gain of the default record, since the test compares
             // bytes after the undo. The change uses a negative number, so the sign has to pass
             // through the box too.
             edit->setText(undo ? QStringLiteral("13") : QStringLiteral("-7"));
             emit edit->editingFinished();
         }},
        {"CGenTimeFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGenTimeFrm::kIdHourFormatOn); }},
        {"CGpsFrm", general,
         [](GeneralPagesTest*, CGeneralPage& page, bool) { ClickCheck(page, CGpsFrm::kIdSwitch); }},
    };
}

// Runs five passes over each page: no edit, an undone edit, an edit while the main frame closes, a
// snapshot retaken after a store, and one real change. The order matters, because the fourth pass
// leaves the edited record behind for the fifth.
TEST_F(GeneralPagesTest, SharedBehaviourOfEveryPage)
{
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    // Values no page repairs on loading, away from the defaults.
    General().power_save_mode = 2;
    // The page shows this times five, so 15 appears as 75, the top of the range, and returns as 15
    // without being corrected.
    General().power_save_ratio = 15;
    // Zero has no entry in the level list: the list shows no selection and the store has to leave
    // the zero as it is.
    General().vox_level = 0;
    General().vox_delay = 37;
    General().temperature_protection = 0;
    // A value other than zero in a reserved byte makes the comparison fail if the IP page rebuilds
    // the record instead of updating its own fields.
    m_Data->m_IpConfig.ip_reserved[5] = 0x5A;
    m_Data->m_RadioInfo.radio_language = g_byRadioLanguage;
    General().tx_power_low = 3;
    std::memset(General().password2, 0, sizeof General().password2);

    for (const SharedCase& c : SharedCases()) {
        SCOPED_TRACE(c.className);
        // Taken once per page and used by all five passes, so each comparison is against the state
        // before the first opening.
        const std::vector<std::uint8_t> before = c.bytes(*m_Data);

        // Open and close without an edit.
        OpenByName(c.className);
        // Deactivating stores the page, so this pass shows that loading and storing an untouched
        // page gives identical bytes.
        m_Page->PageDeactivated();
        Close();
        EXPECT_EQ(c.bytes(*m_Data), before);
        EXPECT_FALSE(g_bConfigModified);

        // A change undone before closing.
        OpenByName(c.className);
        c.edit(this, *m_Page, false);
        // This store puts the change into the record. The undo after it is stored by closing
        // alone, and the flag stays clear because the record is back at its starting state, even
        // though stores took place in between.
        m_Page->PageDeactivated();
        c.edit(this, *m_Page, true);
        Close();
        EXPECT_EQ(c.bytes(*m_Data), before);
        EXPECT_FALSE(g_bConfigModified);

        // Nothing is stored while the main frame closes.
        OpenByName(c.className);
        c.edit(this, *m_Page, false);
        // Set before the deactivation because deactivating and closing would both store. It is
        // cleared again after the close, or the stores of the following passes would be suppressed
        // too.
        g_MainFrameClosing = true;
        m_Page->PageDeactivated();
        Close();
        g_MainFrameClosing = false;
        EXPECT_EQ(c.bytes(*m_Data), before);
        EXPECT_FALSE(g_bConfigModified);

        // A save retakes the snapshot: what was stored before it marks nothing.
        OpenByName(c.className);
        c.edit(this, *m_Page, false);
        m_Page->PageDeactivated();
        // Proves that the edit really changes bytes. Without this check an edit that did nothing
        // would pass the undo and closing-frame passes unnoticed.
        EXPECT_NE(c.bytes(*m_Data), before);
        // Closing now compares with a snapshot that already contains the change, so the flag stays
        // clear while the changed bytes remain in the record.
        m_Page->TakeSnapshot();
        Close();
        EXPECT_FALSE(g_bConfigModified);

        // One change sets the flag.
        OpenByName(c.className);
        // The record still holds the change from the pass before, so here the undo is itself the
        // single edit. It restores the starting bytes and, measured against this page's own
        // snapshot, counts as a modification.
        c.edit(this, *m_Page, true);
        Close();
        EXPECT_EQ(c.bytes(*m_Data), before);
        EXPECT_TRUE(g_bConfigModified);
        // The next page's first pass expects a clear flag.
        g_bConfigModified = false;
    }
}

// The box keeps the focus, so nothing has ended the edit when the page is deactivated. The
// deactivation has to check the pending text itself before it stores.
TEST_F(GeneralPagesTest, TypedSpinValueIsCheckedBeforeTheDeactivationStore)
{
    ScriptedPrompts prompts;
    // 13 is inside the range: the check puts it on the step grid before the store.
    General().power_save_mode = 1;
    Open<CGenSaveFrm>();
    TypeWithFocus(CGenSaveFrm::kIdValue, QStringLiteral("13"));
    m_Page->PageDeactivated();
    // The grid step is 5 and the text is brought down, not to the nearest step: 13 becomes 10
    // rather than 15. Stored in units of five, 10 is 2.
    EXPECT_EQ(Ctl<QLineEdit>(CGenSaveFrm::kIdValue)->text(), QStringLiteral("10"));
    EXPECT_EQ(General().power_save_ratio, 2);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());

    // 30 s is outside the delay range: brought to 25.5 before the store.
    General().vox_flag_1 = 1;
    General().vox_delay = 5;
    Open<CGenVoxFrm>();
    TypeWithFocus(CGenVoxFrm::kIdDelay, QStringLiteral("30"));
    m_Page->PageDeactivated();
    EXPECT_EQ(Ctl<QLineEdit>(CGenVoxFrm::kIdDelay)->text(), QStringLiteral("25.5"));
    // The delay is kept in tenths of a second, so 25.5 is stored as 255.
    EXPECT_EQ(General().vox_delay, 255);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

TEST_F(GeneralPagesTest, TypedNumbersOutsideTheirRangeTakeTheNearerEnd)
{
    struct Case
    {
        // One typed number and the text the box must show after it is left. The shown text is the
        // nearer end in the box's own unit, such as 0.1 for a typed 0 in the delay box.
        const char* page;
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"CGenSaveFrm", CGenSaveFrm::kIdValue, "80", "75"},
        {"CGenSaveFrm", CGenSaveFrm::kIdValue, "2", "5"},
        {"CGenVoxFrm", CGenVoxFrm::kIdDelay, "0", "0.1"},
        {"CGenLoneWorkFrm", CGenLoneWorkFrm::kIdResponse, "300", "255"},
        {"CGenLoneWorkFrm", CGenLoneWorkFrm::kIdResponse, "0", "1"},
        {"CGenLoneWorkFrm", CGenLoneWorkFrm::kIdReminder, "999", "255"},
    };
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    // These three switches enable the boxes used below. A disabled box would take no keystrokes
    // and keep its old text.
    General().power_save_mode = 1;
    General().vox_flag_1 = 1;
    m_Data->m_ManDown.loneWorkerFlag2 = 1;
    ScriptedPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.typed);
        OpenByName(c.page);
        TypeAndLeave(c.id, QString::fromLatin1(c.typed));
        EXPECT_EQ(Ctl<QLineEdit>(c.id)->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
}

// A text that cannot be a number is refused as it is typed or pasted: the
// box keeps its value (10 and 255 are not lost to the range's minimum), no
// message is shown, the record keeps its values and nothing counts as an
// edit. A number out of the range is still brought into it.
TEST_F(GeneralPagesTest, NumberBoxesRefuseTextsThatAreNoNumberAndKeepTheirValue)
{
    m_Data->m_ManDown.loneWorkerFlag2 = 1;
    m_Data->m_ManDown.loneWorkerResponseMinutes = 10;
    m_Data->m_ManDown.loneWorkerReminderSeconds = 255;
    Open<CGenLoneWorkFrm>();
    ScriptedPrompts prompts;
    struct Case
    {
        const char* name;
        QString text;
        // Typed text reaches the box key by key, pasted text as a whole. The mixed text 12a has to
        // be pasted: typed, its digits would already have replaced the value before the letter was
        // refused.
        bool paste;
    };
    const Case cases[] = {
        {"letters typed", QStringLiteral("abc"), false},
        {"a minus typed (no negative values)", QStringLiteral("-"), false},
        {"Chinese pasted", QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"), true},
        {"digits and a letter pasted", QStringLiteral("12a"), true},
    };
    for (int id : {CGenLoneWorkFrm::kIdResponse, CGenLoneWorkFrm::kIdReminder}) {
        const QString before = Ctl<QLineEdit>(id)->text();
        // Stops the test if the starting text is wrong, since the comparisons with it would then
        // prove nothing about the stored 10 and 255.
        ASSERT_EQ(before, id == CGenLoneWorkFrm::kIdResponse ? QStringLiteral("10") : QStringLiteral("255"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(id));
            QLineEdit* edit = nullptr;
            if (c.paste) {
                QApplication::clipboard()->setText(c.text);
                // The empty text only focuses the box and selects its value, so the paste would
                // replace the whole value if it were accepted.
                edit = TypeWithFocus(id, QString());
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                edit = TypeWithFocus(id, c.text);
            }
            EXPECT_EQ(edit->text(), before);
            // Tab takes the focus away and so ends the edit. The value must also survive the check
            // made on leaving, not just the refusal of the keys.
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_EQ(edit->text(), before);
        }
    }
    m_Page->PageDeactivated();
    EXPECT_EQ(m_Data->m_ManDown.loneWorkerResponseMinutes, 10);
    EXPECT_EQ(m_Data->m_ManDown.loneWorkerReminderSeconds, 255);
    EXPECT_TRUE(prompts.MessageTexts().isEmpty());
    // The clamp of a number out of the range stays.
    TypeAndLeave(CGenLoneWorkFrm::kIdResponse, QStringLiteral("300"));
    EXPECT_EQ(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdResponse)->text(), QStringLiteral("255"));
    Close();
    EXPECT_EQ(m_Data->m_ManDown.loneWorkerResponseMinutes, 255);
}

// Up and Down in a number box and the wheel over the box or its arrows step
// the value as the arrows do (range 5..75, step 5, wrapping at the ends); a
// stepped value is an edit: stored, and the configuration is modified.
TEST_F(GeneralPagesTest, UpDownKeysAndTheWheelStepANumberBoxAsItsArrowsDo)
{
    General().power_save_mode = 1;
    General().power_save_ratio = 2;  // shown as 10
    Open<CGenSaveFrm>();
    QLineEdit* edit = TypeWithFocus(CGenSaveFrm::kIdValue, QString());
    auto* spin = Ctl<CSubSpin>(CGenSaveFrm::kIdValueSpin);
    ASSERT_NE(spin, nullptr);
    // Sends the event straight to the widget, so the real pointer position does not matter. Qt
    // counts wheel angles in eighths of a degree, and 120 is one notch of an ordinary mouse wheel.
    auto wheel = [](QWidget* target, int angle) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        const char* shown;
    };
    // The steps form one sequence, each starting from the value the previous one left, so they
    // cannot be reordered or removed singly. Two half notches of 60 add up to one step, from 10 to
    // 15, and 240 gives two steps, from 15 to 25.
    const Step steps[] = {
        {"Up", [&] { QTest::keyClick(edit, Qt::Key_Up); }, "15"},
        {"Down", [&] { QTest::keyClick(edit, Qt::Key_Down); }, "10"},
        {"Down", [&] { QTest::keyClick(edit, Qt::Key_Down); }, "5"},
        {"Down at the minimum wraps", [&] { QTest::keyClick(edit, Qt::Key_Down); }, "75"},
        {"Up at the maximum wraps", [&] { QTest::keyClick(edit, Qt::Key_Up); }, "5"},
        {"wheel up over the box", [&] { wheel(edit, 120); }, "10"},
        {"half a notch does nothing yet", [&] { wheel(edit, 60); }, "10"},
        {"the other half steps", [&] { wheel(edit, 60); }, "15"},
        {"two notches at once", [&] { wheel(edit, 240); }, "25"},
        {"wheel down over the up arrow", [&] { wheel(spin->UpButton(), -120); }, "20"},
        {"wheel up over the down arrow", [&] { wheel(spin->DownButton(), 120); }, "25"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(edit->text(), QString::fromLatin1(s.shown));
    }
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the box keeps the focus";
    m_Page->PageDeactivated();
    // The sequence ends at 25, which is stored as 25 / 5 = 5. It began at 2, so closing finds a
    // real change.
    EXPECT_EQ(General().power_save_ratio, 5);
    Close();
    EXPECT_TRUE(g_bConfigModified);

    // A disabled row (the first mode) steps nothing.
    g_bConfigModified = false;
    General().power_save_mode = 0;
    Open<CGenSaveFrm>();
    QLineEdit* off = Ctl<QLineEdit>(CGenSaveFrm::kIdValue);
    ASSERT_FALSE(off->isEnabled());
    const QString shown = off->text();
    // The wheel goes to the spin control itself here, not to one of its arrow buttons, and must
    // still leave the disabled box's text alone.
    wheel(Ctl<CSubSpin>(CGenSaveFrm::kIdValueSpin), 120);
    EXPECT_EQ(off->text(), shown);
    Close();
    EXPECT_FALSE(g_bConfigModified);
}

TEST_F(GeneralPagesTest, PowerSaveShowsTimesFiveAndTheFirstModeDisablesTheValue)
{
    General().power_save_mode = 4;
    General().power_save_ratio = 15;
    Open<CGenSaveFrm>();
    auto* mode = Ctl<QComboBox>(CGenSaveFrm::kIdMode);
    auto* value = Ctl<QLineEdit>(CGenSaveFrm::kIdValue);
    EXPECT_EQ(mode->count(), 15);
    EXPECT_EQ(mode->currentIndex(), 4);
    EXPECT_EQ(value->text(), QStringLiteral("75"));
    EXPECT_TRUE(value->isEnabled());
    EXPECT_EQ(Ctl<QLineEdit>(CGenSaveFrm::kIdValue)->text(), QStringLiteral("75"));
    // Typed while the box is still enabled. Choosing the first mode afterwards disables the box
    // but does not discard the 40, which is stored as 8.
    TypeAndLeave(CGenSaveFrm::kIdValue, QStringLiteral("40"));
    mode->setCurrentIndex(0);
    EXPECT_FALSE(value->isEnabled());
    EXPECT_FALSE(Form::Ctl<QWidget>(m_Page.get(), CGenSaveFrm::kIdValueLabel)->isEnabled());
    m_Page->PageDeactivated();
    EXPECT_EQ(General().power_save_mode, 0);
    EXPECT_EQ(General().power_save_ratio, 8);  // still stored
    EXPECT_EQ(General().power_save_mode, 0);
    // The box follows the list at once, without a store or a reopening.
    mode->setCurrentIndex(1);
    EXPECT_TRUE(value->isEnabled());
}

// vibrate_flag_1 is the main switch and the other four flags are its options. With the switch off
// the options show off whatever the record holds, and a store writes what is shown.
TEST_F(GeneralPagesTest, VibrateOffShowsTheOptionsOffAndSwitchingStoresThem)
{
    General().vibrate_flag_1 = 0;
    General().vibrate_flag_3 = 1;
    Open<CGenVibrateFrm>();
    auto* option = Ctl<QCheckBox>(CGenVibrateFrm::kOptionIds[1]);
    EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(option->isEnabled());
    // A visit writes the option back off, as it is shown.
    g_bConfigModified = false;
    // No control was touched, yet the option goes from 1 to 0 in the record, so closing this page
    // marks the configuration as modified.
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vibrate_flag_3, 0);
    m_Page->close();
    EXPECT_TRUE(g_bConfigModified);
    // Vibrate on: a visit keeps the options as they are.
    General().vibrate_flag_1 = 1;
    General().vibrate_flag_4 = 1;
    g_bConfigModified = false;
    Open<CGenVibrateFrm>();
    m_Page->PageDeactivated();
    m_Page->close();
    EXPECT_EQ(General().vibrate_flag_4, 1);
    EXPECT_FALSE(g_bConfigModified);
    General().vibrate_flag_1 = 0;
    General().vibrate_flag_4 = 0;
    // Opened with the switch off, so all the options show unticked and a single click on each one
    // ticks it below.
    Open<CGenVibrateFrm>();

    // On: the options can be ticked; off again clears all four.
    Ctl<QCheckBox>(CGenVibrateFrm::kIdVibrate)->click();
    for (int id : CGenVibrateFrm::kOptionIds) {
        ASSERT_TRUE(Ctl<QCheckBox>(id)->isEnabled());
        Ctl<QCheckBox>(id)->click();
    }
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vibrate_flag_1, 1);
    for (std::uint8_t f : {General().vibrate_flag_2, General().vibrate_flag_3, General().vibrate_flag_4,
                           General().vibrate_flag_5})
        EXPECT_EQ(f, 1);
    // Only the main switch is clicked; the four options must be cleared by the page, not by clicks
    // of their own.
    Ctl<QCheckBox>(CGenVibrateFrm::kIdVibrate)->click();
    m_Page->PageDeactivated();
    for (std::uint8_t f : {General().vibrate_flag_1, General().vibrate_flag_2, General().vibrate_flag_3,
                           General().vibrate_flag_4, General().vibrate_flag_5})
        EXPECT_EQ(f, 0);

    // Switched on and off again, the options shown off at opening are
    // stored off too.
    General().vibrate_flag_4 = 1;
    Open<CGenVibrateFrm>();
    Ctl<QCheckBox>(CGenVibrateFrm::kIdVibrate)->click();
    Ctl<QCheckBox>(CGenVibrateFrm::kIdVibrate)->click();
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vibrate_flag_4, 0);
}

TEST_F(GeneralPagesTest, VoxTickTurnsTheThirdOptionOnAndUntickKeepsIt)
{
    General().vox_flag_1 = 0;
    General().vox_flag_4 = 0;
    Open<CGenVoxFrm>();
    auto* vox = Ctl<QCheckBox>(CGenVoxFrm::kIdVox);
    auto* option3 = Ctl<QCheckBox>(CGenVoxFrm::kIdOption3);
    EXPECT_FALSE(option3->isChecked());
    // The list mixes check boxes, a combo box, a line edit and labels, so the controls are fetched
    // as plain widgets.
    for (int id : {CGenVoxFrm::kIdPttOption, CGenVoxFrm::kIdOption2, CGenVoxFrm::kIdOption3, CGenVoxFrm::kIdLevel,
                   CGenVoxFrm::kIdDelay, CGenVoxFrm::kIdDelayLabel, CGenVoxFrm::kIdLevelLabel})
        EXPECT_FALSE(Form::Ctl<QWidget>(m_Page.get(), id)->isEnabled()) << id;
    vox->click();
    EXPECT_TRUE(option3->isChecked());
    EXPECT_TRUE(Ctl<QComboBox>(CGenVoxFrm::kIdLevel)->isEnabled());
    // Unticking VOX disables the third option but leaves the tick that the first click gave it.
    vox->click();
    EXPECT_TRUE(option3->isChecked());
    EXPECT_FALSE(option3->isEnabled());

    // Opened with VOX on, the third option shows as stored.
    General().vox_flag_1 = 1;
    // The record holds VOX on and this option off. Only the click on the VOX box turns the option
    // on; loading a page must not do it.
    General().vox_flag_4 = 0;
    Open<CGenVoxFrm>();
    EXPECT_FALSE(Ctl<QCheckBox>(CGenVoxFrm::kIdOption3)->isChecked());
}

TEST_F(GeneralPagesTest, VoxLevelAndDelayStoreAsShown)
{
    General().vox_flag_1 = 1;
    General().vox_level = 0;
    Open<CGenVoxFrm>();
    auto* level = Ctl<QComboBox>(CGenVoxFrm::kIdLevel);
    EXPECT_EQ(level->count(), 10);
    // The stored level is the list index plus one, so 0 means no selection. Storing that state
    // writes 0 again, and index 9 is stored as 10.
    EXPECT_EQ(level->currentIndex(), -1);
    TypeAndLeave(CGenVoxFrm::kIdDelay, QStringLiteral("2.5"));
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vox_level, 0);
    EXPECT_EQ(General().vox_delay, 25);
    level->setCurrentIndex(9);
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vox_level, 10);
    // A new page reads both values from the record, which checks the way back: 25 shows as 2.5 and
    // level 10 as the text 10.
    Open<CGenVoxFrm>();
    EXPECT_EQ(Ctl<QLineEdit>(CGenVoxFrm::kIdDelay)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(Ctl<QComboBox>(CGenVoxFrm::kIdLevel)->currentText(), QStringLiteral("10"));
}

TEST_F(GeneralPagesTest, LeavingWithVoxOffClearsTheVoxOfEveryUsedChannel)
{
    // Fills a slot as a used channel: it gets a number, its slot plus one, and has its own vox set
    // so that clearing it can be seen.
    auto place = [this](int slot, std::uint8_t mode) {
        CHANNEL_DATA& c = m_Data->m_Channels[slot];
        c.number = static_cast<std::uint16_t>(slot + 1);
        c.mode = mode;
        c.vox = 1;
    };
    place(0, 1);    // analog
    place(7, 0);    // digital
    place(1023, 1); // the last slot
    m_Data->m_Channels[3].vox = 1; // a free slot keeps its bytes
    // The number 0xFFFF marks the slot as free. Its vox stays 1 to the end, which shows that the
    // clearing passes over free slots.
    m_Data->m_Channels[3].number = 0xFFFF;

    General().vox_flag_1 = 1;
    Open<CGenVoxFrm>();
    m_Page->PageDeactivated();
    EXPECT_EQ(m_Data->m_Channels[0].vox, 1);  // VOX on: nothing changes

    // VOX was on when the page opened, so one click turns it off. The channels are cleared by the
    // deactivation store that follows.
    Ctl<QCheckBox>(CGenVoxFrm::kIdVox)->click();
    m_Page->PageDeactivated();
    EXPECT_EQ(General().vox_flag_1, 0);
    for (int slot : {0, 7, 1023})
        EXPECT_EQ(m_Data->m_Channels[slot].vox, 0) << slot;
    EXPECT_EQ(m_Data->m_Channels[3].vox, 1);
}

TEST_F(GeneralPagesTest, TemperatureProtectionIsOneCheckAndTheOkButtonClosesThePage)
{
    General().temperature_protection = 1;
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    OpenByName("CGenTemperatureProtectionFrm");
    // An assertion rather than an expectation, because front() on an empty row list would be
    // undefined.
    ASSERT_EQ(m_Page->Form()->Rows().size(), 1U);
    auto* check = Ctl<QCheckBox>(m_Page->Form()->Rows().front().id);
    EXPECT_TRUE(check->isChecked());
    check->click();
    ASSERT_NE(Form::Ctl<QPushButton>(m_Page.get(), CGeneralPage::kIdOkAlt), nullptr);
    // No deactivation comes before this click, so closing through the button has to store the
    // unticked box by itself.
    Form::Ctl<QPushButton>(m_Page.get(), CGeneralPage::kIdOkAlt)->click();
    EXPECT_TRUE(m_Page->HasClosed());
    EXPECT_EQ(General().temperature_protection, 0);
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(GeneralPagesTest, IpPageShowsTheDefaultsStoresBlankAsZeroAndKeepsTheReservedBytes)
{
    // The pattern 0xA5 differs from zero, so reserved bytes that were cleared or rewritten would
    // show up after the store.
    std::memset(m_Data->m_IpConfig.ip_reserved, 0xA5, sizeof m_Data->m_IpConfig.ip_reserved);
    OpenByName("CIPConfigFrm");
    EXPECT_EQ(Ctl<QLineEdit>(IpPage::kIdAddress)->text(), QStringLiteral("192.168.1.100"));
    EXPECT_EQ(Ctl<QLineEdit>(IpPage::kIdMask)->text(), QStringLiteral("255.255.255.254"));
    EXPECT_EQ(Ctl<QLineEdit>(IpPage::kIdGateway)->text(), QStringLiteral("192.168.1.1"));
    // The page has not been shown, so isVisible would be false in any case. isVisibleTo asks
    // whether the button would appear if the page did.
    EXPECT_FALSE(m_Page->HelpButton()->isVisibleTo(m_Page.get()));

    // Cleared without ending the edit, so the store itself has to turn the blank text into four
    // zero bytes.
    Ctl<QLineEdit>(IpPage::kIdAddress)->clear();
    // The empty third field is stored as zero, which makes 10, 1, 0, 9. The mask is left alone and
    // must keep its default bytes.
    TypeAndLeave(IpPage::kIdGateway, QStringLiteral("10.1..9"));
    m_Page->PageDeactivated();
    const IP_CONFIG_DATA& ip = m_Data->m_IpConfig;
    EXPECT_EQ(std::vector<int>(ip.ip_address, ip.ip_address + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(ip.ip_gateway, ip.ip_gateway + 4), (std::vector<int>{10, 1, 0, 9}));
    EXPECT_EQ(std::vector<int>(ip.ip_mask, ip.ip_mask + 4), (std::vector<int>{255, 255, 255, 254}));
    for (std::uint8_t b : ip.ip_reserved)
        ASSERT_EQ(b, 0xA5);

    // A field above 255 or a fifth field cannot be typed.
    auto* mask = Ctl<QLineEdit>(IpPage::kIdMask);
    mask->clear();
    // The keys are judged one at a time: 2 and 25 are accepted, and the 6 is refused because 256
    // is above 255.
    QTest::keyClicks(mask, QStringLiteral("256"));
    EXPECT_EQ(mask->text(), QStringLiteral("25"));
    mask->clear();
    // The fourth dot is refused because there are already four fields. The 5 after it then joins
    // the last field, giving 45.
    QTest::keyClicks(mask, QStringLiteral("1.2.3.4.5"));
    EXPECT_EQ(mask->text(), QStringLiteral("1.2.3.45"));
}

TEST_F(GeneralPagesTest, LoneWorkerReminderFollowsItsSwitchAndIsStillWritten)
{
    MAN_DOWN_DATA& md = m_Data->m_ManDown;
    md.loneWorkerFlag2 = 1;
    md.loneWorkerReminderSeconds = 40;
    // This value belongs to a box that stays hidden. It is still loaded and must come through the
    // store unchanged.
    md.loneWorkerTime3Seconds = 77;
    Open<CGenLoneWorkFrm>();
    EXPECT_FALSE(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdTime3)->isVisibleTo(m_Page.get()));
    EXPECT_EQ(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdTime3)->text(), QStringLiteral("77"));
    EXPECT_TRUE(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdReminder)->isEnabled());
    // Switching the reminder off disables its box but keeps the 40 in it, and the store writes
    // that number together with the cleared switch.
    Ctl<QCheckBox>(CGenLoneWorkFrm::kIdReminderOn)->click();
    EXPECT_FALSE(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdReminder)->isEnabled());
    EXPECT_FALSE(Form::Ctl<QWidget>(m_Page.get(), CGenLoneWorkFrm::kIdReminderLabel)->isEnabled());
    TypeAndLeave(CGenLoneWorkFrm::kIdResponse, QStringLiteral("12"));
    m_Page->PageDeactivated();
    EXPECT_EQ(md.loneWorkerFlag2, 0);
    EXPECT_EQ(md.loneWorkerReminderSeconds, 40);
    EXPECT_EQ(md.loneWorkerResponseMinutes, 12);
    EXPECT_EQ(md.loneWorkerTime3Seconds, 77);
    Close();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(GeneralPagesTest, LoneWorkerShowsTheRecordAfreshWhenActivated)
{
    MAN_DOWN_DATA& md = m_Data->m_ManDown;
    md.loneWorkerResponseMinutes = 10;
    Open<CGenLoneWorkFrm>();
    m_Page->PageDeactivated();
    // Another page writes the record while this one is inactive.
    md.loneWorkerResponseMinutes = 33;
    md.loneWorkerFlag1 = 1;
    m_Page->PageActivated();
    EXPECT_EQ(Ctl<QLineEdit>(CGenLoneWorkFrm::kIdResponse)->text(), QStringLiteral("33"));
    EXPECT_TRUE(Ctl<QCheckBox>(CGenLoneWorkFrm::kIdFlag1)->isChecked());
    // Storing again shows that the page really took over the new values. Had it kept its old
    // controls, this store would put the 10 minutes back and clear the flag.
    m_Page->PageDeactivated();
    EXPECT_EQ(md.loneWorkerResponseMinutes, 33);
    EXPECT_EQ(md.loneWorkerFlag1, 1);
}

TEST_F(GeneralPagesTest, KeyLockDelayShowsItsEntryOrTheFirstAndFollowsTheSwitch)
{
    // Pairs of a stored delay and the text shown for it. 15 and 0 are not offered by the list, so
    // the first entry, 5, stands in for them.
    const std::pair<int, const char*> shown[] = {{5, "5"}, {10, "10"}, {30, "30"}, {60, "60"}, {15, "5"}, {0, "5"}};
    for (const auto& [value, text] : shown) {
        SCOPED_TRACE(value);
        General().key_lock_auto = 1;
        General().key_lock_time = static_cast<std::uint8_t>(value);
        Open<CGenKeyLockFrm>();
        EXPECT_EQ(Ctl<QComboBox>(CGenKeyLockFrm::kIdDelay)->currentText(), QString::fromLatin1(text));
        // A visit keeps a delay the list offers and writes any other as the
        // first entry it shows.
        m_Page->PageDeactivated();
        // What is stored equals the shown text read as a number: 30 stays 30, while 15 is
        // rewritten as 5.
        EXPECT_EQ(General().key_lock_time, QString::fromLatin1(text).toInt());
    }
    // A delay the user picks is stored by its entry.
    const std::map<std::string, int> stored = {{"5", 5}, {"10", 10}, {"30", 30}, {"60", 60}};
    General().key_lock_time = 15;
    Open<CGenKeyLockFrm>();
    auto* list = Ctl<QComboBox>(CGenKeyLockFrm::kIdDelay);
    // The page opens on the first entry because 15 is not offered. Starting with index 2 makes
    // each pick a real change: 30, then 5, then 10.
    for (int i : {2, 0, 1}) {
        list->setCurrentIndex(i);
        m_Page->PageDeactivated();
        EXPECT_EQ(General().key_lock_time, stored.at(list->currentText().toStdString())) << i;
    }

    // With no entry selected the delay is kept; unticked, the list is disabled but still written.
    General().key_lock_time = 30;
    Open<CGenKeyLockFrm>();
    auto* delay = Ctl<QComboBox>(CGenKeyLockFrm::kIdDelay);
    // Without a selection there is no number to store, so the 30 in the record has to stay.
    delay->setCurrentIndex(-1);
    m_Page->PageDeactivated();
    EXPECT_EQ(General().key_lock_time, 30);
    Ctl<QCheckBox>(CGenKeyLockFrm::kIdAutoLock)->click();
    EXPECT_FALSE(delay->isEnabled());
    EXPECT_FALSE(Form::Ctl<QWidget>(m_Page.get(), CGenKeyLockFrm::kIdDelayLabel)->isEnabled());
    // A disabled list can still be changed from code. Index 3 is stored as 60 along with the
    // cleared switch, so the switch does not hold back the delay.
    delay->setCurrentIndex(3);
    m_Page->PageDeactivated();
    EXPECT_EQ(General().key_lock_auto, 0);
    EXPECT_EQ(General().key_lock_time, 60);
}

// Checks the path from a command id through the registry to a page object, which the other tests
// skip by naming the class or its catalogue row.
TEST_F(GeneralPagesTest, EveryPageOpensByItsPageCommand)
{
    CPageRegistry::Instance().Register(kGeneralPageLibrary);
    const std::pair<unsigned, const char*> commands[] = {
        {ID_PAGE_GEN_LANGUAGE, "CGenLanguageFrm"}, {ID_PAGE_GEN_MISCELLANEOUS, "CGenMiscellaneousFrm"}, {ID_PAGE_GEN_PASSWORD, "CGenPasswordFrm"},
        {ID_PAGE_GEN_BATTERY_SAVE, "CGenSaveFrm"}, {ID_PAGE_GEN_VIBRATION, "CGenVibrateFrm"}, {ID_PAGE_GEN_VOX, "CGenVoxFrm"},
        {ID_PAGE_GEN_TEMPERATURE_PROTECTION, "CGenTemperatureProtectionFrm"}, {ID_PAGE_IP_CONFIGURATION, "CIPConfigFrm"}, {ID_PAGE_GEN_LONE_WORKER, "CGenLoneWorkFrm"},
        {ID_PAGE_GEN_KEY_LOCK, "CGenKeyLockFrm"}};
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(name);
        const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(command);
        // Asserted because the factory is called on the next line.
        ASSERT_TRUE(static_cast<bool>(open.factory));
        // The cast gives null if the factory makes some other kind of page, which the assertion
        // below reports. Otherwise m_Page takes ownership and releases the page of the previous
        // command.
        m_Page.reset(dynamic_cast<CGeneralPage*>(open.factory()));
        ASSERT_NE(m_Page, nullptr);
        EXPECT_EQ(m_Page->objectName(), QString::fromLatin1(name));
        m_Page->InitialUpdate();
        // The caption, help topic and form list are read after InitialUpdate, the same point at
        // which a page is ready in the other tests.
        EXPECT_FALSE(m_Page->PageCaption().empty());
        EXPECT_FALSE(m_Page->HelpTopic().empty());
        EXPECT_EQ(m_Page->PageForms().size(), 1u);
    }
}

} // namespace
