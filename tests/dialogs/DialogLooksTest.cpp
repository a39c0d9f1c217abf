// What the eye meets in every dialog of the program: the label of a
// disabled field looks disabled (and follows its field), and no list offers
// a sentence or one choice twice in two spellings.
#include "dialogs/DialogTestSupport.h"
#include "support/LabelChecks.h"
#include "support/ListEntryChecks.h"

namespace dialog_test {
namespace {

class DialogLooks : public testing::TestWithParam<std::size_t>
{
};

TEST_P(DialogLooks, LabelsLookAsTheirFieldsAndListsOfferChoices)
{
    const DIALOG_CASE& c = DialogCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IOpenDialog> opened = OpenShown(c);
    ASSERT_NE(opened, nullptr);
    QDialog* dialog = opened->Dialog();
    int pairs = 0;
    for (const std::string& f : label_checks::LabelStateFaults(c.name, dialog, pairs))
        ADD_FAILURE() << f;
    for (const std::string& f : list_entry_checks::ListEntryFaults(c.name, dialog))
        ADD_FAILURE() << f;
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogLooks, testing::ValuesIn(CaseIndices(true)), CaseName);

} // namespace
} // namespace dialog_test
