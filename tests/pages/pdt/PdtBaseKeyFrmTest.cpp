// The trunking key pages (portable, mobile, MPT) driven through their lists
// and the long-press edit: which function codes each row offers by model,
// model code and row (one table), the long-press conversions, codes a row
// does not offer, bytes a page never writes, the radio picture and the MPT
// keys of each MPT system.
#include <gtest/gtest.h>
#include "common/PageCommandIds.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "pages/base/KeptEntry.h"
#include "model/ModelCapabilities.h"
#include "model/TreeFile.h"
#include "pages/base/FormHelpers.h"
#include "pages/mpt/MptBaseKeyFrm.h"
#include "pages/pdt/PdtBaseKeyFrm.h"
#include "pages/pdt/PdtBaseKeyRules.h"
#include "pages/pdt/PdtBaseMobileKeyFrm.h"
#include "pages/pdt/PdtBaseGpsFrm.h"
#include "pages/pdt/PdtBaseSafeFrm.h"
#include "pages/PageCatalog.h"
#include "shell/PageRegistry.h"
#include "support/TempDir.h"
#include "PdtFixture.h"

namespace {

using namespace pdt_test;
using PdtBaseKeyRules::KeyPage;
using PdtBaseKeyRules::KeyRow;

constexpr KeyRow kAllRows[] = {KeyRow::TkShort,  KeyRow::TkLong,  KeyRow::Sk1Short, KeyRow::Sk1Long, KeyRow::Sk2Short,
                               KeyRow::Sk2Long,  KeyRow::Sk3Short, KeyRow::Sk3Long, KeyRow::Sk4Short, KeyRow::Sk4Long};

std::unique_ptr<CTrunkKeyPage> MakePage(KeyPage kind)
{
    switch (kind) {
    case KeyPage::Portable:
        return std::make_unique<CPdtBaseKeyFrm>();
    case KeyPage::Mobile:
        return std::make_unique<CPdtBaseMobileKeyFrm>();
    case KeyPage::Mpt:
        return std::make_unique<CMptBaseKeyFrm>();
    }
    return nullptr;
}

std::set<int> Codes(const QComboBox* combo)
{
    std::set<int> codes;
    for (int i = 0; i < combo->count(); ++i)
        codes.insert(combo->itemData(i).toInt());
    return codes;
}

const char* KindName(KeyPage kind)
{
    return kind == KeyPage::Portable ? "portable" : kind == KeyPage::Mobile ? "mobile" : "mpt";
}

class TrunkKeyPageTest : public ::testing::Test
{
protected:
    void Open(KeyPage kind)
    {
        page = MakePage(kind);
        page->resize(700, 500);
        page->show();
        page->InitialUpdate();
        // The controls laid out after the page was shown appear with the
        // next turn of the event loop.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        page.reset();
        cfg.reset();
    }
    // A new configuration; the page open on the last one is closed first.
    PdtConfig& Config(std::uint8_t subType = 18, const char16_t* model = u"QV005")
    {
        page.reset();
        cfg.reset();
        cfg = std::make_unique<PdtConfig>(subType, model);
        return *cfg;
    }
    void Type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static const std::uint8_t* Bytes(const TRUNK_KEY_DATA& block) { return reinterpret_cast<const std::uint8_t*>(&block); }
    ScriptedPrompts prompts;
    LanguageScope language;
    std::unique_ptr<PdtConfig> cfg;
    std::unique_ptr<CTrunkKeyPage> page;
};

// Which codes each row offers, by page, model and model code. `rows` lists
// the rows the line speaks of; every one of them must offer `offered` and
// none of `absent`.
TEST_F(TrunkKeyPageTest, RowsOfferTheFunctionsOfModelModelCodeAndRow)
{
    const std::vector<KeyRow> portableRows(kAllRows, kAllRows + 6);
    const std::vector<KeyRow> mobileRows(kAllRows, kAllRows + 10);
    const std::vector<KeyRow> mptRows(kAllRows + 2, kAllRows + 10);
    const std::vector<KeyRow> skLong = {KeyRow::Sk1Long, KeyRow::Sk2Long};
    const std::vector<KeyRow> portableNotLong = {KeyRow::TkShort, KeyRow::TkLong, KeyRow::Sk1Short, KeyRow::Sk2Short};
    const std::vector<KeyRow> tkRows = {KeyRow::TkShort, KeyRow::TkLong};
    const std::vector<KeyRow> mobileSkShort = {KeyRow::Sk1Short, KeyRow::Sk2Short, KeyRow::Sk3Short, KeyRow::Sk4Short};
    const std::vector<KeyRow> mobileSkLong = {KeyRow::Sk1Long, KeyRow::Sk2Long, KeyRow::Sk3Long, KeyRow::Sk4Long};
    // The mobile's TK, SK1 and SK2 rows, and its two further keys, whose
    // bytes of the file know the codes up to 25 only.
    const std::vector<KeyRow> mobileFirstRows(kAllRows, kAllRows + 6);
    const std::vector<KeyRow> mobileFurther(kAllRows + 6, kAllRows + 10);
    const std::vector<KeyRow> skLongFirst = {KeyRow::Sk1Long, KeyRow::Sk2Long};
    const std::vector<KeyRow> skShortFirst = {KeyRow::Sk1Short, KeyRow::Sk2Short};
    const std::vector<KeyRow> furtherShort = {KeyRow::Sk3Short, KeyRow::Sk4Short};
    const std::vector<KeyRow> furtherLong = {KeyRow::Sk3Long, KeyRow::Sk4Long};
    const std::vector<int> tierThreeGone = {5, 9, 10, 15, 16, 17, 19, 25};
    struct Case
    {
        KeyPage page;
        const char16_t* model;
        int subType;
        std::vector<KeyRow> rows;
        std::vector<int> offered;
        std::vector<int> absent;
    };
    auto with = [](std::vector<int> v, std::initializer_list<int> more) {
        v.insert(v.end(), more);
        return v;
    };
    const Case cases[] = {
        // Tier III model codes drop their codes (and 28 on portables); 18 never.
        {KeyPage::Portable, u"QV005", 50, portableRows, {0, 1, 2, 3, 4, 6, 8, 11, 27}, with(tierThreeGone, {18, 28})},
        {KeyPage::Portable, u"QV465", 52, portableRows, {0, 6, 26}, with(tierThreeGone, {18, 28, 29, 30})},
        {KeyPage::Mobile, u"QL625", 50, mobileFirstRows, {0, 3, 4, 27}, with(tierThreeGone, {18, 28})},
        {KeyPage::Mobile, u"QL625", 50, mobileFurther, {0, 3, 4, 24}, with(tierThreeGone, {18, 26, 27, 28})},
        {KeyPage::Mobile, u"QL665", 52, skLongFirst, {7, 29, 30}, with(tierThreeGone, {18, 28})},
        {KeyPage::Mobile, u"QL665", 52, furtherLong, {7, 24}, with(tierThreeGone, {18, 26, 27, 28, 29, 30})},
        // PDT: 28 on portables; 18 never.
        {KeyPage::Portable, u"QV005", 18, portableRows, {5, 9, 10, 15, 16, 17, 19, 25, 28}, {7, 18, 29, 30}},
        {KeyPage::Mobile, u"CL685", 20, mobileFirstRows, {5, 9, 27}, {18, 28, 29, 30}},
        {KeyPage::Mobile, u"CL685", 20, mobileFurther, {5, 9, 25}, {18, 26, 27, 28, 29, 30}},
        // QV465 with 18 / 20: 29 and 30 only on the long-press side key rows.
        {KeyPage::Portable, u"QV465", 18, skLong, {29, 30}, {18}},
        {KeyPage::Portable, u"QV465", 18, portableNotLong, {0}, {18, 29, 30}},
        {KeyPage::Portable, u"QV065", 20, skLong, {29, 30}, {18}},
        {KeyPage::Portable, u"QV065", 20, portableNotLong, {0}, {29, 30}},
        // QV402 / QV442 with 50 / 52: 7 only on the long-press side key rows.
        {KeyPage::Portable, u"QV402", 50, skLong, {7}, {}},
        {KeyPage::Portable, u"QV442", 52, portableNotLong, {0}, {7}},
        // QL665: 29 and 30 but not 7 in the short side key rows, 7 but not 29
        // and 30 in the TK rows, all three in the long side key rows.
        // The further keys SK3 and SK4 offer no code above 25 (their bytes of
        // the file keep no other): neither 26, 27 nor 29 and 30.
        {KeyPage::Mobile, u"QL665", 18, skShortFirst, {29, 30}, {7, 18}},
        {KeyPage::Mobile, u"QL665", 18, furtherShort, {25}, {7, 18, 26, 27, 29, 30}},
        {KeyPage::Mobile, u"QL665", 18, tkRows, {7}, {29, 30, 18}},
        {KeyPage::Mobile, u"QL665(E)", 20, skLongFirst, {7, 29, 30}, {18}},
        {KeyPage::Mobile, u"QL665(E)", 20, furtherLong, {7, 25}, {18, 26, 27, 29, 30}},
        // MPT: 0, 15, 16, 17 everywhere; 29 and 30 on QV465 with 18 in the long rows.
        {KeyPage::Mpt, u"QV465", 18, {KeyRow::Sk1Long, KeyRow::Sk2Long}, {0, 15, 16, 17, 29, 30}, {7}},
        {KeyPage::Mpt, u"QV465", 18, {KeyRow::Sk1Short, KeyRow::Sk2Short}, {0, 15, 16, 17}, {7, 29, 30}},
        {KeyPage::Mpt, u"QL665", 18, mptRows, {0, 15, 16, 17}, {7, 29, 30}},
        {KeyPage::Mpt, u"QV402", 50, {KeyRow::Sk1Long, KeyRow::Sk2Long}, {0, 7, 15, 16, 17}, {29, 30}},
        {KeyPage::Mpt, u"QV402", 50, {KeyRow::Sk1Short, KeyRow::Sk2Short}, {0, 15, 16, 17}, {7}},
    };
    for (const Case& c : cases) {
        PdtConfig& config = Config(static_cast<std::uint8_t>(c.subType), c.model);
        Open(c.page);
        for (KeyRow row : c.rows) {
            SCOPED_TRACE(std::string(KindName(c.page)) + " " + QString::fromUtf16(c.model).toStdString() + " "
                         + std::to_string(c.subType) + " row " + std::to_string(static_cast<int>(row)));
            const QComboBox* combo = page->List(row);
            ASSERT_NE(combo, nullptr);
            const std::set<int> codes = Codes(combo);
            for (int code : c.offered)
                EXPECT_TRUE(codes.count(code)) << "missing " << code;
            for (int code : c.absent)
                EXPECT_FALSE(codes.count(code)) << "offered " << code;
            // The list is the rule's list for the row, each code once.
            const auto expected = PdtBaseKeyRules::RowCodes(c.page, PdtBaseKeyRules::FactsOf(ModelCaps::Current()),
                                                            c.subType, row);
            EXPECT_EQ(codes, std::set<int>(expected.begin(), expected.end()));
            EXPECT_EQ(combo->count(), static_cast<int>(expected.size()));
        }
        page.reset();
    }
}

TEST_F(TrunkKeyPageTest, MptRowsByModelAndItsExactLists)
{
    {
        PdtConfig& config = Config(18, u"QV465");
        Open(KeyPage::Mpt);
        EXPECT_EQ(Codes(page->List(KeyRow::Sk1Long)), (std::set<int>{0, 15, 16, 17, 29, 30}));
        EXPECT_EQ(Codes(page->List(KeyRow::Sk2Long)), (std::set<int>{0, 15, 16, 17, 29, 30}));
        EXPECT_EQ(Codes(page->List(KeyRow::Sk1Short)), (std::set<int>{0, 15, 16, 17}));
        for (KeyRow row : {KeyRow::Sk3Short, KeyRow::Sk3Long, KeyRow::Sk4Short, KeyRow::Sk4Long, KeyRow::TkShort})
            EXPECT_FALSE(page->List(row)->isVisibleTo(page.get())) << static_cast<int>(row);
        EXPECT_TRUE(page->List(KeyRow::Sk2Short)->isVisibleTo(page.get()));
        EXPECT_EQ(Form::Ctl<QLabel>(page.get(), 2026)->text(), Text(TextId::TrunkKeySk1Short));
        // The texts of 29 and 30 are the MPT page's own.
        const QComboBox* list = page->List(KeyRow::Sk1Long);
        EXPECT_EQ(list->itemText(list->findData(29)), Text(TextId::MptKeyFunction29));
        page.reset();
    }
    PdtConfig& config = Config(18, u"QL665");
    Open(KeyPage::Mpt);
    const int labels[] = {2026, 2027, 2028, 2029, 2033, 2034, 2035, 2036};
    const int texts[] = {TextId::KeyP1Function1, TextId::KeyP1Function2, TextId::KeyP2Function1, TextId::KeyP2Function2,
                         TextId::KeyP3Function1, TextId::KeyP3Function2, TextId::KeyP4Function1, TextId::KeyP4Function2};
    for (int i = 0; i < 8; ++i) {
        const KeyRow row = kAllRows[2 + i];
        EXPECT_TRUE(page->List(row)->isVisibleTo(page.get())) << i;
        EXPECT_EQ(Form::Ctl<QLabel>(page.get(), labels[i])->text(), Text(texts[i])) << i;
        EXPECT_EQ(texts[i], 1410 + i);
    }
}

TEST_F(TrunkKeyPageTest, NewMptConfigurationShowsTwoSecondsAndCodeZero)
{
    PdtConfig& config = Config(18, u"QL665");
    Open(KeyPage::Mpt);
    EXPECT_EQ(page->LongPressEdit()->text(), QStringLiteral("2.0"));
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(page->List(kAllRows[i])->currentData().toInt(), 0) << i;
}

TEST_F(TrunkKeyPageTest, LongPressTimeConversions)
{
    PdtConfig& config = Config(18, u"QV005");
    Open(KeyPage::Portable);
    TRUNK_KEY_DATA& keys = config.md().m_PdtBaseSettings.keys;
    for (int v = 1; v <= 63; ++v) {
        Type(page->LongPressEdit(), QString::number(v / 10.0, 'f', 1));
        page->StoreControls();
        ASSERT_EQ(keys.long_press_time, v) << v;
    }
    Type(page->LongPressEdit(), QStringLiteral("6.4"));
    EXPECT_EQ(page->LongPressEdit()->text(), QStringLiteral("6.3"));
    page->StoreControls();
    EXPECT_EQ(keys.long_press_time, 63);
    page.reset();

    // A stored 0 shows 0.0 and stays 0 unless the field is typed in; a typed
    // value below the range becomes 0.1.
    keys.long_press_time = 0;
    Open(KeyPage::Portable);
    EXPECT_EQ(page->LongPressEdit()->text(), QStringLiteral("0.0"));
    page->StoreControls();
    EXPECT_EQ(keys.long_press_time, 0);
    Type(page->LongPressEdit(), QStringLiteral("0.0"));
    page->StoreControls();
    EXPECT_EQ(page->LongPressEdit()->text(), QStringLiteral("0.1"));
    EXPECT_EQ(keys.long_press_time, 1);
}

// A stored code the row does not offer: one another row of the page offers
// is one of the radio's choices, kept and shown as a kept entry until another
// entry is chosen; one no row offers shows the row's first entry (sorted) and
// is stored as its code by the visit.
TEST_F(TrunkKeyPageTest, ACodeTheRowDoesNotOfferIsKeptWhenAnotherRowOffersItElseRepaired)
{
    struct Case
    {
        KeyPage page;
        const char16_t* model;
        int subType;
        KeyRow row;
        int stored;
        bool kept;
    };
    const Case cases[] = {
        {KeyPage::Portable, u"QV005", 18, KeyRow::Sk1Short, 18, false},
        {KeyPage::Portable, u"QV005", 50, KeyRow::TkShort, 9, false},
        {KeyPage::Portable, u"QV065", 20, KeyRow::Sk1Short, 29, true},
        {KeyPage::Mobile, u"QL665", 18, KeyRow::Sk2Short, 7, true},
        {KeyPage::Mobile, u"QL665", 18, KeyRow::Sk2Short, 200, false},
        {KeyPage::Mpt, u"QV005", 18, KeyRow::Sk1Long, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.page)) + " " + std::to_string(c.stored));
        PdtConfig& config = Config(static_cast<std::uint8_t>(c.subType), c.model);
        TRUNK_KEY_DATA& block =
            c.page == KeyPage::Mpt ? config.md().m_MptWork.key_block : config.md().m_PdtBaseSettings.keys;
        const int byte = PdtBaseKeyRules::BlockByte(c.row);
        reinterpret_cast<std::uint8_t*>(&block)[byte] = static_cast<std::uint8_t>(c.stored);
        Open(c.page);
        QComboBox* combo = page->List(c.row);
        ASSERT_EQ(combo->findData(c.stored) >= 0, c.kept) << "only a kept code has an entry";
        EXPECT_EQ(ShowsKeptEntry(combo), c.kept);
        EXPECT_EQ(combo->currentIndex(), c.kept ? combo->count() - 1 : 0);
        const int shown = combo->currentData().toInt();
        page->PageDeactivated();
        EXPECT_EQ(Bytes(block)[byte], c.kept ? c.stored : shown) << "the visit stores what the row shows";
        // A chosen entry is stored.
        ASSERT_GE(combo->count(), 3);
        combo->setCurrentIndex(1);
        EXPECT_FALSE(ShowsKeptEntry(combo));
        page->PageDeactivated();
        EXPECT_EQ(Bytes(block)[byte], combo->itemData(1).toInt());
        // An offered code shows its entry and no kept entry.
        page.reset();
        Open(c.page);
        EXPECT_EQ(page->List(c.row)->currentData().toInt(), Bytes(block)[byte]);
        EXPECT_FALSE(ShowsKeptEntry(page->List(c.row)));
        page.reset();
    }
}

TEST_F(TrunkKeyPageTest, BytesAPageDoesNotEditAreNeverWritten)
{
    struct Case
    {
        KeyPage page;
        const char16_t* model;
        std::vector<int> kept; // bytes that must keep their values
    };
    const Case cases[] = {
        {KeyPage::Portable, u"QV005", {7, 8, 9, 10}},
        {KeyPage::Mpt, u"QV005", {1, 2}},
        {KeyPage::Mpt, u"QL665", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.page));
        PdtConfig& config = Config(18, c.model);
        TRUNK_KEY_DATA& block =
            c.page == KeyPage::Mpt ? config.md().m_MptWork.key_block : config.md().m_PdtBaseSettings.keys;
        auto* bytes = reinterpret_cast<std::uint8_t*>(&block);
        for (int b : c.kept)
            bytes[b] = static_cast<std::uint8_t>(200 + b);
        for (int b = 11; b < 48; ++b)
            bytes[b] = static_cast<std::uint8_t>(b);
        Open(c.page);
        // Change every row the page has to its last entry, and the time.
        for (KeyRow row : kAllRows) {
            QComboBox* combo = page->List(row);
            if (combo != nullptr && combo->isEnabled())
                combo->setCurrentIndex(combo->count() - 1);
        }
        Type(page->LongPressEdit(), QStringLiteral("1.5"));
        page->PageDeactivated();
        EXPECT_EQ(bytes[0], 15);
        for (int b : c.kept)
            EXPECT_EQ(bytes[b], 200 + b) << b;
        for (int b = 11; b < 48; ++b)
            EXPECT_EQ(bytes[b], b) << b;
        page.reset();
    }
}

TEST_F(TrunkKeyPageTest, ChosenFunctionsReachTheirBytes)
{
    PdtConfig& config = Config(18, u"QL665");
    Open(KeyPage::Mobile);
    TRUNK_KEY_DATA& keys = config.md().m_PdtBaseSettings.keys;
    const int chosen[] = {1, 2, 3, 29, 30, 4, 6, 7, 8, 11};
    for (int i = 0; i < 10; ++i) {
        QComboBox* combo = page->List(kAllRows[i]);
        const int index = combo->findData(chosen[i]);
        ASSERT_GE(index, 0) << i;
        combo->setCurrentIndex(index);
    }
    page->PageDeactivated();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&keys)[i + 1], chosen[i]) << i;
}

// Every code a row of the trunking key pages offers reads back after saving
// and loading: on each configuration the k-th entry of every row the page
// shows is chosen (a shorter list stays on its last entry), the page stores,
// the configuration is saved and loaded into a fresh one, and every row's
// byte is compared. k runs over the longest list, so the table covers every
// offered code of every row of the mobile, portable and MPT pages.
TEST_F(TrunkKeyPageTest, EveryOfferedCodeOfEveryRowSurvivesSaveAndLoad)
{
    struct Case
    {
        KeyPage page;
        const char16_t* model;
        int subType;
    };
    const Case cases[] = {
        {KeyPage::Mobile, u"QL625", 20},    {KeyPage::Mobile, u"QL625", 52},   {KeyPage::Mobile, u"QL665", 18},
        {KeyPage::Mobile, u"QL665", 50},    {KeyPage::Mobile, u"QL665(E)", 20}, {KeyPage::Mobile, u"CL685N", 52},
        {KeyPage::Portable, u"QV005", 18},  {KeyPage::Portable, u"QV005", 50}, {KeyPage::Portable, u"QV465", 18},
        {KeyPage::Portable, u"QV065", 20},  {KeyPage::Portable, u"QV402", 50}, {KeyPage::Portable, u"QV442", 52},
        {KeyPage::Mpt, u"QV465", 18},       {KeyPage::Mpt, u"QL665", 20},      {KeyPage::Mpt, u"QV402", 50},
        {KeyPage::Mpt, u"QV005", 52},
    };
    int pairs = 0;
    for (const Case& c : cases) {
        const std::string name =
            std::string(KindName(c.page)) + " " + QString::fromUtf16(c.model).toStdString() + " " + std::to_string(c.subType);
        SCOPED_TRACE(name);
        PdtConfig& config = Config(static_cast<std::uint8_t>(c.subType), c.model);
        Open(c.page);
        std::vector<KeyRow> rows;
        int longest = 0;
        for (KeyRow row : kAllRows) {
            QComboBox* combo = page->List(row);
            if (combo != nullptr && page->HasRow(row) && combo->isVisibleTo(page.get())) {
                rows.push_back(row);
                longest = std::max(longest, combo->count());
            }
        }
        ASSERT_FALSE(rows.empty());
        std::set<std::pair<int, int>> seen;  // (row, code) pairs checked
        for (int k = 0; k < longest; ++k) {
            std::vector<int> chosen;
            for (KeyRow row : rows) {
                QComboBox* combo = page->List(row);
                combo->setCurrentIndex(std::min(k, combo->count() - 1));
                chosen.push_back(combo->currentData().toInt());
            }
            page->StoreShown();
            CTreeFile image;
            ASSERT_TRUE(config.md().SaveImage(image));
            auto loaded = std::make_unique<CMachineData>();
            ASSERT_TRUE(loaded->LoadImage(image));
            const TRUNK_KEY_DATA& block =
                c.page == KeyPage::Mpt ? loaded->m_MptWork.key_block : loaded->m_PdtBaseSettings.keys;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const int byte = PdtBaseKeyRules::BlockByte(rows[r]);
                EXPECT_EQ(Bytes(block)[byte], chosen[r])
                    << name << ": code " << chosen[r] << " of row " << static_cast<int>(rows[r]) << " (byte " << byte
                    << ") reads back as " << int(Bytes(block)[byte]);
                seen.insert({static_cast<int>(rows[r]), chosen[r]});
            }
        }
        // Every entry of every row was chosen once.
        std::size_t offered = 0;
        for (KeyRow row : rows)
            offered += static_cast<std::size_t>(page->List(row)->count());
        EXPECT_EQ(seen.size(), offered);
        pairs += static_cast<int>(seen.size());
        page.reset();
    }
    EXPECT_GT(pairs, 500);
}

TEST_F(TrunkKeyPageTest, ReopenedMptPageShowsTheKeysOfTheNewSystem)
{
    PdtConfig& config = Config(18, u"QL665");
    g_byCurrentMptSystem = 0;
    config.md().m_MptSlots[1].key_block.sk_functions[1] = 16; // system 2, SK1 long
    config.md().m_MptWork.key_block.sk_functions[1] = 15;
    Open(KeyPage::Mpt);
    EXPECT_EQ(page->List(KeyRow::Sk1Long)->currentData().toInt(), 15);
    page->close();
    page.reset();
    config.md().SwitchMptSystem(1);
    Open(KeyPage::Mpt);
    EXPECT_EQ(page->List(KeyRow::Sk1Long)->currentData().toInt(), 16);
}

// The picture: drawn from the program folder's "pic" folder for the models
// whose row asks for it, never with the OEM marker, never on the mobile page.
TEST_F(TrunkKeyPageTest, PictureByModelAndMarker)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "pic");
    std::filesystem::copy_file(std::filesystem::path(RADIO_RESOURCES_DIR) / "pic" / "Velko005.jpg",
                               dir / "pic" / "Velko005.jpg");
    const std::u16string savedDir = g_AppDir;
    g_AppDir = dir.Wide();
    struct Case
    {
        KeyPage page;
        const char16_t* model;
        bool drawn;
    };
    const Case cases[] = {
        {KeyPage::Portable, u"QV005", true}, {KeyPage::Portable, u"QV065", true}, {KeyPage::Portable, u"QV465", false},
        {KeyPage::Portable, u"QV402", false}, {KeyPage::Mpt, u"QV065", true},    {KeyPage::Mpt, u"QV365", false},
        {KeyPage::Mobile, u"QL665", false},  {KeyPage::Mobile, u"CL685", false},
    };
    for (bool oem : {false, true}) {
        if (oem)
            std::ofstream(dir / "OEM.txt") << "1";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(KindName(c.page)) + " " + QString::fromUtf16(c.model).toStdString()
                         + (oem ? " OEM" : ""));
            PdtConfig& config = Config(18, c.model);
            Open(c.page);
            const bool expected = c.drawn && !oem;
            QWidget* frame = Form::Ctl<QWidget>(page.get(), CTrunkKeyPage::kIdPicture);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->isVisibleTo(page.get()), expected);
            EXPECT_EQ(page->DrawnPicture(), expected ? AppFilePath(u"pic/Velko005.jpg") : std::u16string());
            page.reset();
        }
    }
    g_AppDir = savedDir;
}

// Every page of this group, opened by its command on a PDT and a Tier III
// configuration: the command picks the class by model; opening and leaving
// without an edit keeps the modified flag as it was; the close button
// closes the page.
TEST(TrunkBasePages, OpenedByCommandAndLeftWithoutAnEditKeepTheFlag)
{
    ScriptedPrompts prompts;
    LanguageScope language;
    CPageRegistry::Instance().Register(kPdtPageLibrary);
    struct Case
    {
        unsigned command;
        const char16_t* model;
        const char* cls;
    };
    const Case cases[] = {
        {ID_PAGE_TRUNK_KEYS, u"QV005", "CPdtBaseKeyFrm"}, {ID_PAGE_TRUNK_KEYS, u"QL665", "CPdtBaseMobileKeyFrm"},
        {ID_PAGE_TRUNK_KEYS, u"CL685N", "CPdtBaseMobileKeyFrm"}, {ID_PAGE_MPT_KEYS, u"QV465", "CMptBaseKeyFrm"},
        {ID_PAGE_TRUNK_SECURITY, u"QV005", "CPdtBaseSafeFrm"}, {ID_PAGE_TRUNK_POSITIONING, u"QV005", "CPdtBaseGpsFrm"},
    };
    for (int subType : {18, 50}) {
        for (const Case& c : cases) {
            for (bool flag : {false, true}) {
                SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(subType) + (flag ? " set" : " clear"));
                PdtConfig config(static_cast<std::uint8_t>(subType), c.model);
                g_bConfigModified = flag;
                const PAGE_OPEN_DATA open = CPageRegistry::Instance().Lookup(c.command);
                ASSERT_TRUE(open.factory);
                EXPECT_EQ(open.slotKey, c.cls);
                std::unique_ptr<CPageBase> page(open.factory());
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(page->objectName().toStdString(), c.cls);
                page->show();
                page->InitialUpdate();
                EXPECT_FALSE(page->PageCaption().empty());
                page->PageDeactivated();
                page->PageActivated();
                page->PageDeactivated();
                auto* close = Form::Ctl<QPushButton>(page.get(), CPdtPageBase::kIdClose);
                ASSERT_NE(close, nullptr);
                close->click();
                EXPECT_TRUE(page->HasClosed());
                EXPECT_EQ(g_bConfigModified, flag);
            }
        }
    }
}

} // namespace
