/*
 * Checks the model lists against each other while compiling, then answers the group questions for
 * the selected model. A list that no longer fits the others stops the build, and the functions at
 * the end pass g_strRadioModel to the header's checks.
 */
#include "model/ModelGroups.h"

#include "common/Globals.h"

namespace {

// The groups derived from the known models are what the names say.
constexpr bool KnownExceptIs(ModelGroup group, std::u16string_view a, std::u16string_view b)
{
    std::size_t expected = 0;
    for (std::u16string_view name : kKnownModels) {
        const bool excluded = name == a || name == b;
        if (!excluded) {
            ++expected;
            if (!IsInModelGroup(group, name))
                return false;
        } else if (IsInModelGroup(group, name)) {
            return false;
        }
    }
    // The size test catches a name listed twice or unknown: kMptModels must have 19 - 2 = 17
    // entries.
    return group.size() == expected;
}
// Both arguments name the same model, so just one is left out.
static_assert(KnownExceptIs(kTrunkingModels, u"QV435", u"QV435"));
static_assert(KnownExceptIs(kMptModels, u"QV435", u"ZN395Q"));

constexpr bool IsSubset(ModelGroup part, ModelGroup whole)
{
    for (std::u16string_view name : part)
        if (!IsInModelGroup(whole, name))
            return false;
    return true;
}
static_assert(IsSubset(kMonitorGroupSaveModels, kMonitorGroupLoadModels));
static_assert(std::size(kMonitorGroupLoadModels) == std::size(kMonitorGroupSaveModels) + 1);
static_assert(IsSubset(kMobileModels, kKnownModels));
static_assert(IsSubset(kPortableModels, kKnownModels));
static_assert(IsSubset(kExtraSettingsModels, kKnownModels));
// 13 + 6 = 19: a model added to kKnownModels alone breaks this.
static_assert(std::size(kPortableModels) + std::size(kMobileModels) == std::size(kKnownModels));

} // namespace

// The model is read anew on each call; an unlisted one is in no group.
bool IsKnownModel() { return IsKnownModel(g_strRadioModel); }
bool IsMobileModel() { return IsMobileModel(g_strRadioModel); }
bool IsTrunkingModel() { return IsTrunkingModel(g_strRadioModel); }
bool IsMptModel() { return IsMptModel(g_strRadioModel); }
bool IsMonitorGroupSaveModel() { return IsMonitorGroupSaveModel(g_strRadioModel); }
bool IsMonitorGroupLoadModel() { return IsMonitorGroupLoadModel(g_strRadioModel); }
bool IsExtraSettingsModel() { return IsExtraSettingsModel(g_strRadioModel); }
bool IsSelectedModel(std::u16string_view model) { return g_strRadioModel == model; }
