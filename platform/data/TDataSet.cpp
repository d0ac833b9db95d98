#include "TDataSet.h"

#include "EDatabaseError.h"
#include "TDataSource.h"

#include <algorithm>

namespace data {

TDataSet::~TDataSet()
{
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->SetDataSet(nullptr);
}

void TDataSet::openOn(std::vector<FieldDef> fields, RecordStore store)
{
    Close();
    store_ = std::move(store);
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields_.push_back(std::make_unique<TField>(*this, int(i), std::move(fields[i])));
    active_ = true;
    const bool empty = store_.rowCount() == 0;
    current_ = empty ? -1 : 0;
    bof_ = true;
    eof_ = empty;
    tellActiveChanged();
}

void TDataSet::Close()
{
    if (!active_)
        return;
    active_ = false;
    fields_.clear();
    store_ = RecordStore();
    current_ = -1;
    bof_ = eof_ = true;
    tellActiveChanged();
}

void TDataSet::requireActive() const
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::moveTo(int record, bool bof, bool eof)
{
    const bool moved = record != current_ || bof != bof_ || eof != eof_;
    current_ = record;
    bof_ = bof;
    eof_ = eof;
    if (moved)
        tellScrolled();
}

void TDataSet::First()
{
    requireActive();
    const bool empty = store_.rowCount() == 0;
    moveTo(empty ? -1 : 0, true, empty);
}

void TDataSet::Last()
{
    requireActive();
    const int count = RecordCount();
    moveTo(count - 1, count == 0, true);
}

void TDataSet::Next()
{
    requireActive();
    if (current_ + 1 < RecordCount())
        moveTo(current_ + 1, false, false);
    else
        moveTo(current_, bof_ && current_ < 0, true);
}

void TDataSet::Prior()
{
    requireActive();
    if (current_ > 0)
        moveTo(current_ - 1, false, false);
    else
        moveTo(current_, true, eof_ && current_ < 0);
}

void TDataSet::SetRecNo(int recNo)
{
    requireActive();
    if (recNo < 1 || recNo > RecordCount())
        throw EDatabaseError(QStringLiteral("Record not found"));
    moveTo(recNo - 1, false, false);
}

QString TDataSet::Bookmark() const
{
    return hasCurrent() ? QString::number(current_) : QString();
}

void TDataSet::GotoBookmark(const QString& bookmark)
{
    if (bookmark.isEmpty())
        return;
    requireActive();
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    if (!ok || row < 0 || row >= RecordCount())
        throw EDatabaseError(QStringLiteral("Record not found"));
    moveTo(row, false, false);
}

void TDataSet::DisableControls()
{
    if (disableCount_++ == 0)
        activeWhenDisabled_ = active_;
}

void TDataSet::EnableControls()
{
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    for (TDataSource* source : std::vector<TDataSource*>(sources_)) {
        if (activeWhenDisabled_ != active_)
            source->notifyActiveChanged(active_);
        source->notifyChanged();
    }
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const
{
    if (TField* field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

void TDataSet::detach(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::tellActiveChanged()
{
    if (ControlsDisabled())
        return;
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->notifyActiveChanged(active_);
}

void TDataSet::tellScrolled()
{
    if (ControlsDisabled())
        return;
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->notifyScrolled();
}

} // namespace data
