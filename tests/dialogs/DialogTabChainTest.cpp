// Tab and Shift+Tab on every dialog of the program: from the first control
// Tab visits every shown, enabled control once in reading order, the help
// buttons last, and comes back; Shift+Tab walks the same round backwards,
// so both reach the same controls.
#include "dialogs/DialogTestSupport.h"
#include "support/TabChain.h"

namespace dialog_test {
namespace {

class DialogTabChain : public testing::TestWithParam<std::size_t>
{
};

TEST_P(DialogTabChain, TabAndShiftTabWalkTheSameRoundInReadingOrder)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    ASSERT_NE(opened, nullptr);
    QDialog* dialog = opened->Dialog();
    for (const std::string& f : tab_chain::WalkTabChain(dialog))
        ADD_FAILURE() << c.name << ": " << f;
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogTabChain, testing::ValuesIn(CaseIndices(true)), CaseName);

} // namespace
} // namespace dialog_test
