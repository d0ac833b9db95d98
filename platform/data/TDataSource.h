#pragma once

#include "ListenerList.h"

namespace data {

class TDataLink;
class TDataSet;

// Links a dataset to the controls that show it. Neither side owns the other; whichever is destroyed first
// unlinks itself.
class TDataSource {
public:
    TDataSource() = default;
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    // The links are told ActiveChanged with the new dataset's state.
    void SetDataSet(TDataSet* dataSet);

private:
    friend class TDataSet;
    friend class TDataLink;

    void addLink(TDataLink* link) { links_.add(link); }
    void removeLink(TDataLink* link) { links_.remove(link); }
    void notifyActiveChanged(bool active);
    void notifyScrolled();
    void notifyChanged();

    TDataSet* dataSet_ = nullptr;
    ListenerList<TDataLink> links_;
};

} // namespace data
