/*
 * Relays a dataset's open or close, scroll and change notices to each data link attached here, and
 * keeps the registration between dataset, source and links matched when either end is replaced or
 * destroyed.
 */
#include "TDataSource.h"

#include "TDataLink.h"
#include "TDataSet.h"

namespace data {

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->detach(this);
    // Each link that outlives this source is left with a null source pointer rather than one to a
    // destroyed object.
    links_.tellEach([](TDataLink& link) { link.dataSource_ = nullptr; });
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->attach(this);
    // Links hear false when the source is cleared or the new dataset is closed.
    notifyActiveChanged(dataSet_ && dataSet_->Active());
}

void TDataSource::notifyActiveChanged(bool active)
{
    links_.tellEach([active](TDataLink& link) { link.ActiveChanged(active); });
}

void TDataSource::notifyScrolled()
{
    links_.tellEach([](TDataLink& link) { link.DataSetScrolled(); });
}

void TDataSource::notifyChanged()
{
    links_.tellEach([](TDataLink& link) { link.DataSetChanged(); });
}

} // namespace data
