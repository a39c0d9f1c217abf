#pragma once
// Memory for one large object that lives for the whole run (the radio
// configuration's tables, nearly 2 MB). It is taken from the system in whole
// large pages where the system offers them: filling such an object in
// ordinary memory faults once for each of its hundreds of small pages, a
// large part of a cold start-up.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// The block's size rounded up to whole large pages; null when the system
// gives no memory. The memory is zero-filled.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block of AllocateLargeBlock(bytes).
void FreeLargeBlock(void* block, std::size_t bytes);

template <class T>
struct LargeBlockRelease
{
    void operator()(T* object) const
    {
        if (object == nullptr)
            return;
        object->~T();
        FreeLargeBlock(object, sizeof(T));
    }
};

template <class T>
using LargeBlockPtr = std::unique_ptr<T, LargeBlockRelease<T>>;

// A T made in a large block; null when there is no memory for it.
template <class T, class... Args>
LargeBlockPtr<T> MakeInLargeBlock(Args&&... args)
{
    void* memory = AllocateLargeBlock(sizeof(T));
    if (memory == nullptr)
        return {};
    try {
        return LargeBlockPtr<T>(new (memory) T(std::forward<Args>(args)...));
    } catch (...) {
        FreeLargeBlock(memory, sizeof(T));
        throw;
    }
}
