#include "Summary.h"

#include <QLocale>
#include <QPartialOrdering>

#include <optional>

namespace grid {

namespace {

// Every digit, never an exponent: a sum of a million shows as 1000000, as the column shows its values.
QString numberText(double value)
{
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

// Decimal values come as their exact text; a summary takes them as numbers.
QPartialOrdering compareValues(const QVariant& left, const QVariant& right, bool numeric)
{
    if (!numeric)
        return QVariant::compare(left, right);
    const double a = left.toDouble();
    const double b = right.toDouble();
    return a < b ? QPartialOrdering::Less : b < a ? QPartialOrdering::Greater : QPartialOrdering::Equivalent;
}

std::optional<QString> summaryValue(TSummaryType type, bool numeric, const std::vector<ShownValue>& values)
{
    if (type == cstCount) {
        qsizetype count = 0;
        for (const ShownValue& shown : values)
            count += shown.value.isNull() ? 0 : 1;
        return QString::number(count);
    }
    if (type == cstMin || type == cstMax) {
        const ShownValue* found = nullptr;
        for (const ShownValue& shown : values) {
            if (shown.value.isNull())
                continue;
            const QPartialOrdering order = found ? compareValues(shown.value, found->value, numeric)
                                                 : QPartialOrdering::Less;
            if (!found || (type == cstMin ? order == QPartialOrdering::Less : order == QPartialOrdering::Greater))
                found = &shown;
        }
        return found ? std::optional(found->text) : std::nullopt;
    }
    if ((type == cstSum || type == cstAvg) && numeric) {
        double sum = 0;
        qsizetype count = 0;
        for (const ShownValue& shown : values) {
            if (shown.value.isNull())
                continue;
            sum += shown.value.toDouble();
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        return numberText(type == cstSum ? sum : sum / double(count));
    }
    return std::nullopt;
}

} // namespace

QString summaryText(TSummaryType type, const QString& format, bool numeric, const std::vector<ShownValue>& values)
{
    const std::optional<QString> value = summaryValue(type, numeric, values);
    if (!value)
        return {};
    return format.isEmpty() ? *value : QString(format).replace(QStringLiteral("%1"), *value);
}

} // namespace grid
