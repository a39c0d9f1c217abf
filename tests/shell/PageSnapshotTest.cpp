// A page's snapshot of its block: taken when it opens, compared when it
// closes.
#include "shell/PageBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A page whose block is the byte ranges it is given.
class CBlockPage : public CPageBase
{
public:
    explicit CBlockPage(std::vector<std::vector<std::uint8_t>*> blocks) : m_Blocks(std::move(blocks)) {}

protected:
    void OnInitialUpdate() override
    {
        for (std::vector<std::uint8_t>* block : m_Blocks)
            AddSnapshotBlock(block->data(), block->size());
    }

private:
    std::vector<std::vector<std::uint8_t>*> m_Blocks;
};

std::unique_ptr<CBlockPage> Open(std::vector<std::vector<std::uint8_t>*> blocks)
{
    auto page = std::make_unique<CBlockPage>(std::move(blocks));
    page->InitialUpdate();
    return page;
}

TEST(PageSnapshot, SeesAChangeAtEitherEndOfEachBlock)
{
    std::vector<std::uint8_t> first(1000, 0);
    std::vector<std::uint8_t> second(24, 0);
    auto page = Open({&first, &second});
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
    EXPECT_FALSE(page->BlockChangedSinceSnapshot()) << "asked twice";

    // A change in either block, at its first or last byte, is seen; put
    // back, the block is as it was.
    for (std::vector<std::uint8_t>* block : {&first, &second}) {
        for (std::size_t at : {std::size_t{0}, block->size() - 1}) {
            (*block)[at] = 0x01;
            EXPECT_TRUE(page->BlockChangedSinceSnapshot()) << block->size() << " at " << at;
            (*block)[at] = 0x00;
            EXPECT_FALSE(page->BlockChangedSinceSnapshot());
        }
    }

    // A new snapshot takes the block as it is now.
    second[3] = 0x77;
    page->TakeSnapshot();
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
    second[3] = 0x00;
    EXPECT_TRUE(page->BlockChangedSinceSnapshot());
}

TEST(PageSnapshot, APageWithoutBlocksNeverChanges)
{
    auto page = Open({});
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
}

} // namespace
