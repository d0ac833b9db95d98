#pragma once

#include "FieldDef.h"
#include "RecordStore.h"
#include "TField.h"

#include <QString>
#include <memory>
#include <vector>

namespace data {

class TDataSource;

// A dataset over records held in memory: navigation, bookmarks, fields, and the controls attached through
// data sources. Records are numbered 1..RecordCount in dataset order; a bookmark names a record by its row
// in the store, so it stays valid however the records are ordered.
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

    int RecordCount() const { return active_ ? int(store_.rowCount()) : 0; }
    // 1-based; 0 when there is no current record.
    int RecNo() const { return hasCurrent() ? current_ + 1 : 0; }
    void SetRecNo(int recNo);

    // Empty when there is no current record.
    QString Bookmark() const;
    // An empty bookmark leaves the position where it is; an unknown one throws EDatabaseError.
    void GotoBookmark(const QString& bookmark);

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
    std::size_t currentRow() const { return std::size_t(current_); }
    bool hasCurrent() const { return active_ && current_ >= 0; }
    const RecordStore& store() const { return store_; }

protected:
    // Opens the dataset on a read result, at its first record.
    void openOn(std::vector<FieldDef> fields, RecordStore store);

private:
    friend class TDataSource;
    void attach(TDataSource* source) { sources_.push_back(source); }
    void detach(TDataSource* source);

    void requireActive() const;
    void moveTo(int record, bool bof, bool eof);
    void tellActiveChanged();
    void tellScrolled();

    bool active_ = false;
    std::vector<std::unique_ptr<TField>> fields_;
    RecordStore store_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    int disableCount_ = 0;
    bool activeWhenDisabled_ = false;
    std::vector<TDataSource*> sources_;
};

} // namespace data
