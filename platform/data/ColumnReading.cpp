/*
 * Maps a field to a Reading and a Reading to an empty store column. readingFor groups field types
 * as columnKindFor does, except that every ftFMTBcd up to 18 digits shares Decimal with ftCurrency
 * and ftBCD. storeColumnFor gives readings with the same storage one column type.
 */
#include "ColumnReading.h"

namespace data {

Reading readingFor(const FieldDef& field)
{
    switch (field.type) {
    case ftBoolean: return Reading::Bit;
    case ftWord: return Reading::TinyInt;
    case ftSmallint: return Reading::SmallInt;
    case ftInteger: return Reading::Integer;
    case ftLargeint: return Reading::BigInt;
    case ftFloat: return Reading::Double;
    case ftCurrency: case ftBCD: return Reading::Decimal;
    case ftFMTBcd: return field.size <= 18 ? Reading::Decimal : Reading::Text;
    case ftDateTime: return Reading::Timestamp;
    case ftDate: return Reading::Date;
    case ftGuid: return Reading::Guid;
    case ftBytes: case ftVarBytes: case ftBlob: return Reading::Bytes;
    default: return Reading::Text;
    }
}

StoreColumn storeColumnFor(Reading reading, const FieldDef& field)
{
    switch (reading) {
    case Reading::Bit: case Reading::TinyInt: return FixedColumn<std::uint8_t>();
    case Reading::SmallInt: return FixedColumn<std::int16_t>();
    // A date is kept as an int32 day number and a timestamp as an int64, matching their integer
    // readings.
    case Reading::Integer: case Reading::Date: return FixedColumn<std::int32_t>();
    case Reading::BigInt: case Reading::Timestamp: return FixedColumn<std::int64_t>();
    case Reading::Double: return FixedColumn<double>();
    case Reading::Decimal: return DecimalColumn(field.scale);
    case Reading::Guid: return FixedColumn<Guid>();
    case Reading::Text: return TextColumn();
    case Reading::Bytes: return BytesColumn();
    }
    // Reached only for a value outside the enumerators.
    return TextColumn();
}

} // namespace data
