#include "Summary.h"

#include <QLocale>
#include <QPartialOrdering>

#include <algorithm>
#include <optional>

namespace grid {

namespace {

// Every digit, never an exponent: a sum of a million shows as 1000000, as the column shows its values.
QString numberText(double value)
{
    // Adding zero turns a negative zero into a plain one.
    return QLocale::c().toString(value + 0.0, 'f', QLocale::FloatingPointShortest);
}

// Binary doubles carry noise past their fifteenth significant digit (0.1 + 0.2 is 0.30000000000000004).
double roundedToSignificantDigits(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

// The digits after the point of the shown value with the most of them: the column shows decimals and money
// with their scale, so a sum of them has no more. Nothing when a value shows in exponent form.
std::optional<int> shownScale(const std::vector<ShownValue>& values)
{
    int scale = 0;
    for (const ShownValue& shown : values) {
        if (shown.value.isNull())
            continue;
        if (shown.text.contains(u'e', Qt::CaseInsensitive))
            return std::nullopt;
        const qsizetype point = shown.text.indexOf(u'.');
        if (point >= 0)
            scale = std::max(scale, int(shown.text.size() - point - 1));
    }
    return scale;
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
        // A sum has no more digits after the point than the values it adds: the rest is rounding noise.
        if (const std::optional<int> scale = shownScale(values))
            sum = QString::number(sum, 'f', *scale).toDouble();
        return numberText(roundedToSignificantDigits(type == cstSum ? sum : sum / double(count)));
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
