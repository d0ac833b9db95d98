#pragma once

#include "MappedMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace data {

// A growable array of plain values. A small one lives on the heap; once it needs mapped::MinimumBytes it
// moves to a mapping of its own, which grows and is trimmed by remapping its pages rather than copying them,
// something a std::vector cannot do. Spare capacity in a mapping costs address space only until it is
// written, so a mapped buffer doubles as it grows.
template <class T>
class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(PodBuffer&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_), mapped_(other.mapped_)
    {
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
        other.mapped_ = false;
    }
    PodBuffer& operator=(PodBuffer&& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(mapped_, other.mapped_);
        return *this;
    }
    PodBuffer(const PodBuffer&) = delete;
    PodBuffer& operator=(const PodBuffer&) = delete;
    ~PodBuffer() { releaseAll(); }

    std::size_t size() const { return size_; }
    const T* data() const { return data_; }
    T* data() { return data_; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    void push_back(const T& value)
    {
        if (size_ == capacity_)
            reserve(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t count)
    {
        if (size_ + count > capacity_)
            reserve(size_ + count);
        std::memcpy(static_cast<void*>(data_ + size_), values, count * sizeof(T));
        size_ += count;
    }
    // Room for `count` more values at the end; commit what was written with grow().
    T* tail(std::size_t count)
    {
        if (size_ + count > capacity_)
            reserve(size_ + count);
        return data_ + size_;
    }
    void grow(std::size_t count) { size_ += count; }

    void compact() { reallocate(size_); }

private:
    void reserve(std::size_t needed)
    {
        std::size_t capacity = capacity_ < 64 ? 64 : mapped_ ? capacity_ * 2 : capacity_ + capacity_ / 2;
        if (capacity < needed)
            capacity = needed;
        // A large mapping grows in whole huge pages, so that every part of it can be one.
        if (capacity * sizeof(T) >= mapped::HugeFromBytes) {
            constexpr std::size_t page = mapped::HugePageBytes;
            capacity = (capacity * sizeof(T) + page - 1) / page * page / sizeof(T);
        }
        if (!mapped_ && capacity * sizeof(T) >= mapped::MinimumBytes) {
            if (void* block = mapped::allocate(capacity * sizeof(T))) {
                if (size_ > 0)
                    std::memcpy(block, static_cast<const void*>(data_), size_ * sizeof(T));
                std::free(data_);
                data_ = static_cast<T*>(block);
                capacity_ = capacity;
                mapped_ = true;
                return;
            }
        }
        reallocate(capacity);
    }
    void reallocate(std::size_t capacity)
    {
        if (capacity == 0) {
            releaseAll();
            data_ = nullptr;
            mapped_ = false;
        } else if (mapped_) {
            void* moved = mapped::resize(data_, capacity_ * sizeof(T), capacity * sizeof(T));
            if (!moved)
                throw std::bad_alloc();
            data_ = static_cast<T*>(moved);
        } else {
            void* moved = std::realloc(data_, capacity * sizeof(T));
            if (!moved)
                throw std::bad_alloc();
            data_ = static_cast<T*>(moved);
        }
        capacity_ = capacity;
    }
    void releaseAll()
    {
        if (mapped_)
            mapped::release(data_, capacity_ * sizeof(T));
        else
            std::free(data_);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

} // namespace data
