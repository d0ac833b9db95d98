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

// Writing to a fresh page costs a page fault, and on the virtual machines this runs on a fault of an ordinary
// page costs 10 to 25 microseconds. A huge page takes one fault for 512 of them: with huge pages a large
// result is read in 0.6 to 0.7 of the time. The hint stays with the mapping through every remapping.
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
