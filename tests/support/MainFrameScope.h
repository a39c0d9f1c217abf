#pragma once
// The main frame for a page test, as the program makes it: the file command
// and main frame hooks are taken when the scope is made; Make builds the
// frame with the shell's commands (and whatever else the test installs),
// shows it and makes it the active window; Close (or the end of the scope)
// closes its pages, drops the frame, runs the events they leave behind and
// puts the hooks back. OpenAsSaved makes a configuration the one the pages
// edit, saved on its own path with nothing pending: together, "the main
// frame on a saved file".
#include "common/Globals.h"
#include "model/MachineData.h"
#include "shell/DeviceCommands.h"
#include "shell/FileCommands.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

namespace main_frame_test {

// The deferred deletes (a closed page, its window) run, then what is pending.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Drags the edge between a frame's side bar (docked at its left) and its
// pages' area by dx pixels with the mouse, as the user moves it.
inline void DragSideBarEdge(QMainWindow& frame, QWidget& bar, int dx)
{
    const int left = bar.geometry().right();
    const int right = frame.centralWidget() != nullptr ? frame.centralWidget()->geometry().left() : left + 4;
    const QPoint edge((left + right + 1) / 2, bar.geometry().center().y());
    // The window moves the edge on its next round after a move, as its
    // events run while the user drags.
    QTest::mousePress(&frame, Qt::LeftButton, {}, edge);
    for (const int part : {dx / 2, dx}) {
        QTest::mouseMove(&frame, edge + QPoint(part, 0));
        Settle();
    }
    QTest::mouseRelease(&frame, Qt::LeftButton, {}, edge + QPoint(dx, 0));
    Settle();
}

// data becomes the configuration, saved on path: the current file, with no
// change pending and no radio read waiting to be saved. False when the save
// fails.
inline bool OpenAsSaved(CMachineData& data, const std::filesystem::path& path)
{
    g_pMachineData = &data;
    if (!data.SaveFile(path.u16string()))
        return false;
    g_CurrentFilePath = path.u16string();
    g_bConfigModified = false;
    g_ReadNotSaved = false;
    return true;
}

class MainFrameScope
{
public:
    MainFrameScope() = default;
    ~MainFrameScope() { Close(); }
    MainFrameScope(const MainFrameScope&) = delete;
    MainFrameScope& operator=(const MainFrameScope&) = delete;

    // The frame with the shell's commands and install's, shown and active.
    CMainFrame& Make(const std::function<void(CMainFrame&)>& install = {})
    {
        m_frame = std::make_unique<CMainFrame>();
        InstallShellCommands(*m_frame);
        if (install)
            install(*m_frame);
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
        return *m_frame;
    }
    // Closes the frame's pages; the frame stays.
    void ClosePages()
    {
        if (m_frame)
            m_frame->CloseAllPages();
    }
    // Closes the pages and the frame; the hooks are as they were before.
    void Close()
    {
        ClosePages();
        m_frame.reset();
        Settle();
        FileCommandHooks() = m_savedFileHooks;
        CMainFrame::Hooks() = m_savedFrameHooks;
    }

    CMainFrame* get() const { return m_frame.get(); }
    CMainFrame* operator->() const { return m_frame.get(); }
    CMainFrame& operator*() const { return *m_frame; }
    explicit operator bool() const { return m_frame != nullptr; }

private:
    const FILE_COMMAND_HOOKS_DATA m_savedFileHooks = FileCommandHooks();
    const MainFrameHooks m_savedFrameHooks = CMainFrame::Hooks();
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace main_frame_test
