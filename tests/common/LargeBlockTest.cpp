#include "common/LargeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Larger than one large page and not a multiple of it, as the radio
// configuration is.
struct Tables
{
    static inline int alive = 0;
    explicit Tables(unsigned char fill) : first(fill)
    {
        std::memset(bytes, fill, sizeof bytes);
        ++alive;
    }
    ~Tables() { --alive; }
    unsigned char first;
    unsigned char bytes[kLargePage + 12345];
};

struct Refusing
{
    Refusing() { throw std::runtime_error("no"); }
    unsigned char bytes[64];
};

TEST(LargeBlockTest, BlocksStartOnALargePageAndHoldTheWholeObject)
{
    for (const std::size_t bytes : {std::size_t{1}, kLargePage - 1, kLargePage, kLargePage + 1, 3 * kLargePage + 7}) {
        SCOPED_TRACE(bytes);
        void* block = AllocateLargeBlock(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u);
        auto* first = static_cast<unsigned char*>(block);
        // Zero-filled, and every byte up to the last one is the block's own.
        EXPECT_TRUE(std::all_of(first, first + bytes, [](unsigned char c) { return c == 0; }));
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(first[bytes - 1], 0xA5);
        FreeLargeBlock(block, bytes);
    }
    EXPECT_EQ(AllocateLargeBlock(0), nullptr);
}

TEST(LargeBlockTest, ObjectsAreMadeAndEndedInTheirBlock)
{
    {
        LargeBlockPtr<Tables> tables = MakeInLargeBlock<Tables>(static_cast<unsigned char>(0xFF));
        ASSERT_TRUE(tables);
        EXPECT_EQ(Tables::alive, 1);
        EXPECT_EQ(tables->first, 0xFF);
        EXPECT_EQ(tables->bytes[sizeof tables->bytes - 1], 0xFF);
        LargeBlockPtr<Tables> second = MakeInLargeBlock<Tables>(static_cast<unsigned char>(1));
        ASSERT_TRUE(second);
        EXPECT_EQ(Tables::alive, 2);
        EXPECT_NE(static_cast<void*>(second.get()), static_cast<void*>(tables.get()));
        second.reset();
        EXPECT_EQ(Tables::alive, 1);
        EXPECT_EQ(tables->bytes[0], 0xFF);
    }
    EXPECT_EQ(Tables::alive, 0);
    // A constructor that throws passes its exception on (and its block is
    // given back).
    EXPECT_THROW(MakeInLargeBlock<Refusing>(), std::runtime_error);
}

} // namespace
