/*
 * Walks the dataset from First to Eof with its controls disabled. On both the normal and the
 * throwing path, it returns to the saved bookmark before enabling the controls again.
 */
#include "RecordWalk.h"

#include "data/TDataSet.h"

namespace grid {

void forEachRecord(data::TDataSet& dataSet, const std::function<void()>& visit)
{
    dataSet.DisableControls();
    const QString bookmark = dataSet.Bookmark();
    try {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            visit();
    } catch (...) {
        dataSet.GotoBookmark(bookmark);
        dataSet.EnableControls();
        throw;
    }
    dataSet.GotoBookmark(bookmark);
    dataSet.EnableControls();
}

} // namespace grid
