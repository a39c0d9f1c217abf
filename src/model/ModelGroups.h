#pragma once
// The radio models the configuration knows and the groups of models that
// decide which sections a configuration has. Model names are compared as
// whole texts, case-sensitive.
#include <span>
#include <string_view>

using ModelGroup = std::span<const std::u16string_view>;

// Every model the configuration file layout knows.
inline constexpr std::u16string_view kKnownModels[] = {
    u"QV005", u"QV405", u"QV465Id", u"QV445", u"QV065", u"QV465", u"QV467",
    u"ZN395Q", u"QV365", u"QL625", u"CL685", u"QL625N", u"CL685N", u"QL665",
    u"QL665(E)", u"QV435", u"QV462Id", u"QV442", u"QV402",
};

// Mobile radios (accessories node, radio kind 1).
inline constexpr std::u16string_view kMobileModels[] = {
    u"QL625", u"CL685", u"QL625N", u"CL685N", u"QL665", u"QL665(E)",
};

// Models that can be trunking (PDT / Tier III) radios: the known models but QV435.
inline constexpr std::u16string_view kTrunkingModels[] = {
    u"QV005", u"QV405", u"QV465Id", u"QV445", u"QV065", u"QV465", u"QV467",
    u"ZN395Q", u"QV365", u"QL625", u"CL685", u"QL625N", u"CL685N", u"QL665",
    u"QL665(E)", u"QV462Id", u"QV442", u"QV402",
};

// Models that carry MPT1327 systems: the known models but QV435 and ZN395Q.
inline constexpr std::u16string_view kMptModels[] = {
    u"QV005", u"QV405", u"QV465Id", u"QV445", u"QV065", u"QV465", u"QV467",
    u"QV365", u"QL625", u"CL685", u"QL625N", u"CL685N", u"QL665",
    u"QL665(E)", u"QV462Id", u"QV442", u"QV402",
};

// Models whose PDT monitor groups are saved.
inline constexpr std::u16string_view kMonitorGroupSaveModels[] = {
    u"QV065", u"QV465", u"QV467", u"QV365", u"QL665", u"QV465Id", u"QV462Id",
};

// Models whose PDT monitor groups are loaded: the save group and QL665(E).
inline constexpr std::u16string_view kMonitorGroupLoadModels[] = {
    u"QV065", u"QV465", u"QV467", u"QV365", u"QL665", u"QV465Id", u"QV462Id",
    u"QL665(E)",
};

// Models that carry the extra general settings item /2/1/22.
inline constexpr std::u16string_view kExtraSettingsModels[] = {
    u"QV445", u"QL665(E)", u"CL685", u"CL685N", u"QL625", u"QL625N", u"QL665",
    u"QV465", u"QV467", u"QV442", u"QV405", u"QV402", u"QV005",
};

// Portable radios (radio kind 0 when a file is loaded).
inline constexpr std::u16string_view kPortableModels[] = {
    u"QV005", u"QV405", u"QV435", u"QV365", u"QV465Id", u"QV445", u"QV065",
    u"QV465", u"QV467", u"QV462Id", u"QV442", u"QV402", u"ZN395Q",
};

constexpr bool IsInModelGroup(ModelGroup group, std::u16string_view model)
{
    for (std::u16string_view name : group)
        if (name == model)
            return true;
    return false;
}

constexpr bool IsKnownModel(std::u16string_view model) { return IsInModelGroup(kKnownModels, model); }
constexpr bool IsMobileModel(std::u16string_view model) { return IsInModelGroup(kMobileModels, model); }
constexpr bool IsTrunkingModel(std::u16string_view model) { return IsInModelGroup(kTrunkingModels, model); }
constexpr bool IsMptModel(std::u16string_view model) { return IsInModelGroup(kMptModels, model); }
constexpr bool IsMonitorGroupSaveModel(std::u16string_view model)
{
    return IsInModelGroup(kMonitorGroupSaveModels, model);
}
constexpr bool IsMonitorGroupLoadModel(std::u16string_view model)
{
    return IsInModelGroup(kMonitorGroupLoadModels, model);
}
constexpr bool IsExtraSettingsModel(std::u16string_view model)
{
    return IsInModelGroup(kExtraSettingsModels, model);
}

// The radio kind a loaded file gets for its model: 0 portable, 1 mobile,
// 2 any other model.
constexpr int RadioKindForModel(std::u16string_view model)
{
    if (IsInModelGroup(kPortableModels, model))
        return 0;
    if (IsMobileModel(model))
        return 1;
    return 2;
}

// The same predicates for the selected model (g_strRadioModel).
bool IsKnownModel();
bool IsMobileModel();
bool IsTrunkingModel();
bool IsMptModel();
bool IsMonitorGroupSaveModel();
bool IsMonitorGroupLoadModel();
bool IsExtraSettingsModel();
// True when the selected model is `model`.
bool IsSelectedModel(std::u16string_view model);
