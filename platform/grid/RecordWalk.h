#pragma once

#include <functional>

namespace data {
class TDataSet;
}

namespace grid {

// Calls `visit` on every record of an open dataset, in dataset order, with the dataset standing on that
// record and its controls suspended; afterwards (also when `visit` fails) the dataset is back on the
// record that was current and its controls are resumed.
void forEachRecord(data::TDataSet& dataSet, const std::function<void()>& visit);

} // namespace grid
