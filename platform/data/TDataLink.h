#pragma once

namespace data {

class TDataSet;
class TDataSource;

// A control's link to a data source: it is told when the dataset opens or closes, when the current record
// moves and when the records change. While the dataset's controls are disabled nothing is told; the last
// EnableControls tells DataSetChanged once.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    // The data source's dataset, or nullptr.
    TDataSet* DataSet() const;

    virtual void ActiveChanged(bool active) = 0;
    virtual void DataSetScrolled() = 0;
    virtual void DataSetChanged() = 0;

private:
    friend class TDataSource;
    TDataSource* dataSource_ = nullptr;
};

} // namespace data
