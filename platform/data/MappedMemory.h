#pragma once

#include <cstddef>

namespace data::mapped {

// Large buffers taken straight from the kernel as anonymous mappings, which grow and shrink by moving page
// tables rather than copying what they hold, and are backed by huge pages (2 MiB) where the system can.
// Lengths are rounded up to whole pages; pass a block's length back exactly as it was asked for.

// Below this a buffer is left to the heap. Taking larger ones away from the heap also keeps the C library
// from raising its own threshold for mappings, past which it would keep large freed blocks resident.
constexpr std::size_t MinimumBytes = std::size_t(128) << 10;

constexpr std::size_t HugePageBytes = std::size_t(2) << 20;
// Smaller blocks keep ordinary pages: a huge page that is only partly written is held whole. Only the whole
// huge pages of a block can be huge pages.
constexpr std::size_t HugeFromBytes = 2 * HugePageBytes;

// A fresh zeroed block of at least `bytes`, or nullptr when the kernel refuses one.
void* allocate(std::size_t bytes);

// The block with a new length, its contents kept up to the shorter length; it may move. Nullptr when the
// kernel refuses, and the block is then as it was.
void* resize(void* block, std::size_t oldBytes, std::size_t newBytes);

void release(void* block, std::size_t bytes);

} // namespace data::mapped
