// A page's snapshot of its block: taken when it opens, compared when it
// closes. Snapshot buffers are reused from page to page, so what one page
// left in a buffer must never show in another's comparison.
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

TEST(PageSnapshot, ComparesEachBlockWhateverThePagesBeforeLeftInTheirBuffers)
{
    // Large pages first, with other contents, so that their buffers are
    // there to be reused by the smaller pages after them.
    std::vector<std::uint8_t> large(300 * 1024, 0xA5);
    std::vector<std::uint8_t> larger(600 * 1024, 0x5A);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            auto a = Open({&large});
            auto b = Open({&larger});
            large[large.size() - 1] ^= 0xFF;
            EXPECT_TRUE(a->BlockChangedSinceSnapshot());
            EXPECT_FALSE(b->BlockChangedSinceSnapshot());
        }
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
}

TEST(PageSnapshot, APageWithoutBlocksNeverChanges)
{
    std::vector<std::uint8_t> big(200 * 1024, 0x11);
    { auto filler = Open({&big}); }
    auto page = Open({});
    EXPECT_FALSE(page->BlockChangedSinceSnapshot());
}

} // namespace
