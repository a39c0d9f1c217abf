// The texts a CSV import writes follow the rule the load reads them with:
// names shortened in the file (a channel, a zone, a scan list, a contact, an
// RX group list) and message texts (read into a field of zeros) imported over
// a filled configuration give a saved file that, opened and saved again, has
// the same bytes in every node of those lists; nothing of the longer names
// stays behind the new ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CsvImport.h"
#include "model/CsvLayout.h"
#include "model/MachineData.h"
#include "model/SavedFileFixtures.h"
#include "model/TreeFile.h"
#include "support/ModelImage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Saved(CMachineData& md)
{
    CTreeFile image;
    EXPECT_TRUE(md.SaveImage(image));
    return image.Bytes();
}

TEST(CsvImportTextsTest, ShortenedNamesImportedSaveOpenAndSaveTheSame)
{
    saved_file_fixtures::FixtureScope scope;
    auto md = std::make_unique<CMachineData>();
    CTreeFile filled(saved_file_fixtures::SaveFilled({u"QV005", 4}));
    ASSERT_TRUE(md->LoadImage(filled));
    std::u16string text = ExportCsvText(*md);
    int shortened = 0;
    // Every 16-character name of the file ("Digital 00000001", "Zone
    // 00000000001", ...) cut to the prefix's first letter and the number.
    for (const std::u16string prefix : {u"Digital ", u"Analog ", u"Zone ", u"Scan ", u"Contact ", u"RX list "}) {
        for (std::size_t at = text.find(prefix); at != std::u16string::npos; at = text.find(prefix, at + 1)) {
            std::size_t end = at + prefix.size();
            int number = 0;
            while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
                number = number * 10 + (text[end++] - u'0');
            if (end - at != 16)
                continue;
            const std::string digits = std::to_string(number);
            text.replace(at, end - at, prefix.substr(0, 1) + std::u16string(digits.begin(), digits.end()));
            ++shortened;
        }
    }
    ASSERT_GT(shortened, 100);
    const Bytes before = Saved(*md);
    const CSV_IMPORT_RESULT_DATA result = ImportCsvBytes(*md, CsvEncodeFile(text));
    ASSERT_TRUE(result.ok);
    const Bytes imported = Saved(*md);
    ASSERT_NE(imported, before) << "the import changed nothing";
    auto again = std::make_unique<CMachineData>();
    CTreeFile image(imported);
    ASSERT_TRUE(again->LoadImage(image));
    // The nodes of the imported texts (the display positions an import
    // keeps for the entries it does not name are the loader's to settle).
    const Bytes resaved = Saved(*again);
    CTreeFile first(imported);
    CTreeFile second(resaved);
    for (const char* path : {"/12/1", "/11", "/10", "/8/1", "/8/5", "/8/6", "/8/14"})
        EXPECT_EQ(model_test::SubtreeDump(first, path), model_test::SubtreeDump(second, path))
            << "opened and saved again, " << path << " differs";
}

} // namespace
