// The repeater's channel grid as a technician meets it, opened by its menu
// command in the main frame: a frequency's editor shows the frequency whole,
// and a frequency typed as 445.5 is shown in the grid's own form at once,
// as the page shows it once opened again.
#include "common/PageCommandIds.h"
#include "common/controls/MSHFlexGrid.h"
#include "pages/base/GridCellEditors.h"
#include "pages/repeater/RepeaterChnInfo.h"
#include "pages/repeater/RepeaterChnRules.h"
#include "repeater/RepeaterChannels.h"
#include "support/CellEditorChecks.h"
#include "RepeaterPageFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace RepeaterChnRules;

namespace {

class RepeaterChannelGridKeysTest : public RepeaterPageTest
{
protected:
    // The channel list page the menu command opens, on a document of one
    // analog channel sending on 400 MHz.
    CRepeaterChnInfo* OpenByCommand()
    {
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        REPEATER_CHANNEL_DATA channel = Ch(0);
        channel.send_freq = RepeaterMhzToHz(400);
        g_RepeaterData.SetChannel(channel, 0);
        m_Frame->resize(1280, 900);
        m_Frame->show();
        QApplication::setActiveWindow(m_Frame.get());
        EXPECT_TRUE(m_Frame->OnCommand(ID_PAGE_RPT_CHANNELS));
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<CRepeaterChnInfo*>(RepeaterPages()->FindPage(kRepeaterNodeChannelList));
        EXPECT_NE(page, nullptr);
        return page;
    }

    // The send frequency's editor of the first channel, opened by F2.
    static QLineEdit* OpenSendEditor(CRepeaterChnInfo* page)
    {
        CMSHFlexGrid* grid = page->Grid();
        grid->setFocus(Qt::TabFocusReason);
        grid->SetRow(1);
        grid->SetCol(kColSend);
        QTest::keyClick(grid, Qt::Key_F2);
        QCoreApplication::processEvents();
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};

} // namespace

TEST_F(RepeaterChannelGridKeysTest, TheFrequencyEditorShowsTheFrequencyWhole)
{
    CRepeaterChnInfo* page = OpenByCommand();
    ASSERT_NE(page, nullptr);
    QLineEdit* editor = OpenSendEditor(page);
    ASSERT_NE(editor, nullptr) << "F2 opens no editor on the send frequency";
    EXPECT_EQ(editor->text(), "400.000000");
    EXPECT_TRUE(cell_editor_checks::ShowsTextWhole(editor))
        << "the editor needs " << cell_editor_checks::TextPixels(editor) << " pixels and shows "
        << cell_editor_checks::TextRoom(editor) << ": its first digit is scrolled away";
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(RepeaterChannelGridKeysTest, AFrequencyTypedShortIsShownInTheGridsForm)
{
    CRepeaterChnInfo* page = OpenByCommand();
    ASSERT_NE(page, nullptr);
    QLineEdit* editor = OpenSendEditor(page);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "445.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ch(0).send_freq, 445500000u);
    EXPECT_EQ(page->Grid()->TextMatrix(1, kColSend), "445.500000");
    // And so the page shows it opened again.
    m_Frame->CloseAllPages();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_Frame->OnCommand(ID_PAGE_RPT_CHANNELS));
    QCoreApplication::processEvents();
    auto* again = dynamic_cast<CRepeaterChnInfo*>(RepeaterPages()->FindPage(kRepeaterNodeChannelList));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Grid()->TextMatrix(1, kColSend), "445.500000");
}
