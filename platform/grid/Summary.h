#pragma once

#include "TDataGridColumn.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace grid {

// One value of a column, with the text the column shows for it.
struct ShownValue {
    QVariant value;
    QString text;
};

// The summary of a column's values as its footers show it; null values are left out. Count counts the
// values; sum and average are for a numeric column only; minimum and maximum compare the values (as
// numbers in a numeric column) and show the text of the one they find. Nothing to summarise gives an
// empty text, but a count gives 0. The format's %1 stands for the value; an empty format shows the value
// alone.
QString summaryText(TSummaryType type, const QString& format, bool numeric, const std::vector<ShownValue>& values);

} // namespace grid
