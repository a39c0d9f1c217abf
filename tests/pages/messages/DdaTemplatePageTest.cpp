// The DDA template page driven through its buttons, file chooser and choice
// list, checking the template record.
#include "pages/messages/MessageFixture.h"

#include "pages/messages/DdaTemplateFrm.h"
#include "pages/messages/MessageRules.h"
#include "common/TextIdsCommon.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsShared.h"
#include "support/TempDir.h"

#include <fstream>

using namespace message_test;

namespace {

// Drives a shown DDA template page and compares the record in the configuration with what the
// grid, the choice list and the buttons show. Each test fills the record directly or through Add,
// which queues a path for the file chooser and then presses the button. The fixture's
// configuration, scripted prompts and temporary folder are shared by the helpers and by the page
// opened in the test body. Records meant as starting state are written before the page is opened.
class DdaPage : public ::testing::Test
{
protected:
    DDA_TEMPLATE_DATA& dda() { return config.md().m_DdaTemplates; }
    // A template file of `size` bytes 1, 2, 3, ...
    QString File(const std::string& name, std::size_t size)
    {
        // Binary mode keeps byte 10 from being expanded to a line ending on some platforms, which
        // would change the length. The stream closes on return, so the file is complete before the
        // caller uses it.
        std::ofstream out(dir / name, std::ios::binary);
        for (std::size_t i = 0; i < size; ++i)
            out.put(static_cast<char>(i + 1));
        return QString::fromStdString((dir / name).string());
    }
    void Add(ShownPage<CDdaTemplateFrm>& p, const QString& path)
    {
        // The answer is queued before the press, because the chooser asks during it. An empty path
        // plays the part of Cancel.
        prompts.AnswerFile(path);
        p.Press(CDdaTemplateFrm::kIdAdd);
    }
    QComboBox* Choice(ShownPage<CDdaTemplateFrm>& p)
    {
        // The control is found by its object name, which is its id in decimal.
        return p.page->findChild<QComboBox*>(QString::number(CDdaTemplateFrm::kIdChoice));
    }
    QStringList ChoiceItems(ShownPage<CDdaTemplateFrm>& p)
    {
        QStringList items;
        for (int i = 0; i < Choice(p)->count(); ++i)
            items << Choice(p)->itemText(i);
        return items;
    }

    // These outlive a page opened in a test body, since locals are destroyed before the fixture's
    // members.
    LanguageScope language;
    ScriptedPrompts prompts;
    MessageConfig config;
    TempDir dir;
};

TEST_F(DdaPage, AddRecordsPathLengthAndHeadAndStopsAtTen)
{
    ShownPage<CDdaTemplateFrm> p;
    EXPECT_FALSE(p.Enabled(CDdaTemplateFrm::kIdDelete));
    const QString big = File("a.dda", 300);
    Add(p, big);
    ASSERT_EQ(dda().template_count, 1);
    EXPECT_EQ(dda().template_length[0], 300u);
    // The first four bytes 1, 2, 3, 4 are packed with the first one lowest, giving 0x04030201.
    EXPECT_EQ(dda().template_head[0], 0x04030201u);
    EXPECT_EQ(QString::fromStdU16String(dda().template_path[0]), big);
    EXPECT_EQ(p.grid->TextMatrix(1, 1), big);
    // The chooser asked for one template file.
    ASSERT_FALSE(prompts.Questions().empty());
    EXPECT_EQ(prompts.Questions().back().file.filter, "Template File (*.dda)");
    EXPECT_EQ(prompts.Questions().back().file.defaultSuffix, "dda");
    // A short file: the missing head bytes are 0.
    Add(p, File("b.dda", 2));
    EXPECT_EQ(dda().template_length[1], 2u);
    EXPECT_EQ(dda().template_head[1], 0x0201u);
    // The entry for no template comes first, so the list index equals the template number.
    EXPECT_EQ(ChoiceItems(p), (QStringList{Text(TextId::ToneOff), "1", "2"}));
    // Two templates are stored, so eight more reach ten. The same path each time shows that
    // duplicates are accepted.
    for (int n = 3; n <= 10; ++n)
        Add(p, big);
    EXPECT_EQ(dda().template_count, 10);
    EXPECT_FALSE(p.Enabled(CDdaTemplateFrm::kIdAdd));
    EXPECT_TRUE(p.Enabled(CDdaTemplateFrm::kIdDelete));
    p.Close();
    EXPECT_TRUE(g_bConfigModified);
}

TEST_F(DdaPage, UnreadableOrTooLongFilesChangeNothing)
{
    ShownPage<CDdaTemplateFrm> p;
    // A path that holds no readable file changes nothing and says why: a
    // file that cannot be opened or read with the error icon, a folder or
    // a device as a refusal.
    std::filesystem::create_directory(dir / "folder.dda");
    struct Unreadable
    {
        QString path;
        std::vector<int> texts;  // the sentences it may say
        PromptIcon icon;
    };
    // The last path may fail while reading or be refused as no regular file, so two texts are
    // allowed and None means that the icon depends on the text shown.
    const Unreadable unreadable[] = {
        {QString::fromStdString((dir / "missing.dda").string()), {TextId::FileReadCannotOpen}, PromptIcon::Critical},
        {QString::fromStdString((dir / "folder.dda").string()), {TextId::FileReadFolder}, PromptIcon::Warning},
        {QStringLiteral("/proc/self/mem"), {TextId::FileReadDiskError, TextId::FileReadNotAFile}, PromptIcon::None},
    };
    for (const Unreadable& u : unreadable) {
        SCOPED_TRACE(u.path.toStdString());
        prompts.Clear();
        Add(p, u.path);
        EXPECT_EQ(dda().template_count, 0);
        ASSERT_EQ(prompts.MessageTexts().size(), 1);
        // The chooser is recorded as a question too, so the message box is the last one.
        const PromptMessage& box = prompts.Questions().back().message;
        bool named = false;
        for (int id : u.texts)
            named = named || box.text == Text(id);
        EXPECT_TRUE(named) << box.text.toStdString();
        const PromptIcon expected = u.icon != PromptIcon::None ? u.icon
                                    : box.text == Text(TextId::FileReadDiskError) ? PromptIcon::Critical
                                                                                   : PromptIcon::Warning;
        EXPECT_EQ(box.icon, expected);
    }
    prompts.Clear();
    // One byte over the limit of 65535.
    Add(p, File("long.dda", 65536));
    EXPECT_EQ(dda().template_count, 0);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::DdaTemplateTooLong).arg(65535)});
    // The longest template the file can carry is taken.
    Add(p, File("edge.dda", 65535));
    EXPECT_EQ(dda().template_count, 1);
    // Cancel changes nothing.
    Add(p, QString());
    EXPECT_EQ(dda().template_count, 1);
}

TEST_F(DdaPage, DeleteMovesTheLaterTemplatesUpAndTheChoiceFollowsItsFile)
{
    // The length doubles as the original place: n = 1 gives /t/a with length 1, n = 10 gives /t/j
    // with length 10. That identifies each template after the move.
    for (int n = 1; n <= 10; ++n)
        MessageRules::AddDdaTemplate(dda(), u"/t/" + std::u16string(1, static_cast<char16_t>(u'a' + n - 1)),
                                     static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(100 + n));
    dda().template_selected = 5;
    ShownPage<CDdaTemplateFrm> p;
    EXPECT_EQ(Choice(p)->currentIndex(), 5);
    // Delete works on the current row, here /t/b in place 2.
    p.Click(2, 1);
    p.Press(CDdaTemplateFrm::kIdDelete);
    ASSERT_EQ(dda().template_count, 9);
    for (int place = 1; place <= 9; ++place) {
        // Place 1 keeps its template, place 2 now holds the former 3, and place 9 the former 10.
        const int was = place < 2 ? place : place + 1;
        EXPECT_EQ(dda().template_length[place - 1], static_cast<std::uint32_t>(was)) << place;
        EXPECT_EQ(p.grid->TextMatrix(place, 1).toStdU16String(), dda().template_path[place - 1]);
    }
    EXPECT_EQ(p.grid->TextMatrix(10, 1), "");
    EXPECT_EQ(dda().template_length[9], 0u);
    // Template 5 ("e") is now in place 4, and stays the chosen one.
    EXPECT_EQ(dda().template_selected, 4);
    EXPECT_EQ(Choice(p)->currentIndex(), 4);
    // Nine templates and the entry for none.
    EXPECT_EQ(Choice(p)->count(), 10);
    // Deleting the last template empties its row.
    p.Click(9, 1);
    p.Press(CDdaTemplateFrm::kIdDelete);
    EXPECT_EQ(dda().template_count, 8);
    EXPECT_EQ(p.grid->TextMatrix(9, 1), "");
    // With b and then j gone, a and c to i remain, so i is in place 8.
    EXPECT_EQ(p.grid->TextMatrix(8, 1).toStdU16String(), u"/t/i");
    // A choice is stored at once.
    Choice(p)->setCurrentIndex(2);
    EXPECT_EQ(dda().template_selected, 2);
}

TEST_F(DdaPage, DeleteWithoutACurrentRowSaysSo)
{
    MessageRules::AddDdaTemplate(dda(), u"/t/a", 1, 1);
    ShownPage<CDdaTemplateFrm> p;
    // Row 0 lies above the first template row, so no template is current although one is stored.
    p.grid->SetRow(0);
    p.Press(CDdaTemplateFrm::kIdDelete);
    EXPECT_EQ(prompts.MessageTexts(), QStringList{Text(TextId::DdaNoCurrentRow)});
    EXPECT_EQ(dda().template_count, 1);
}

TEST_F(DdaPage, ModifiedFlagCoversPathsAndSelection)
{
    MessageRules::AddDdaTemplate(dda(), u"/t/a", 1, 1);
    MessageRules::AddDdaTemplate(dda(), u"/t/b", 1, 1);
    {
        ShownPage<CDdaTemplateFrm> p;
        p.Close();
        EXPECT_FALSE(g_bConfigModified);
    }
    {
        ShownPage<CDdaTemplateFrm> p;
        Choice(p)->setCurrentIndex(2);
        p.Close();
        EXPECT_TRUE(g_bConfigModified);
    }
    {
        // The same length and head from another file still counts.
        ShownPage<CDdaTemplateFrm> p;
        // Written straight into the record, so no control of the page reports the change.
        dda().template_path[0] = u"/elsewhere/a";
        p.Close();
        EXPECT_TRUE(g_bConfigModified);
    }
}

} // namespace
