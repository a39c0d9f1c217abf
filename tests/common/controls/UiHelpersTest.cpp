// The interface font, the on/off words, the plain message and the main menu
// test shared by every page and dialog.
#include "common/controls/UiHelpers.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "common/controls/UiGlobals.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Keeps the interface font globals and puts them back.
class UiFontGlobals
{
public:
    ~UiFontGlobals()
    {
        g_UiFont = m_Font;
        g_UiFontName = m_Name;
        g_UiFontSize = m_Size;
    }

private:
    QFont m_Font = g_UiFont;
    std::u16string m_Name = g_UiFontName;
    double m_Size = g_UiFontSize;
};

TEST(UiFontTest, StartUpFontIsArialAtEightAndAHalfPoints)
{
    UiFontGlobals saved;
    g_UiFontName.clear();
    g_UiFontSize = 0.0;
    g_UiFont = QFont(QStringLiteral("Courier"), 20);

    InitUiFont();

    EXPECT_EQ(WideToUtf8(g_UiFontName), "Arial");
    EXPECT_DOUBLE_EQ(g_UiFontSize, 8.5);
    EXPECT_EQ(g_UiFont.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(g_UiFont.pointSizeF(), 8.5);
    // The size does not depend on the version class.
    for (int versionClass : {0, 1, 2, 3, 6})
        EXPECT_DOUBLE_EQ(GetUiFontSize(versionClass), 8.5) << versionClass;
}

// A dialog laid out as the pages are: controls straight on the dialog, edits
// in a group box, and a group box inside a tab page.
struct SampleDialog
{
    SampleDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        label = new QLabel(QStringLiteral("Name"), &dialog);
        layout->addWidget(label);

        group = new QGroupBox(QStringLiteral("Channel"), &dialog);
        auto* groupLayout = new QHBoxLayout(group);
        editA = new QLineEdit(group);
        editB = new QLineEdit(group);
        groupLayout->addWidget(editA);
        groupLayout->addWidget(editB);
        layout->addWidget(group);

        tabs = new QTabWidget(&dialog);
        auto* page = new QWidget;
        auto* innerGroup = new QGroupBox(QStringLiteral("Inner"), page);
        innerEdit = new QLineEdit(innerGroup);
        tabs->addTab(page, QStringLiteral("Page"));
        layout->addWidget(tabs);
    }

    QDialog dialog;
    QLabel* label = nullptr;
    QGroupBox* group = nullptr;
    QLineEdit* editA = nullptr;
    QLineEdit* editB = nullptr;
    QTabWidget* tabs = nullptr;
    QLineEdit* innerEdit = nullptr;
};

TEST(UiFontTest, EveryDescendantGetsTheInterfaceFont)
{
    UiFontGlobals saved;
    SampleDialog sample;
    // A font no widget has by default.
    QFont font(QStringLiteral("Courier"));
    font.setPointSizeF(13.5);
    font.setItalic(true);
    g_UiFont = font;
    // A child that set its own font before is changed too.
    sample.editB->setFont(QFont(QStringLiteral("Serif"), 30));
    const QFont dialogFont = sample.dialog.font();

    SetFontForChildren(&sample.dialog);

    for (QWidget* widget : std::initializer_list<QWidget*>{sample.label, sample.group, sample.editA, sample.editB,
                                                            sample.tabs, sample.innerEdit}) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_EQ(widget->font().family(), font.family());
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 13.5);
        EXPECT_TRUE(widget->font().italic());
    }
    // The window itself keeps its font.
    EXPECT_EQ(sample.dialog.font(), dialogFont);

    SetFontForChildren(nullptr);
}

// A program folder with a numbered text file made by the test.
class OnOffTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/onoff_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        m_SavedAppDir = g_AppDir;
        m_SavedOffset = g_LangOffset;
        g_AppDir = Utf8ToWide(m_Dir.string());
        const std::u16string text = u"[language]\r\n190003=\u5F00\r\n190004=\u5173\r\n"
                                    u"290003=On\r\n290004=Off\r\n";
        std::string bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        std::ofstream(m_Dir / "language(005).sys", std::ios::binary) << bytes;
    }

    void TearDown() override
    {
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedOffset;
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    fs::path m_Dir;
    std::u16string m_SavedAppDir;
    int m_SavedOffset = 0;
};

TEST_F(OnOffTextTest, OnlyFlagOneIsOn)
{
    struct Case
    {
        int flag;
        const char16_t* english;
        const char16_t* chinese;
    };
    const Case cases[] = {
        {1, u"On", u"\u5F00"},  {2, u"Off", u"\u5173"},   {0, u"Off", u"\u5173"},
        {-1, u"Off", u"\u5173"}, {255, u"Off", u"\u5173"}, {257, u"Off", u"\u5173"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        g_LangOffset = kLangOffsetEnglish;
        EXPECT_EQ(GetOnOffText(c.flag), c.english);
        g_LangOffset = kLangOffsetChinese;
        EXPECT_EQ(GetOnOffText(c.flag), c.chinese);
    }
}

// Sets the application's title for one test.
class AppTitleScope
{
public:
    explicit AppTitleScope(const QString& title) { SetAppTitle(title); }
    ~AppTitleScope() { SetAppTitle(m_Saved); }

private:
    QString m_Saved = AppTitle();
};

TEST(ShowMessageTest, GoesThroughThePromptsWithTheApplicationTitle)
{
    AppTitleScope title(QStringLiteral("Radio Tool Under Test"));
    ScriptedPrompts prompts;

    ShowMessage(QStringLiteral("First"));
    ShowMessage(u"Second \u4E2D");
    ShowMessage(std::u16string(u"Third"));

    const auto& questions = prompts.Questions();
    ASSERT_EQ(questions.size(), 3u);
    const QString texts[] = {QStringLiteral("First"), QString::fromUtf16(u"Second \u4E2D"), QStringLiteral("Third")};
    for (std::size_t i = 0; i < questions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(questions[i].kind, ScriptedPrompts::Kind::Message);
        EXPECT_EQ(questions[i].message.text, texts[i]);
        EXPECT_EQ(questions[i].message.caption, QStringLiteral("Radio Tool Under Test"));
        EXPECT_EQ(questions[i].message.buttons, PromptButtons::Ok);
    }
    EXPECT_EQ(prompts.Pending(), 0);
}

// Keeps the registered menu bar and puts it back.
class MenuBarScope
{
public:
    ~MenuBarScope() { SetMainMenuBar(m_Saved); }

private:
    QMenuBar* m_Saved = GetMainMenuBar();
};

TEST(MainMenuTest, ManyItemsOnlyBeyondEightVisibleItems)
{
    MenuBarScope saved;
    SetMainMenuBar(nullptr);
    EXPECT_FALSE(MainMenuHasManyItems());

    struct Case
    {
        int items;
        int hidden;
        bool many;
    };
    const Case cases[] = {{0, 0, false}, {8, 0, false}, {9, 0, true}, {10, 0, true}, {9, 1, false}, {10, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, " << c.hidden << " hidden");
        QMenuBar bar;
        for (int i = 0; i < c.items; ++i) {
            QMenu* menu = bar.addMenu(QStringLiteral("Menu %1").arg(i));
            if (i < c.hidden)
                menu->menuAction()->setVisible(false);
        }
        SetMainMenuBar(&bar);
        EXPECT_EQ(MainMenuHasManyItems(), c.many);
    }
    // The last bar is gone: no menu bar any more.
    EXPECT_EQ(GetMainMenuBar(), nullptr);
    EXPECT_FALSE(MainMenuHasManyItems());
}

TEST(MainMenuTest, MaximizedPageItemTipsTheCount)
{
    MenuBarScope saved;
    auto bar = std::make_unique<QMenuBar>();
    for (int i = 0; i < 8; ++i)
        bar->addMenu(QStringLiteral("Menu %1").arg(i));
    SetMainMenuBar(bar.get());
    EXPECT_FALSE(MainMenuHasManyItems());
    // The page window's own item goes in front of the others.
    QAction* pageItem = new QAction(QStringLiteral("Page"), bar.get());
    bar->insertAction(bar->actions().front(), pageItem);
    EXPECT_TRUE(MainMenuHasManyItems());
    bar->removeAction(pageItem);
    EXPECT_FALSE(MainMenuHasManyItems());
}

} // namespace

namespace {

// A program folder of its own for the program's icon; the earlier one is
// put back.
class AppIconFolder
{
public:
    AppIconFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "appicon-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_Dir = pattern;
        fs::create_directories(m_Dir / "pic");
        g_AppDir = m_Dir.u16string();
    }
    ~AppIconFolder()
    {
        g_AppDir = m_Saved;
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    fs::path Picture() const { return m_Dir / "pic" / "radiotool.png"; }

private:
    std::u16string m_Saved = g_AppDir;
    fs::path m_Dir;
};

TEST(AppIconTest, APictureTheReaderCannotReadGivesNoIconAndAReadableOneGivesItsPixels)
{
    AppIconFolder folder;
    // Not a picture (and no drawing beside it): no icon, and no icon is kept.
    std::ofstream(folder.Picture(), std::ios::binary) << "not a picture at all";
    EXPECT_TRUE(AppIcon().isNull());

    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 40));
    picture.setPixelColor(0, 0, QColor(10, 220, 30));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.Picture().string()), "PNG"));
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
    const QImage shown = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(10, 220, 30));
    EXPECT_EQ(shown.pixelColor(40, 40), QColor(200, 30, 40));
    // Smaller sizes come from the same picture.
    const QImage small = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(small.size(), QSize(16, 16));
    EXPECT_EQ(small.pixelColor(10, 10), QColor(200, 30, 40));
    // Read once: a later call gives the same icon even with the file gone.
    fs::remove(folder.Picture());
    EXPECT_EQ(AppIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(40, 40),
              QColor(200, 30, 40));
}

} // namespace
