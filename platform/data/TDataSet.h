#pragma once

#include "FieldDef.h"
#include "ListenerList.h"
#include "RecordStore.h"
#include "TField.h"

#include <QString>
#include <memory>
#include <vector>

namespace data {

class TDataSource;

// A dataset over records held in memory: navigation, bookmarks, fields, and the controls attached through
// data sources. Records are numbered 1..RecordCount in dataset order; a bookmark names a record by its row
// in the store, so it stays valid however the records are ordered. Sorting and deleting change the dataset
// order only: the store keeps every row it read.
//
// Navigation follows the classic dataset: Next on the last record leaves it current and sets Eof; Prior on
// the first sets Bof; an empty dataset is at both ends with no current record. Moving on a closed dataset
// throws EDatabaseError; a closed dataset counts as being at its end.
class TDataSet {
public:
    TDataSet() = default;
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    bool Active() const { return active_; }
    void Close();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return !active_ || eof_; }
    bool Bof() const { return !active_ || bof_; }

    int RecordCount() const { return active_ ? int(ordered_ ? order_.size() : store_.rowCount()) : 0; }
    // 1-based; 0 when there is no current record.
    int RecNo() const { return hasCurrent() ? current_ + 1 : 0; }
    void SetRecNo(int recNo);

    // Empty when there is no current record.
    QString Bookmark() const;
    // An empty bookmark leaves the position where it is; an unknown one throws EDatabaseError.
    void GotoBookmark(const QString& bookmark);

    // Puts the records in the order of one field's values: nulls first when ascending and last when
    // descending; numbers, dates and times by value (decimals as doubles), text by UTF-16 code units (a
    // binary collation, the same on every machine), binary values byte by byte, GUIDs by their text form.
    // Records with equal values keep their order among themselves. The current record stays current;
    // the controls are told DataSetChanged.
    void Sort(int fieldIndex, bool ascending);

    // Whether the current record can be deleted from where the records came from; when not, an
    // EDatabaseError says why. A dataset held only in memory cannot.
    virtual void CheckDelete();
    // Deletes the current record at its source and from the dataset; the record after it becomes current
    // (the one before, when it was the last). Throws what CheckDelete throws.
    virtual void Delete();

    // Nested: each DisableControls is undone by one EnableControls; the last one tells the controls once
    // (ActiveChanged first when the dataset opened or closed meanwhile, then DataSetChanged).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    int FieldCount() const { return int(fields_.size()); }
    TField& Fields(int index) const { return *fields_.at(std::size_t(index)); }
    // Compared without regard to letter case; nullptr or EDatabaseError when there is no such field.
    TField* FindField(const QString& name) const;
    TField& FieldByName(const QString& name) const;

    // The store row of the current record; only while there is one.
    std::size_t currentRow() const { return storeRow(current_); }
    // The store row of a record, numbered from 0 in dataset order; only for 0 <= record < RecordCount.
    std::size_t storeRow(int record) const
    {
        return ordered_ ? std::size_t(order_[std::size_t(record)]) : std::size_t(record);
    }
    bool hasCurrent() const { return active_ && current_ >= 0; }
    const RecordStore& store() const { return store_; }

protected:
    // Opens the dataset on a read result, at its first record.
    void openOn(std::vector<FieldDef> fields, RecordStore store);
    // Drops the current record from the dataset order once it has been deleted at its source.
    void removeCurrentRecord();

private:
    friend class TDataSource;
    void attach(TDataSource* source) { sources_.add(source); }
    void detach(TDataSource* source) { sources_.remove(source); }

    void requireActive() const;
    void moveTo(int record, bool bof, bool eof);
    void tellActiveChanged();
    void tellScrolled();
    void tellChanged();
    // Gives every record an explicit place, so that the order can change.
    void materializeOrder();
    void indexPositions();

    bool active_ = false;
    std::vector<std::unique_ptr<TField>> fields_;
    RecordStore store_;
    // Once sorted or deleted from: the store rows in dataset order, and the record each store row is (-1
    // once deleted). Until then the records stand in store order and both are empty.
    bool ordered_ = false;
    std::vector<int> order_;
    std::vector<int> positions_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    int disableCount_ = 0;
    bool activeWhenDisabled_ = false;
    ListenerList<TDataSource> sources_;
};

} // namespace data
