#include "TDataSource.h"

#include "TDataLink.h"
#include "TDataSet.h"

#include <algorithm>

namespace data {

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->detach(this);
    for (TDataLink* link : links_)
        link->dataSource_ = nullptr;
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
    notifyActiveChanged(dataSet_ && dataSet_->Active());
}

void TDataSource::removeLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

// Links may unlink themselves while being told; each is told from a copy of the list.
void TDataSource::notifyActiveChanged(bool active)
{
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->ActiveChanged(active);
}

void TDataSource::notifyScrolled()
{
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->DataSetScrolled();
}

void TDataSource::notifyChanged()
{
    for (TDataLink* link : std::vector<TDataLink*>(links_))
        link->DataSetChanged();
}

} // namespace data
