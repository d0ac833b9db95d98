#pragma once

#include <cstddef>

namespace data::mapped {

// Large buffers taken straight from the kernel as anonymous mappings, which grow and shrink by moving page
// tables rather than copying what they hold. Lengths are rounded up to whole pages; pass a block's length
// back exactly as it was asked for.

// A fresh zeroed block of at least `bytes`, or nullptr when the kernel refuses one.
void* allocate(std::size_t bytes);

// The block with a new length, its contents kept up to the shorter length; it may move. Nullptr when the
// kernel refuses, and the block is then as it was.
void* resize(void* block, std::size_t oldBytes, std::size_t newBytes);

void release(void* block, std::size_t bytes);

} // namespace data::mapped
