#include "shell/Navigation.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "model/ModelCapabilities.h"
#include "shell/AboutDlg.h"
#include "shell/EditBar.h"
#include "shell/EditTree.h"
#include "shell/MainFrame.h"
#include "shell/MainMenu.h"

#include <QMdiArea>

#include <algorithm>

namespace {

bool Marker(std::u16string_view name)
{
    return CSettings::FileExists(AppFilePath(name));
}

} // namespace

bool NAV_CONTEXT_DATA::IsAny(std::initializer_list<std::u16string_view> names) const
{
    return std::find(names.begin(), names.end(), std::u16string_view(model)) != names.end();
}

bool NAV_CONTEXT_DATA::Portable() const
{
    const MODEL_CAPS_DATA* caps = ModelCaps::Find(model);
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

CEditBar* FindEditBar(const CMainFrame& frame)
{
    return frame.findChild<CEditBar*>(QStringLiteral("EditBar"), Qt::FindDirectChildrenOnly);
}

CEditBar* InstallNavigation(CMainFrame& frame)
{
    CEditBar* bar = FindEditBar(frame);
    if (bar == nullptr) {
        bar = new CEditBar(&frame);
        frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
        frame.resizeDocks({bar}, {210}, Qt::Horizontal);
    }
    CMainFrame* target = &frame;
    bar->Tree()->m_CommandSink = [target](int id) { target->OnCommand(id); };

    CMainFrame::Hooks().rebuildMenu = [](CMainFrame& f) { RebuildMainMenu(f); };
    CMainFrame::Hooks().rebuildTree = [](CMainFrame& f) {
        if (CEditBar* b = FindEditBar(f))
            b->RebuildTree();
    };

    // Window and Help commands the frame may not route yet.
    auto ensure = [target](int id, std::function<void()> handler) {
        if (!target->HasCommandHandler(id))
            target->SetCommandHandler(id, std::move(handler));
    };
    ensure(NavCommand::kCloseAllWindows, [target] { target->CloseAllPages(); });
    ensure(NavCommand::kCascade, [target] {
        if (QMdiArea* area = target->MdiArea())
            area->cascadeSubWindows();
    });
    ensure(NavCommand::kAbout, [target] {
        CAboutDlg dialog(target);
        dialog.exec();
    });
    ensure(NavCommand::kExit, [target] { target->close(); });
    return bar;
}
