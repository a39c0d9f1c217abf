/*
 * Gathers the radio selection and the marker files into one value and answers questions about it.
 * CurrentNavContext copies the globals and looks for the files at the moment of the call; the
 * predicates then work from that copy, so a context kept across a change of selection goes on
 * answering for the old one.
 */
#include "shell/Navigation.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "model/FileSelection.h"
#include "model/ModelCapabilities.h"

#include <algorithm>

namespace {

bool Marker(std::u16string_view name)
{
    return CSettings::FileExists(AppFilePath(name));
}

} // namespace

bool NAV_CONTEXT_DATA::IsAny(std::initializer_list<std::u16string_view> names) const
{
    // Whole names are compared, case included; an empty list gives false.
    return std::find(names.begin(), names.end(), std::u16string_view(model)) != names.end();
}

bool NAV_CONTEXT_DATA::Portable() const
{
    const MODEL_CAPS_DATA* caps = ModelCaps::Find(model);
    // A model without a capability row is neither portable nor mobile, so Grouped() is false too.
    return caps != nullptr && caps->kind == ModelKind::Portable;
}

bool NAV_CONTEXT_DATA::Mobile() const
{
    const MODEL_CAPS_DATA* caps = ModelCaps::Find(model);
    return caps != nullptr && caps->kind == ModelKind::Mobile;
}

bool NAV_CONTEXT_DATA::Repeater() const
{
    return model == u"ECX6585";
}

bool NAV_CONTEXT_DATA::Keeps(std::string_view node) const
{
    return FileKeepsNode(node, {model, subType, region});
}

NAV_CONTEXT_DATA CurrentNavContext()
{
    NAV_CONTEXT_DATA context;
    context.model = g_strRadioModel;
    context.subType = g_byRadioSubType;
    context.region = g_nSignalRegion;
    context.adjustMode = Marker(u"adjustmode.txt");
    context.testFreq = Marker(u"TestFreq.txt");
    context.temperatureProtect = Marker(u"TemperatureProtect.txt");
    context.dda = Marker(u"DDA.txt");
    context.ipConfig = Marker(u"IPconfig.txt");
    context.telemetry = Marker(u"Telemtry.txt");
    context.tt3Expert = Marker(u"TT3ExpertMode.txt");
    return context;
}
