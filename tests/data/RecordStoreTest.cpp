/*
 * Tests that PodBuffer keeps every stored value as it grows past the sizes given in Growth,
 * whether filled by push_back, by append of chunks or by writing into tail() and committing with
 * grow(). Each check runs after compact() too, and the move test checks that a moved buffer
 * carries the contents and leaves its source at size 0. The last test fills a TextColumn with
 * Latin-1 values and nulls, then appends one Cyrillic value so the column must widen, and checks
 * every row afterwards.
 */
#include "data/PodBuffer.h"
#include "data/StoreColumns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using data::PodBuffer;

// Sizes around the point where a buffer leaves the heap for a mapping of its own (a megabyte) and across
// several huge pages, so that growth both moves a heap block into a mapping and remaps a mapping.
struct Growth {
    // Becomes the test name suffix through the naming lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    std::size_t count;
};

class PodBufferGrowth : public ::testing::TestWithParam<Growth> {};

// The product wraps in size_t and T() keeps only T's low bits, so the check compares exactly what
// a buffer of that width could hold.
template <class T>
T valueFor(std::size_t i)
{
    return T(i * 2654435761u);
}

template <class T>
void expectEveryValueKept(std::size_t count)
{
    PodBuffer<T> buffer;
    for (std::size_t i = 0; i < count; ++i)
        buffer.push_back(valueFor<T>(i));
    // A failing ASSERT inside the lambda returns from the lambda only, so the steps after a failed
    // check still run.
    const auto check = [&](const char* when) {
        ASSERT_EQ(buffer.size(), count) << when;
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(buffer[i], valueFor<T>(i)) << when << ", value " << i;
    };
    check("filled");
    buffer.compact();
    check("compacted");
    PodBuffer<T> moved(std::move(buffer));
    // The moved-from buffer must report size 0.
    EXPECT_EQ(buffer.size(), 0u);
    ASSERT_EQ(moved.size(), count);
    // With count 0 there is no last element, and count - 1 would wrap to the largest size_t.
    if (count > 0) {
        EXPECT_EQ(moved[count - 1], valueFor<T>(count - 1));
    }
}

TEST_P(PodBufferGrowth, KeepsEveryValueOfEachWidthThroughGrowthCompactionAndMove)
{
    expectEveryValueKept<std::uint8_t>(GetParam().count);
    expectEveryValueKept<std::uint32_t>(GetParam().count);
    expectEveryValueKept<std::uint64_t>(GetParam().count);
}

// Whole chunks of 1000 are appended, so the buffer can end larger than count: count 100 gives 1000
// values and (1 << 20) - 1 gives 1049 chunks, 1049000 values. The check therefore runs to
// buffer.size(), not count.
TEST_P(PodBufferGrowth, KeepsChunksAppendedAcrossTheGrowth)
{
    const std::size_t count = GetParam().count;
    std::vector<std::uint16_t> chunk(1000);
    PodBuffer<std::uint16_t> buffer;
    for (std::size_t written = 0; written < count; written += chunk.size()) {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = valueFor<std::uint16_t>(written + i);
        buffer.append(chunk.data(), chunk.size());
    }
    buffer.compact();
    for (std::size_t i = 0; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], valueFor<std::uint16_t>(i)) << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PodBufferGrowth,
                         ::testing::Values(Growth{"empty", 0}, Growth{"small", 100},
                                           Growth{"just_under_a_megabyte_of_bytes", (1u << 20) - 1},
                                           Growth{"a_few_megabytes", 3u << 20},
                                           Growth{"many_huge_pages", 40u << 20}),
                         [](const ::testing::TestParamInfo<Growth>& paramInfo) { return std::string(paramInfo.param.name); });

// tail(Count) hands out writable room past the one stored byte, and grow(Count) then takes it into
// the size, giving Count + 1.
TEST(PodBuffer, HandsOverABlockOfMegabytesInOnePieceThroughTail)
{
    constexpr std::size_t Count = 5u << 20;
    PodBuffer<std::uint8_t> buffer;
    buffer.push_back(7);
    std::uint8_t* room = buffer.tail(Count);
    for (std::size_t i = 0; i < Count; ++i)
        room[i] = std::uint8_t(i);
    buffer.grow(Count);
    buffer.compact();
    ASSERT_EQ(buffer.size(), Count + 1);
    EXPECT_EQ(buffer[0], 7);
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_EQ(buffer[i + 1], std::uint8_t(i)) << i;
}

// A text column that outgrows the heap in Latin-1 and then widens for good keeps every value.
TEST(TextColumn, KeepsValuesThroughAWideningOfMegabytes)
{
    const std::u16string latin = u"Latin-1 text, ÀÉÎ, long enough to fill megabytes quickly.";
    const std::u16string cyrillic = u"Кириллица";
    // Every thousandth row, i % 1000 == 999, is null, so 60 of the 60000 rows are null.
    constexpr std::size_t NarrowRows = 60000;
    data::TextColumn column;
    for (std::size_t i = 0; i < NarrowRows; ++i) {
        if (i % 1000 == 999) {
            column.appendNull();
        } else {
            // A value is built from parts and only ends with endValue().
            column.appendPart(latin.data(), latin.size());
            column.endValue();
        }
    }
    // Appended after all the Latin-1 rows, so the column has to widen with every earlier value
    // already stored.
    column.appendPart(cyrillic.data(), cyrillic.size());
    column.endValue();
    column.compact();

    for (std::size_t i = 0; i < NarrowRows; ++i) {
        ASSERT_EQ(column.isNull(i), i % 1000 == 999) << i;
        if (!column.isNull(i)) {
            ASSERT_EQ(column.at(i), QString::fromStdU16String(latin)) << i;
        }
    }
    EXPECT_EQ(column.at(NarrowRows), QString::fromStdU16String(cyrillic));
}

} // namespace
