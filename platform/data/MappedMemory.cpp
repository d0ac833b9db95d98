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

// Huge pages are left to the system's default on purpose: on the virtual machines this runs on, the host
// backs a fresh huge page only when it is first written, and asking for them made reading a large result
// take half as long again as with ordinary pages.
void* allocate(std::size_t bytes)
{
    void* block = mmap(nullptr, wholePages(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void* resize(void* block, std::size_t oldBytes, std::size_t newBytes)
{
    void* moved = mremap(block, wholePages(oldBytes), wholePages(newBytes), MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : moved;
}

void release(void* block, std::size_t bytes)
{
    munmap(block, wholePages(bytes));
}

} // namespace data::mapped
