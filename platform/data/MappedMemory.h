#pragma once

#include <cstddef>

namespace data::mapped {

// Large buffers taken straight from the kernel as anonymous mappings, aligned to the huge-page size and
// marked for huge pages: the first write to a fresh 2 MiB then costs one page fault instead of 512, and a
// buffer grows or shrinks by moving page tables rather than copying what it holds. Lengths are rounded up
// to whole pages; pass a block's length back exactly as it was asked for.

constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// A fresh zeroed block of at least `bytes`, or nullptr when the kernel refuses one.
void* allocate(std::size_t bytes);

// The block with a new length, its contents kept up to the shorter length; it may move. Nullptr when the
// kernel refuses, and the block is then as it was.
void* resize(void* block, std::size_t oldBytes, std::size_t newBytes);

void release(void* block, std::size_t bytes);

} // namespace data::mapped
