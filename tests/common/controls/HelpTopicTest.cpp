// Help topics open pages of the help book of the current language and model,
// never a file outside that book, and say clearly when a topic has no page.
#include "common/controls/HelpTopic.h"
#include "common/controls/HelpWindow.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextCodec.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, because ofstream does not create them. Binary mode keeps
// CR LF and the byte order mark exactly as passed in, and an existing file is truncated. The
// stream closes on return, so the bytes are on disk for the code under test.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The numbered text file: FF FE, UTF-16LE, CR LF.
void WriteLanguageFile(const fs::path& folder, const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    // Low byte first: U+7F3A is written as 3A 7F and 'M' as 4D 00. Units are taken one at a time,
    // so surrogate pairs need no special handling.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    WriteFile(folder / "language(005).sys", bytes);
}

// A fresh program folder with a help book tree, a language file with
// recognisable message texts, and the help opener and prompts replaced.
class HelpTopicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/helptopic_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        // These globals are shared by the whole test process. Their values must be read before the
        // lines below replace them, so that TearDown can put them back.
        m_SavedAppDir = g_AppDir;
        m_SavedOffset = g_LangOffset;
        m_SavedModel = g_strRadioModel;
        g_AppDir = Utf8ToWide(m_Dir.string());
        g_LangOffset = kLangOffsetEnglish;
        g_strRadioModel = u"QV465";
        // The words differ by outcome, and the brackets show exactly what was put in for %s. The
        // 193100 text is expected under the Chinese offset and the 2931xx texts under the English
        // one, so a message also proves which language was used.
        WriteLanguageFile(m_Dir, u"[language]\r\n"
                                 u"193100=\u7F3A[%s]\r\n"
                                 u"293100=MISSING[%s]\r\n"
                                 u"293101=REFUSED[%s]\r\n"
                                 u"293102=NOT OPENED[%s]\r\n");
        // Records the URL instead of starting anything, then returns whatever m_OpenerSucceeds
        // holds at that moment. The lambda captures this, so it must not stay installed after the
        // fixture is gone; TearDown puts the previous opener back.
        m_PreviousOpener = SetHelpOpener([this](const QUrl& url) {
            m_Opened.push_back(url);
            return m_OpenerSucceeds;
        });
    }

    void TearDown() override
    {
        SetHelpOpener(m_PreviousOpener);
        g_AppDir = m_SavedAppDir;
        g_LangOffset = m_SavedOffset;
        g_strRadioModel = m_SavedModel;
        // With an error_code, remove_all reports failure through it instead of throwing, so a
        // cleanup problem cannot fail a test.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    // Creates a page in the named book below the temporary program folder and returns its path,
    // for comparison with what was resolved or opened. The body holds only the topic name.
    fs::path Page(const std::string& book, const std::string& topic)
    {
        const fs::path path = m_Dir / "help" / book / topic;
        WriteFile(path, "<html><body>" + topic + "</body></html>");
        return path;
    }

    QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

    // Also the value of g_AppDir, unless a test points that elsewhere. TearDown deletes this
    // folder and not g_AppDir.
    fs::path m_Dir;
    std::vector<QUrl> m_Opened;
    // Read on each opener call, so a test can change it after SetUp has installed the opener.
    bool m_OpenerSucceeds = true;
    ScriptedPrompts m_Prompts;

private:
    std::u16string m_SavedAppDir;
    int m_SavedOffset = 0;
    std::u16string m_SavedModel;
    HelpOpener m_PreviousOpener;
};

TEST_F(HelpTopicTest, BookFollowsLanguageAndModel)
{
    struct Case
    {
        int offset;
        const char16_t* model;
        const char* book;
    };
    // Language and model are chosen independently: the Chinese offset with ECX6585 gives
    // RepeaterCn, while the same offset with QV465 gives HelpCn.
    const Case cases[] = {
        {kLangOffsetEnglish, u"QV465", "HelpEn"},
        {kLangOffsetChinese, u"QV465", "HelpCn"},
        {kLangOffsetEnglish, u"ECX6585", "RepeaterEn"},
        {kLangOffsetChinese, u"ECX6585", "RepeaterCn"},
        // Only exactly the Chinese offset selects the Chinese books.
        {12345, u"QV465", "HelpEn"},
        {12345, u"ECX6585", "RepeaterEn"},
        // Only exactly the repeater model selects the repeater books.
        {kLangOffsetChinese, u"ECX658", "HelpCn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << WideToUtf8(c.model));
        g_LangOffset = c.offset;
        g_strRadioModel = c.model;
        // Pages from earlier cases stay on disk. By the second case both HelpEn and HelpCn hold
        // Contact.htm, so a wrong choice of book would still find a page; comparing bookFolder and
        // the full path is what catches it.
        const fs::path page = Page(c.book, "edit/Digital/Contact.htm");
        m_Opened.clear();

        const HelpTopicLocation location = ResolveHelpTopic(u"edit/Digital/Contact.htm");
        EXPECT_EQ(location.status, HelpTopicStatus::Found);
        EXPECT_EQ(location.bookFolder, Q(m_Dir / "help" / c.book));
        EXPECT_EQ(location.filePath, Q(page));

        EXPECT_TRUE(ShowHelpTopic(u"edit/Digital/Contact.htm"));
        ASSERT_EQ(m_Opened.size(), 1u);
        EXPECT_TRUE(m_Opened[0].isLocalFile());
        EXPECT_EQ(m_Opened[0].toLocalFile(), Q(page));
    }
    // Prompts are not cleared between cases, so this one check covers the whole table: a topic
    // that opens must not ask or tell the user anything.
    EXPECT_TRUE(m_Prompts.Questions().empty());
}

TEST_F(HelpTopicTest, AcceptedTopicFormsOpenTheirPage)
{
    const fs::path contact = Page("HelpEn", "edit/Digital/Contact.htm");
    const fs::path index = Page("HelpEn", "index.htm");
    const fs::path lower = Page("HelpEn", "edit/zone/zonelist.htm");
    struct Case
    {
        const char16_t* topic;
        fs::path page;
        const char* fragment;
    };
    // Together the rows fix how a topic is normalised: backslashes count as separators, empty and
    // "." segments drop out, outer white space is trimmed, the part after # becomes the URL
    // fragment, and an empty path means index.htm. So "./edit//Digital/./Contact.htm" ends as
    // edit/Digital/Contact.htm.
    const Case cases[] = {
        {u"edit/Digital/Contact.htm", contact, ""},
        {u"edit\\Digital\\Contact.htm", contact, ""},
        {u"./edit//Digital/./Contact.htm", contact, ""},
        {u"  edit/Digital/Contact.htm \r\n", contact, ""},
        {u"edit/Digital/Contact.htm#Call", contact, "Call"},
        {u"", index, ""},
        {u"#top", index, "top"},
        // Written on a case-blind system.
        {u"Edit/Zone/ZoneList.HTM", lower, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.topic));
        m_Opened.clear();
        EXPECT_TRUE(ShowHelpTopic(c.topic));
        ASSERT_EQ(m_Opened.size(), 1u);
        // The lower-case page on disk is expected even for "Edit/Zone/ZoneList.HTM": the URL must
        // carry the real file name, not the spelling in the topic.
        EXPECT_EQ(fs::path(m_Opened[0].toLocalFile().toStdString()), c.page);
        EXPECT_EQ(m_Opened[0].fragment().toStdString(), c.fragment);
    }
    EXPECT_TRUE(m_Prompts.Questions().empty());
}

TEST_F(HelpTopicTest, TopicNeverLeavesItsBook)
{
    // Files a leaking topic could reach, so a leak would be "found".
    Page("HelpEn", "edit/page.htm");
    WriteFile(m_Dir / "help" / "secret.htm", "x");
    WriteFile(m_Dir / "secret.htm", "x");
    WriteFile(m_Dir / "help" / "HelpCn" / "index.htm", "x");
    const std::string absolute = (m_Dir / "secret.htm").string();
    const std::u16string absoluteTopic = Utf8ToWide(absolute);
    const std::u16string fileUrl = u"file://" + absoluteTopic;
    // Kept as an array because a string built from a plain pointer would end at the NUL and become
    // the valid topic edit/page.htm. std::size counts the closing terminator too, hence the "- 1"
    // where the topic is built.
    static constexpr char16_t kWithNul[] = u"edit/page.htm\0/../../secret.htm";

    // The climbing topics lead to files made above. For example, edit/../../secret.htm goes into
    // edit, back to the book, then up to help, where secret.htm exists; one more ".." reaches the
    // copy in the program folder. The last two rows name the book folder itself, which is refused,
    // although an empty topic means the start page.
    const std::u16string topics[] = {
        u"../secret.htm",
        u"../HelpCn/index.htm",
        u"edit/../../secret.htm",
        u"edit/../../../secret.htm",
        u"..\\secret.htm",
        u"edit\\..\\..\\..\\secret.htm",
        u"edit/..\\../secret.htm",
        u"..",
        u"edit/page.htm/../../../secret.htm",
        absoluteTopic,
        u"\\" + absoluteTopic.substr(1),
        u"//" + absoluteTopic.substr(1),
        fileUrl,
        u"C:/secret.htm",
        u"C:\\secret.htm",
        u"C:secret.htm",
        std::u16string(kWithNul, std::size(kWithNul) - 1),
        u"/.",
        u".",
    };
    for (const std::u16string& topic : topics) {
        SCOPED_TRACE(WideToUtf8(topic));
        m_Opened.clear();
        m_Prompts.Clear();

        // The status must be Invalid and not Missing, so the refusal does not depend on whether
        // the target exists. ShowHelpTopic must then agree: it returns false, opens nothing and
        // gives exactly one message.
        EXPECT_EQ(ResolveHelpTopic(topic).status, HelpTopicStatus::Invalid);
        EXPECT_FALSE(ShowHelpTopic(topic));
        EXPECT_TRUE(m_Opened.empty());
        ASSERT_EQ(m_Prompts.MessageTexts().size(), 1);
        // Only the start is compared, which leaves open how a topic containing a NUL or
        // backslashes is printed.
        const QString text = m_Prompts.MessageTexts()[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("REFUSED["))) << text.toStdString();
    }
}

TEST_F(HelpTopicTest, LinkOutOfTheBookIsRefused)
{
    Page("HelpEn", "index.htm");
    WriteFile(m_Dir / "outside" / "secret.htm", "x");
    const fs::path book = m_Dir / "help" / "HelpEn";
    // The topic link.htm has no ".." and looks like an ordinary page name, so it can be refused
    // only by following the link to its real location.
    fs::create_symlink(m_Dir / "outside" / "secret.htm", book / "link.htm");
    // Here the link is a folder in the middle of the path and the last part is a regular file, so
    // checking only the final name for being a link would not be enough.
    fs::create_directory_symlink(m_Dir / "outside", book / "out");
    // A link that stays inside the book is an ordinary page.
    fs::create_symlink(book / "index.htm", book / "start.htm");

    for (const char16_t* topic : {u"link.htm", u"out/secret.htm"}) {
        SCOPED_TRACE(WideToUtf8(topic));
        m_Opened.clear();
        m_Prompts.Clear();
        EXPECT_EQ(ResolveHelpTopic(topic).status, HelpTopicStatus::Invalid);
        EXPECT_FALSE(ShowHelpTopic(topic));
        EXPECT_TRUE(m_Opened.empty());
        // The message names the topic as it was asked for, not the place the link leads to.
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{QStringLiteral("REFUSED[%1]").arg(QString::fromStdU16String(topic))});
    }

    m_Opened.clear();
    EXPECT_TRUE(ShowHelpTopic(u"start.htm"));
    EXPECT_EQ(m_Opened.size(), 1u);
}

TEST_F(HelpTopicTest, TopicWithoutPageNamesTheTopic)
{
    Page("HelpEn", "edit/Digital/Contact.htm");
    // A folder with a page-like name: existing on disk is not enough, the topic must lead to a
    // regular file.
    fs::create_directories(m_Dir / "help" / "HelpEn" / "edit" / "Folder.htm");
    struct Case
    {
        int offset;
        const char16_t* topic;
        const char* message;
    };
    // In the fourth row the path continues below Contact.htm, which is a file. That must come out
    // as an ordinary missing page, not as an error or a refusal.
    const Case cases[] = {
        {kLangOffsetEnglish, u"edit/Digital/NoSuch.htm", "MISSING[edit/Digital/NoSuch.htm]"},
        {kLangOffsetEnglish, u"edit/NoFolder/Contact.htm", "MISSING[edit/NoFolder/Contact.htm]"},
        // A folder is no page.
        {kLangOffsetEnglish, u"edit/Folder.htm", "MISSING[edit/Folder.htm]"},
        {kLangOffsetEnglish, u"edit/Digital/Contact.htm/x.htm", "MISSING[edit/Digital/Contact.htm/x.htm]"},
        // The Chinese book does not exist at all here.
        {kLangOffsetChinese, u"edit/Digital/Contact.htm", "\u7F3A[edit/Digital/Contact.htm]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.topic));
        g_LangOffset = c.offset;
        m_Opened.clear();
        m_Prompts.Clear();

        const HelpTopicLocation location = ResolveHelpTopic(c.topic);
        EXPECT_EQ(location.status, HelpTopicStatus::Missing);
        // A missing topic still gets both paths filled in. The added slash makes the prefix test
        // exact: a sibling folder such as HelpEnX would otherwise match HelpEn.
        EXPECT_TRUE(location.filePath.startsWith(location.bookFolder + u'/'));

        EXPECT_FALSE(ShowHelpTopic(c.topic));
        EXPECT_TRUE(m_Opened.empty());
        // The expected texts are narrow strings, so the Chinese one has to be decoded as UTF-8
        // before it is compared.
        EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(HelpTopicTest, OpenerFailureIsReported)
{
    Page("HelpEn", "index.htm");
    m_OpenerSucceeds = false;
    EXPECT_FALSE(ShowHelpTopic(u"index.htm"));
    // The page exists, so the opener is reached, and it is tried once without a second attempt.
    // The message differs from the one for a missing page.
    EXPECT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Prompts.MessageTexts(), QStringList{QStringLiteral("NOT OPENED[index.htm]")});
}

TEST_F(HelpTopicTest, MessageWithoutPlaceholderStillNamesTheTopic)
{
    // Replaces the file from SetUp. The new text has no %s, so the topic is added after a space:
    // "No page." with a/b.htm gives "No page. a/b.htm". No page was created, so the missing-page
    // message is the one used.
    WriteLanguageFile(m_Dir, u"[language]\r\n293100=No page.\r\n");
    EXPECT_FALSE(ShowHelpTopic(u"a/b.htm"));
    ASSERT_EQ(m_Prompts.MessageTexts().size(), 1);
    EXPECT_EQ(m_Prompts.MessageTexts()[0], QStringLiteral("No page. a/b.htm"));
}

TEST_F(HelpTopicTest, ShippedBooksHaveAStartPage)
{
    // Points the resolver at the real resources. TearDown restores g_AppDir and removes only
    // m_Dir, so the shipped books are left alone.
    g_AppDir = Utf8ToWide(RADIO_RESOURCES_DIR);
    for (int offset : {kLangOffsetChinese, kLangOffsetEnglish}) {
        for (const char16_t* model : {u"QV465", u"ECX6585"}) {
            SCOPED_TRACE(testing::Message() << offset << " " << WideToUtf8(model));
            g_LangOffset = offset;
            g_strRadioModel = model;
            // The empty topic resolves to the start page, so this needs no file name of its own.
            const HelpTopicLocation location = ResolveHelpTopic(u"");
            ASSERT_EQ(location.status, HelpTopicStatus::Found);
            QFile page(location.filePath);
            ASSERT_TRUE(page.open(QIODevice::ReadOnly));
            EXPECT_TRUE(page.readAll().contains("<title>"));
        }
    }
}

} // namespace

namespace {

// The program's own help window: a topic opens in it without a browser, its
// links are followed inside the book, Back, Forward and Contents move
// through what was shown, and a link out of the book goes nowhere.
TEST_F(HelpTopicTest, HelpWindowShowsTopicsFollowsLinksAndGoesBack)
{
    // An empty opener selects the built-in window. SetUp's recording opener is dropped here, so
    // the test looks at the browser instead of m_Opened; TearDown still restores the opener from
    // before SetUp.
    SetHelpOpener({});   // the program's own window
    WriteFile(m_Dir / "help" / "HelpEn" / "index.htm",
              "<html><head><title>Contents</title></head><body><a href=\"first.htm\">first</a></body></html>");
    WriteFile(m_Dir / "help" / "HelpEn" / "first.htm",
              "<html><head><title>First page</title></head><body>"
              "<a href=\"sub/second.htm#part\">second</a> <a href=\"../../outside.htm\">out</a>"
              " <a href=\"http://example.com/x.htm\">web</a></body></html>");
    WriteFile(m_Dir / "help" / "HelpEn" / "sub" / "second.htm",
              "<html><head><title>Second page</title></head><body><p id=\"part\">part</p></body></html>");
    WriteFile(m_Dir / "outside.htm", "<html><body>outside</body></html>");

    ASSERT_TRUE(ShowHelpTopic(u"first.htm"));
    EXPECT_TRUE(m_Prompts.Questions().empty());
    CHelpWindow* window = CHelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QTextBrowser* browser = window->Browser();
    // Reads the browser's source on each call, so it follows the navigation. It gives only the
    // file name, which is why the check for the Chinese book further down looks at the whole path:
    // both books have a first.htm.
    const auto shown = [browser] { return QFileInfo(browser->source().toLocalFile()).fileName(); };
    EXPECT_EQ(shown(), QStringLiteral("first.htm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("First page"));
    EXPECT_FALSE(window->BackButton()->isEnabled());

    // A link inside the book, with its fragment.
    emit browser->anchorClicked(QUrl(QStringLiteral("sub/second.htm#part")));
    // A relative link is resolved against the page being shown, here first.htm in HelpEn, and its
    // fragment must survive into the browser's source.
    EXPECT_EQ(shown(), QStringLiteral("second.htm"));
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("part"));
    EXPECT_TRUE(window->BackButton()->isEnabled());

    QTest::mouseClick(window->BackButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringLiteral("first.htm"));
    EXPECT_TRUE(window->ForwardButton()->isEnabled());
    QTest::mouseClick(window->ForwardButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringLiteral("second.htm"));
    // Returns to first.htm, because the links tried next are relative to that page.
    QTest::mouseClick(window->BackButton(), Qt::LeftButton);

    // Links out of the book and to the web go nowhere.
    emit browser->anchorClicked(QUrl(QStringLiteral("../../outside.htm")));
    // From help/HelpEn the two ".." steps reach outside.htm in the program folder, which was
    // created above. An unchanged page therefore means the link was refused, not that its target
    // was absent.
    EXPECT_EQ(shown(), QStringLiteral("first.htm"));
    emit browser->anchorClicked(QUrl(QStringLiteral("http://example.com/x.htm")));
    EXPECT_EQ(shown(), QStringLiteral("first.htm"));

    QTest::mouseClick(window->ContentsButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringLiteral("index.htm"));

    // A topic of the Chinese book opens there, with a fresh history.
    Page("HelpCn", "first.htm");
    g_LangOffset = kLangOffsetChinese;
    // The same window and browser are reused: the pointers taken earlier must now show the Chinese
    // page. Back was usable in the English book, so finding it disabled afterwards proves that the
    // history was cleared on the change of book.
    ASSERT_TRUE(ShowHelpTopic(u"first.htm"));
    EXPECT_TRUE(browser->source().toLocalFile().contains(QStringLiteral("/HelpCn/")));
    EXPECT_FALSE(window->BackButton()->isEnabled());
    window->close();
}

// The help books' pages take their look from the one style sheet beside the
// books: no page carries rules of its own.
TEST(HelpBooks, EveryPageLinksTheOneStyleSheetAndCarriesNoRulesOfItsOwn)
{
    const fs::path help = fs::path(RADIO_RESOURCES_DIR) / "help";
    ASSERT_TRUE(fs::is_regular_file(help / "help.css"));
    // Compared byte for byte, so a page with other attribute order or spacing fails. The "../"
    // fits pages lying directly in a book folder, one level below help.css.
    const std::string link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"../help.css\">";
    int pages = 0;
    for (const char* book : {"HelpEn", "HelpCn", "RepeaterEn", "RepeaterCn"}) {
        // Not recursive: only files directly inside the book folder are checked.
        for (const fs::directory_entry& entry : fs::directory_iterator(help / book)) {
            if (entry.path().extension() != ".htm")
                continue;
            ++pages;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const auto head = text.find("</head>");
            ASSERT_NE(head, std::string::npos);
            const auto at = text.find(link);
            // If the link is absent, find returns npos, the largest value, so this one comparison
            // fails both for a missing link and for one placed after the head.
            EXPECT_LT(at, head);
            // The search resumes one character past the first match, so a second copy of the link
            // anywhere in the page is found.
            EXPECT_EQ(text.find(link, at + 1), std::string::npos);
            EXPECT_EQ(text.find("<style"), std::string::npos);
            EXPECT_EQ(text.find(" style="), std::string::npos);
        }
    }
    // A lower bound on the pages visited, so that empty book folders or a wrong extension filter
    // cannot let the test pass without checking anything.
    EXPECT_GT(pages, 260);
}

// The help window shows a shipped page of each book with the style sheet's
// look: the heading's size and colour, the text's size, the table heads'
// background.
TEST_F(HelpTopicTest, TheHelpWindowShowsTheShippedPagesInTheStyleSheetsLook)
{
    SetHelpOpener({});  // the program's own window
    // The pages are copied to where g_AppDir points, together with help.css beside the books, so
    // that their "../help.css" links still resolve.
    fs::copy(fs::path(RADIO_RESOURCES_DIR) / "help", m_Dir / "help", fs::copy_options::recursive);
    const struct
    {
        int offset;
        const char16_t* model;
        const char16_t* topic;
    } cases[] = {
        {kLangOffsetEnglish, u"QV465", u"alert_tones.htm"},
        {kLangOffsetChinese, u"QV465", u"alert_tones.htm"},
        {kLangOffsetEnglish, u"ECX6585", u"program_loader.htm"},
        {kLangOffsetChinese, u"ECX6585", u"program_loader.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.offset));
        g_LangOffset = c.offset;
        g_strRadioModel = c.model;
        ASSERT_TRUE(ShowHelpTopic(c.topic));
        CHelpWindow* window = CHelpWindow::Existing();
        ASSERT_NE(window, nullptr);
        const QTextDocument* doc = window->Browser()->document();
        // These flags prove that the format checks ran. Without them, a page with no heading or no
        // plain text would pass unnoticed.
        bool heading = false;
        bool text = false;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            // An empty block has no text fragment, so there would be no character format to read
            // from it.
            if (block.text().isEmpty())
                continue;
            // The first fragment stands for the whole block; later fragments in other formats are
            // not looked at.
            const QTextCharFormat format = block.begin().fragment().charFormat();
            if (block.blockFormat().headingLevel() == 1) {
                heading = true;
                EXPECT_EQ(format.fontPointSize(), 15);
                EXPECT_EQ(format.foreground().color(), QColor(0x1d, 0x26, 0x33));
            } else if (!block.textList() && !format.isAnchor() && !QTextCursor(block).currentTable() &&
                       block.blockFormat().headingLevel() == 0) {
                text = true;
                EXPECT_EQ(format.fontPointSize(), 10) << block.text().toStdString();
            }
        }
        EXPECT_TRUE(heading);
        EXPECT_TRUE(text);
        const QTextTable* table = nullptr;
        // Tables are frames in Qt's document model. The cast gives null for other frames, so table
        // stays null if none is found. Only direct children of the root frame are searched, so a
        // table nested in another frame does not count.
        for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
            if ((table = qobject_cast<QTextTable*>(frame)))
                break;
        }
        ASSERT_NE(table, nullptr);
        // The first cell of the first row is taken as the table head. Borders are read through the
        // table cell format, which a plain character format does not offer.
        const QTextTableCellFormat head = table->cellAt(0, 0).format().toTableCellFormat();
        EXPECT_EQ(head.background().color(), QColor(0xe8, 0xec, 0xf0));
        EXPECT_EQ(head.topBorder(), 1);
        EXPECT_EQ(head.topBorderBrush().color(), QColor(0xb0, 0xb8, 0xc0));
    }
    // The passes of the loop share one window, so it is closed once, at the end.
    CHelpWindow::Existing()->close();
}

// F1 opens the topic of the window it is pressed in: the nearest widget that
// names one, by its property or its class.
TEST_F(HelpTopicTest, HelpKeyOpensTheTopicOfTheWindowInUse)
{
    InstallHelpKey();
    Page("HelpEn", "own.htm");
    QWidget window;
    // The topic is set on the window while the key goes to the line edit inside it. The edit names
    // no topic, so the lookup has to climb to its parent.
    window.setProperty(kHelpTopicProperty, QStringLiteral("own.htm"));
    auto* edit = new QLineEdit(&window);
    window.show();
    edit->setFocus();
    QApplication::setActiveWindow(&window);
    // The window is shown, the edit focused and the window made active beforehand, so F1 arrives
    // as it would in use. SetUp's recording opener is still installed and catches the result.
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_TRUE(m_Opened[0].toLocalFile().endsWith(QStringLiteral("/HelpEn/own.htm")));

    EXPECT_EQ(HelpTopicOfClass("CRWDlg"), u"read_write.htm");
    // A class without a topic gives an empty string, which a caller must tell apart from a page:
    // passed on as a topic, it would open the start page.
    EXPECT_TRUE(HelpTopicOfClass("QDialog").empty());
}

} // namespace
