// Every dialog of the program fits a 1600 x 1000 screen at twice the scale
// (800 x 500 device-independent pixels), with room for a title bar, and
// every control it shows can be reached: it lies inside the dialog, or
// inside a scroll area of the dialog that can bring it into view.
#include "dialogs/DialogTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>

#include <sstream>

namespace dialog_test {
namespace {

// The least a window system's title bar takes above a window.
constexpr int kTitleBar = 24;

TEST(DialogScreen, IsOne1600x1000ScreenAtTwiceTheScale)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry().size(), QSize(800, 500));
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), 2.0);
}

class DialogScreenFit : public testing::TestWithParam<std::size_t>
{
};

TEST_P(DialogScreenFit, FitsTheScreenAndEveryControlCanBeReached)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    ASSERT_NE(opened, nullptr);
    QDialog* dialog = opened->Dialog();

    const QRect available = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "the window at " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << " x " << frame.height() << " on a screen of "
                                           << available.width() << " x " << available.height();
    EXPECT_LE(frame.height() + kTitleBar, available.height()) << "no room for a title bar";

    int checked = 0;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!IsControl(w) || !w->isVisibleTo(dialog) || IsPartOfAControl(w, dialog))
            continue;
        ++checked;
        QScrollArea* area = AreaHolding(w, dialog);
        if (area != nullptr) {
            area->ensureWidgetVisible(w, 0, 0);
            Settle();
            const QRect viewport = area->viewport()->rect();
            const QRect shown = ShownPart(w, area->viewport());
            const int wantW = std::min(w->width(), viewport.width()) - 1;
            const int wantH = std::min(w->height(), viewport.height()) - 1;
            EXPECT_TRUE(shown.width() >= wantW && shown.height() >= wantH)
                << Describe(w) << " cannot be scrolled into view: " << shown.width() << " x " << shown.height()
                << " of " << w->width() << " x " << w->height() << " shows in a view of " << viewport.width() << " x "
                << viewport.height();
            EXPECT_TRUE(dialog->rect().contains(ShownPart(area->viewport(), dialog)))
                << "the scroll area reaches out of the dialog";
        } else {
            const QRect inDialog(w->mapTo(dialog, QPoint(0, 0)), w->size());
            EXPECT_TRUE(dialog->rect().contains(inDialog))
                << Describe(w) << " lies at " << inDialog.x() << "," << inDialog.y() << " " << inDialog.width()
                << " x " << inDialog.height() << " outside the dialog's " << dialog->width() << " x "
                << dialog->height();
        }
    }
    EXPECT_GT(checked, 0) << "no control found";
    dialog->hide();
}

// A dialog with nothing that could use more room (no list, table, text box
// or scrolled contents) keeps its size: the window system then draws no
// resize handle along its bottom edge.
TEST_P(DialogScreenFit, ADialogWithNothingToStretchKeepsItsSize)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    ASSERT_NE(opened, nullptr);
    QDialog* dialog = opened->Dialog();
    bool stretches = false;
    for (const QAbstractScrollArea* area : dialog->findChildren<QAbstractScrollArea*>())
        stretches = stretches || (area->isVisibleTo(dialog) && qobject_cast<const QComboBox*>(area->parentWidget()) == nullptr
                                  && area->window() == dialog);
    if (!stretches)
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize())
            << "resizable to " << dialog->maximumWidth() << " x " << dialog->maximumHeight();
    dialog->hide();
}

// A window system draws the title in its title bar beside the window's icon
// and its three buttons, and cuts it ("Firmwa… wnload") where the window is
// narrower: every dialog is wide enough for its title whole, as far as the
// screen allows.
TEST_P(DialogScreenFit, EveryDialogIsWideEnoughForItsTitleWhole)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    ASSERT_NE(opened, nullptr);
    QDialog* dialog = opened->Dialog();
    const QString title = dialog->windowTitle();
    if (!title.isEmpty() && qobject_cast<QMessageBox*>(dialog) == nullptr) {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const int text = QFontMetrics(font).horizontalAdvance(title);
        // The icon and three buttons of at least a title bar's height each,
        // and a little margin at each end.
        const int need = std::min(text + 4 * kTitleBar + 8, dialog->screen()->availableGeometry().width() - 16);
        EXPECT_GE(dialog->width(), need) << "\"" << title.toStdString() << "\" needs " << need << " pixels, the dialog is "
                                         << dialog->width() << " wide";
    }
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogScreenFit, testing::ValuesIn(CaseIndices(true)), CaseName);

} // namespace
} // namespace dialog_test
