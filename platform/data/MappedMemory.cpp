#include "MappedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace data::mapped {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// Address space for `bytes` starting on a huge-page boundary, mapped with `protection`.
void* mapAligned(std::size_t bytes, int protection)
{
    const std::size_t slack = HugePageBytes;
    void* raw = mmap(nullptr, bytes + slack, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePageBytes - 1) & ~(std::uintptr_t(HugePageBytes) - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const std::size_t after = start + bytes + slack - (aligned + bytes); after > 0)
        munmap(reinterpret_cast<void*>(aligned + bytes), after);
    return reinterpret_cast<void*>(aligned);
}

} // namespace

void* allocate(std::size_t bytes)
{
    bytes = wholePages(bytes);
    void* block = mapAligned(bytes, PROT_READ | PROT_WRITE);
    if (block)
        madvise(block, bytes, MADV_HUGEPAGE); // a hint: without huge pages the block still works
    return block;
}

void* resize(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    oldBytes = wholePages(oldBytes);
    newBytes = wholePages(newBytes);
    if (newBytes == oldBytes)
        return block;
    // Shrinking, or growing into free address space just above the block, happens where it stands.
    if (void* inPlace = mremap(block, oldBytes, newBytes, 0); inPlace != MAP_FAILED)
        return inPlace;
    // Otherwise the pages move to an aligned range reserved for them, which keeps huge pages whole.
    void* target = mapAligned(newBytes, PROT_NONE);
    if (!target)
        return nullptr;
    void* moved = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (moved == MAP_FAILED) {
        munmap(target, newBytes);
        return nullptr;
    }
    return moved;
}

void release(void* block, std::size_t bytes)
{
    munmap(block, wholePages(bytes));
}

} // namespace data::mapped
