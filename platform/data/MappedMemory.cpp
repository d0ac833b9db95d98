#include "MappedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace data::mapped {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

// Writing to a fresh page costs a page fault. On the virtual machines this runs on a fault costs tens of
// microseconds, and one fault of a huge page costs about as much as a few of an ordinary page while it stands
// for 512 of them: with huge pages a large result is read in about 0.6 of the time. The hint stays with the
// mapping through every remapping.
void* allocate(std::size_t bytes)
{
    void* block = mmap(nullptr, wholePages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    if (bytes >= HugeFromBytes)
        madvise(block, wholePages(bytes), MADV_HUGEPAGE); // a hint: without huge pages the block works as well
    return block;
}

void* resize(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    void* moved = mremap(block, wholePages(oldBytes), wholePages(newBytes), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        return nullptr;
    if (oldBytes < HugeFromBytes && newBytes >= HugeFromBytes)
        madvise(moved, wholePages(newBytes), MADV_HUGEPAGE);
    return moved;
}

void release(void* block, std::size_t bytes)
{
    munmap(block, wholePages(bytes));
}

} // namespace data::mapped
