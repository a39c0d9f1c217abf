#pragma once
// The repeater settings pages' fixture: the repeater page fixture with the
// entries of "module.ini" a test names, written into the program folder and
// loaded before the page opens.
#include "RepeaterPageFixture.h"

#include "common/ModuleDocument.h"
#include "pages/base/FormHelpers.h"

#include <QApplication>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

class RepeaterSettingsTest : public RepeaterPageTest
{
protected:
    void TearDown() override
    {
        RepeaterPageTest::TearDown();
        ReleaseModuleDocument();
    }
    // Writes "module.ini" with each named entry set to 1 and loads it.
    void SetModules(std::initializer_list<const char*> names)
    {
        std::string text = "[MODULE]\r\n";
        for (const char* n : names)
            text += std::string(n) + "=1\r\n";
        std::ofstream out(std::filesystem::path(m_Language.Dir().Wide()) / "module.ini", std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        ReleaseModuleDocument();
        LoadModuleDocument();
    }
    // Opens the page of a node on a document of one analog channel.
    template <typename P>
    P* OpenSettings(int node)
    {
        MakeChannels({REPEATER_CHANNEL_ANALOG});
        m_Frame->show();
        auto* page = OpenNode<P>(node);
        EXPECT_NE(page, nullptr);
        if (page)
            page->show();
        QApplication::processEvents();
        return page;
    }
    template <typename T>
    static T* C(const QObject* page, int id)
    {
        T* t = Form::Ctl<T>(page, id);
        EXPECT_NE(t, nullptr) << id;
        return t;
    }
    // Types a text and leaves the edit.
    static void Enter(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
};
