/*
 * Keeps a control's link registered with at most one data source. Changing the source moves the
 * registration, and destroying the link removes it.
 */
#include "TDataLink.h"

#include "TDataSource.h"

namespace data {

TDataLink::~TDataLink()
{
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (dataSource_ == source)
        return;
    if (dataSource_)
        dataSource_->removeLink(this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->addLink(this);
}

TDataSet* TDataLink::DataSet() const
{
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

} // namespace data
