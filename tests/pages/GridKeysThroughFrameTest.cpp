// A technician at the keyboard on the grid pages, each page opened by its
// command in the main frame as a user opens it: Escape ends a cell editor
// and keeps the cell's value, so the arrows after it move the current cell;
// Tab and Shift+Tab reach every control of the PDT contact page; the
// encryption key grid, greyed out while encryption is off, opens no editor.
#include "common/Globals.h"
#include "common/PageCommandIds.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/ReadingOrder.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "pages/AllPages.h"
#include "pages/base/GridCellEditors.h"
#include "pages/channels/DigiChanInfoFrm.h"
#include "pages/base/EncryptKeyControls.h"
#include "pages/messages/EncryptFrm.h"
#include "pages/pdt/PdtContactFrm.h"
#include "shell/MainFrame.h"
#include "shell/PageHost.h"
#include "support/AllPagesScope.h"
#include "support/CellEditorChecks.h"
#include "support/LanguageScope.h"
#include "support/MainFrameScope.h"
#include "support/ModalCloser.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using main_frame_test::Settle;
using saved_file_fixtures::FixtureCase;

class GridKeysThroughFrameTest : public ::testing::Test
{
protected:
    saved_file_fixtures::FixtureScope scope;
    LanguageScope language{"gridkeysframe"};
    TempDir dir{"gridkeysframe"};
    ScriptedPrompts prompts;
    ModalCloser closer;
    AllPagesScope registry;
    std::unique_ptr<CMachineData> data;
    main_frame_test::MainFrameScope frame;

    // The main frame on the filled configuration of a radio, saved.
    void OpenFilled(FixtureCase radio)
    {
        prompts.DismissUnscripted();
        data = std::make_unique<CMachineData>();
        CTreeFile image(saved_file_fixtures::SaveFilled(radio));
        ASSERT_TRUE(data->LoadImage(image));
        ASSERT_TRUE(main_frame_test::OpenAsSaved(*data, dir / "grid.dat"));
        frame.Make();
        frame->resize(1280, 900);
        Settle();
    }

    void TearDown() override { frame.Close(); }

    // The page a command opens, active in the frame.
    template <typename P>
    P* Open(int command)
    {
        EXPECT_TRUE(frame->OnCommand(command));
        Settle();
        auto* page = dynamic_cast<P*>(frame->PageHost()->ActivePage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing holds the focus";
        QTest::keyClick(focus, key, modifiers);
        Settle();
    }
};

// Channel 1's receive frequency opened by a click and typed into, Escape,
// Down, Down, Right, F2, Ctrl+A, 150.05, Return: channel 1 keeps its
// receive frequency, and channel 3 takes 150.05 as its transmit frequency.
TEST_F(GridKeysThroughFrameTest, EscapeEndsTheCellEditorAndTheArrowsThenMoveTheCurrentCell)
{
    OpenFilled({u"QV005", 4});
    auto* page = Open<CDigiChanInfoFrm>(ID_PAGE_DIGITAL_CHANNELS);
    ASSERT_NE(page, nullptr);
    CMSHFlexGrid* grid = page->Grid();
    ASSERT_GE(grid->Rows(), 4);
    const int first = page->NumberOfRow(1);
    const int third = page->NumberOfRow(3);
    ASSERT_NE(first, 0);
    ASSERT_NE(third, 0);
    const CHANNEL_DATA before1 = data->m_Channels[first - 1];
    const double tx3 = data->m_Channels[third - 1].txFrequency;

    ASSERT_TRUE(cell_editor_checks::ClickCell(grid, 1, CDigiChanInfoFrm::ColRx));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the click opens no text editor";
    QTest::keyClicks(editor, "1");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible()) << "Escape leaves the cell editor open";
    EXPECT_EQ(QApplication::focusWidget(), grid) << "Escape leaves the focus off the grid";
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), CDigiChanInfoFrm::ColTx);
    Press(Qt::Key_F2);
    Press(Qt::Key_A, Qt::ControlModifier);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, "150.05");
    Press(Qt::Key_Return);
    ASSERT_TRUE(page->StoreShown());

    EXPECT_EQ(data->m_Channels[first - 1].rxFrequency, before1.rxFrequency) << "channel 1 took a value typed elsewhere";
    EXPECT_EQ(data->m_Channels[first - 1].txFrequency, before1.txFrequency);
    EXPECT_NE(tx3, 150.05);
    EXPECT_NEAR(data->m_Channels[third - 1].txFrequency, 150.05, 1e-9) << "channel 3 did not take what was typed";
    EXPECT_EQ(grid->TextMatrix(3, CDigiChanInfoFrm::ColTx), "150.050000");
}

// The PDT contact page: from the grid and from the start number box, Tab
// reaches every control, Call Type, Batch Add, Add, Remove, OK and Help
// among them, as Shift+Tab does.
TEST_F(GridKeysThroughFrameTest, TabAndShiftTabReachEveryControlOfThePdtContactPage)
{
    OpenFilled({u"QL665", 18});
    auto* page = Open<CPdtContactFrm>(ID_PAGE_PDT_CONTACTS);
    ASSERT_NE(page, nullptr);
    const std::vector<QWidget*> stops = ReadingOrder::TabStops(page);
    ASSERT_GE(stops.size(), 8u);
    std::set<QWidget*> all(stops.begin(), stops.end());
    auto* start = page->findChild<QLineEdit*>(QString::number(CPdtContactFrm::kIdStart));
    ASSERT_NE(start, nullptr);
    std::vector<QWidget*> named;
    for (const int id : {CPdtContactFrm::kIdType, CPdtContactFrm::kIdBatchAdd, CPdtContactFrm::kIdOk})
        if (QWidget* w = page->findChild<QWidget*>(QString::number(id)))
            named.push_back(w);
    EXPECT_EQ(named.size(), 3u);
    for (QWidget* from : {static_cast<QWidget*>(start), static_cast<QWidget*>(page->findChild<CMSHFlexGrid*>())}) {
        ASSERT_NE(from, nullptr);
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(forward ? "Tab" : "Shift+Tab") + " from " + from->metaObject()->className());
            from->setFocus(Qt::TabFocusReason);
            Settle();
            std::set<QWidget*> reached;
            for (std::size_t step = 0; step < stops.size() * 3; ++step) {
                Press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                if (QWidget* stop = ReadingOrder::StopHolding(stops, QApplication::focusWidget()))
                    reached.insert(stop);
            }
            for (QWidget* w : named)
                EXPECT_TRUE(reached.count(w)) << "never reaches " << w->objectName().toStdString();
            EXPECT_EQ(reached, all);
        }
    }
}

// The encryption key grid while encryption is off: greyed out, it opens no
// editor by a click, a double click, F2, Return or typing, and a name typed
// after a click is not stored; switched on, a click opens the name editor.
TEST_F(GridKeysThroughFrameTest, TheKeyGridWhileEncryptionIsOffOpensNoEditor)
{
    OpenFilled({u"QV005", 4});
    data->m_EncryptionKeys.encryption_on = 0;
    auto* page = Open<CEncryptFrm>(ID_PAGE_ENCRYPTION);
    ASSERT_NE(page, nullptr);
    CMSHFlexGrid* grid = page->findChild<CMSHFlexGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(grid->Rows(), 2);
    ASSERT_FALSE(grid->isEnabled());
    const ENCRYPT_KEY_DATA key = data->m_EncryptionKeys.keys[0];
    // The name editor, made as it first opens.
    const auto editorShown = [page] {
        const auto* editor = page->findChild<QLineEdit*>(QString::number(CEncryptFrm::kIdEdit));
        return editor != nullptr && editor->isVisible();
    };

    const std::optional<QPoint> name = cell_editor_checks::CellPoint(grid, 1, CEncryptFrm::kColName);
    ASSERT_TRUE(name.has_value());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, *name);
    Settle();
    EXPECT_FALSE(editorShown()) << "a click opens the name editor";
    if (editorShown()) {
        Press(Qt::Key_X);
        Press(Qt::Key_Return);
    }
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, *name);
    Settle();
    EXPECT_FALSE(editorShown()) << "a double click opens the name editor";
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_X}) {
        QTest::keyClick(grid, key);
        Settle();
        EXPECT_FALSE(editorShown()) << "key " << key << " opens an editor";
    }
    ASSERT_TRUE(page->StoreShown());
    EXPECT_EQ(std::u16string(data->m_EncryptionKeys.keys[0].key_name), std::u16string(key.key_name))
        << "the greyed-out grid stored a name";

    // Encryption on: the grid takes the click.
    auto* on = page->findChild<QCheckBox*>(QString::number(EncryptKeyIds::kEnabled));
    ASSERT_NE(on, nullptr);
    on->click();
    Settle();
    ASSERT_TRUE(grid->isEnabled());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, *name);
    Settle();
    EXPECT_TRUE(editorShown()) << "the grid switched on opens no name editor";
}

} // namespace
