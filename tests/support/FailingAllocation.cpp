// Every form of operator new goes through one counted allocation, so a test
// can have the one it chooses fail; every delete frees what its new took.
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

// Allocations left before the next one fails once; negative: never fail.
int allocationsLeft = -1;
// The same, counting only the nothrow allocations.
int nothrowAllocationsLeft = -1;

// Out of line, so the compiler does not pair a freed object with the new
// that made it.
[[gnu::noinline]] void FreeMemory(void* memory)
{
    std::free(memory);
}

} // namespace

namespace failingallocation {

void FailAfter(int made)
{
    allocationsLeft = made;
}

void FailNothrowAfter(int made)
{
    nothrowAllocationsLeft = made;
}

void NeverFail()
{
    allocationsLeft = -1;
    nothrowAllocationsLeft = -1;
}

bool StillToFail()
{
    return allocationsLeft >= 0 || nothrowAllocationsLeft >= 0;
}

} // namespace failingallocation

void* operator new(std::size_t size)
{
    if (allocationsLeft == 0) {
        allocationsLeft = -1;
        throw std::bad_alloc();
    }
    if (allocationsLeft > 0)
        --allocationsLeft;
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Every other form goes through the one above, so each allocation of the
// program is counted and every delete frees what its new took.
void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (nothrowAllocationsLeft == 0) {
        nothrowAllocationsLeft = -1;
        return nullptr;
    }
    if (nothrowAllocationsLeft > 0)
        --nothrowAllocationsLeft;
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return ::operator new(size, std::nothrow);
}

void operator delete(void* memory) noexcept
{
    FreeMemory(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    FreeMemory(memory);
}

void operator delete[](void* memory) noexcept
{
    FreeMemory(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    FreeMemory(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    FreeMemory(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    FreeMemory(memory);
}
