/*
 * Turns a scripted Reply into TDS tokens on a MessageWriter. ReplyStream visits the reply's items
 * in order and appends each item's tokens, then reports one ReplyOutcome. Before each item it
 * picks whether that item's DONE is flagged final or more; in procedure mode it finishes with
 * RETURNSTATUS 0 and DONEPROC. A ScriptError raised anywhere ends the reply with error 50000.
 * Afterwards it handles a requested link drop, acknowledges an ATTENTION that arrived during
 * writing, and lets a broken link override the result.
 */
#include "tds/ReplyWriter.h"

#include "tds/MessageWriter.h"
#include "tds/Tokens.h"
#include "tds/TypeEncoding.h"

#include <QDebug>

namespace tds {

using namespace tokens;

namespace {

// Lives for one writeReply call; its members carry the per-reply state that the item writers
// share.
class ReplyStream {
public:
    // In procedure mode each item's DONE becomes DONEINPROC, because the DONEPROC written at the
    // end closes the reply.
    ReplyStream(const Reply& reply, MessageWriter& writer, const ReplySettings& settings)
        : reply_(reply), writer_(writer), settings_(settings),
          itemDone_(settings.procedure ? DoneKind::InProcedure : DoneKind::Statement)
    {
    }

    ReplyOutcome write()
    {
        try {
            // An empty reply still needs a final DONE to end the response; in procedure mode the
            // trailing DONEPROC does that instead.
            if (reply_.items.empty() && !settings_.procedure)
                appendDone(writer_.out(), DoneStatus::final, CurrentCommand::none, 0);
            // Stops early once stopped() is true, which happens on an ATTENTION, a broken link or
            // a link drop that dropDue set.
            for (std::size_t i = 0; i < reply_.items.size() && !stopped(); ++i) {
                // Example: three items outside procedure mode give more, more, final; in procedure
                // mode all three are more because DONEPROC follows.
                const bool last = i + 1 == reply_.items.size() && !settings_.procedure;
                moreFlag_ = last ? DoneStatus::final : DoneStatus::more;
                // Dispatches to the writeItem overload that matches the variant's held
                // alternative.
                std::visit([this](const auto& item) { writeItem(item); }, reply_.items[i]);
                writer_.tokenEnded();
            }
            // Any ServerError item sets failed_, so the closing DONEPROC carries the error status.
            if (settings_.procedure && !stopped()) {
                appendReturnStatus(writer_.out(), 0);
                appendDone(writer_.out(), failed_ ? DoneStatus::error : DoneStatus::final, CurrentCommand::none, 0,
                           DoneKind::Procedure);
            }
        } catch (const ScriptError& error) {
            qWarning("tds stand-in: %s", error.what());
            // Tokens already appended stay in the buffer, and writeResult truncates a half-written
            // row, so this error follows only whole tokens.
            appendMessage(writer_.out(), MessageKind::Error, 50000, 1, 16,
                          QStringLiteral("Stand-in script error: ") + QString::fromStdString(error.what()));
            appendDone(writer_.out(), DoneStatus::error, CurrentCommand::none, 0,
                       settings_.procedure ? DoneKind::Procedure : DoneKind::Statement);
        }
        // A requested drop sends what is buffered and returns at once, skipping the attention
        // acknowledgement and finish().
        if (outcome_ == ReplyOutcome::LinkDropped) {
            writer_.sendBuffered();
            return outcome_;
        }
        // An ATTENTION that arrived mid-reply is acknowledged after whatever was written, and the
        // reply is reported as Cancelled.
        if (writer_.attentionArrived() && outcome_ == ReplyOutcome::Completed) {
            appendDone(writer_.out(), DoneStatus::attention, CurrentCommand::none, 0);
            outcome_ = ReplyOutcome::Cancelled;
        }
        writer_.finish();
        // A broken link takes precedence over both Completed and Cancelled.
        return writer_.linkBroken() ? ReplyOutcome::LinkBroken : outcome_;
    }

private:
    void writeItem(const ResultSet& result)
    {
        writeResult(result.columns, result.rows.size(), [&](std::uint64_t index) -> const Row& { return result.rows[index]; });
    }

    void writeItem(const GeneratedResultSet& result)
    {
        // A generator may be absent only when the result has zero rows.
        if (!result.fillRow && result.rowCount > 0)
            throw ScriptError("a generated result has no row generator");
        // One Row, sized to all columns, is refilled for every index, so each returned reference
        // stays valid only until the next row is requested.
        Row row(result.columns.size());
        writeResult(result.columns, result.rowCount, [&](std::uint64_t index) -> const Row& {
            result.fillRow(index, row);
            return row;
        });
    }

    void writeItem(const RowCount& count)
    {
        appendDone(writer_.out(), DoneStatus::count | moreFlag_, CurrentCommand::none, count.count, itemDone_);
    }

    void writeItem(const DoneWithoutCount&) { appendDone(writer_.out(), moreFlag_, CurrentCommand::none, 0, itemDone_); }

    void writeItem(const ServerError& error)
    {
        appendMessage(writer_.out(), MessageKind::Error, error.number, error.state, error.cls, error.text);
        appendDone(writer_.out(), DoneStatus::error | moreFlag_, CurrentCommand::none, 0, itemDone_);
        failed_ = true;
    }

    void writeItem(const Info& info)
    {
        appendMessage(writer_.out(), MessageKind::Info, info.number, info.state, info.cls, info.text);
        // An Info item writes no DONE of its own; it adds a final DONE only when it is the last
        // item outside procedure mode, so the response still ends.
        if (moreFlag_ == DoneStatus::final)
            appendDone(writer_.out(), DoneStatus::final, CurrentCommand::none, 0);
    }

    // Hidden columns go out in browse mode only; without them each row is copied without their values.
    template <typename RowAt>
    void writeResult(const std::vector<Column>& allColumns, std::uint64_t rowCount, RowAt rowAt)
    {
        std::vector<Column> columns;
        std::vector<std::size_t> sent;
        for (std::size_t i = 0; i < allColumns.size(); ++i) {
            // Hidden columns must all come last. Example: for a, b (hidden), c, the check throws
            // at c.
            if (i > 0 && allColumns[i - 1].hidden && !allColumns[i].hidden)
                throw ScriptError("column '" + allColumns[i].name.toStdString() + "' follows a hidden column");
            // sent maps each output position to its source column index.
            if (settings_.browse || !allColumns[i].hidden) {
                columns.push_back(allColumns[i]);
                sent.push_back(i);
            }
        }
        // When every column is sent, rows pass through unchanged and their size is not checked.
        const bool everyColumn = sent.size() == allColumns.size();
        Row sentRow(sent.size());
        const auto rowToSend = [&](std::uint64_t index) -> const Row& {
            const Row& row = rowAt(index);
            if (everyColumn)
                return row;
            // Example: with three columns, one of them hidden, a row of two values throws here.
            if (row.size() != allColumns.size())
                throw ScriptError("a row has " + std::to_string(row.size()) + " values for " +
                                  std::to_string(allColumns.size()) + " columns");
            for (std::size_t i = 0; i < sent.size(); ++i)
                sentRow[i] = row[sent[i]];
            return sentRow;
        };

        QByteArray metadata;
        appendColumnMetadata(metadata, columns, settings_.browse);
        if (settings_.browse)
            appendBrowseInfo(metadata, columns);
        writer_.out().append(metadata);
        writer_.tokenEnded();
        // Checked before any row is sent, so a drop count of 0 closes the link right after the
        // first result's metadata.
        if (dropDue())
            return;
        for (std::uint64_t index = 0; index < rowCount; ++index) {
            const qsizetype rowStart = writer_.out().size();
            try {
                appendRow(writer_.out(), columns, rowToSend(index), settings_.textSize);
            } catch (const ScriptError&) {
                // Removes the partial row so that the error message appended in write() follows
                // complete tokens.
                writer_.out().truncate(rowStart);
                throw;
            }
            ++rowsSent_;
            writer_.tokenEnded();
            if (dropDue())
                return;
            // A stopped result gets no DONE; write() then appends the attention DONE if an
            // ATTENTION caused the stop.
            if (stopped())
                return;
        }
        // Reached only when every row was sent; the DONE carries rowCount and the select command.
        appendDone(writer_.out(), DoneStatus::count | moreFlag_, CurrentCommand::select, rowCount, itemDone_);
    }

    bool stopped() const { return interrupted_ || writer_.attentionArrived() || writer_.linkBroken(); }

    // rowsSent_ is never reset between results, so the drop count runs across all result sets of
    // the reply.
    bool dropDue()
    {
        if (!reply_.dropLinkAfterRows || rowsSent_ != *reply_.dropLinkAfterRows)
            return false;
        outcome_ = ReplyOutcome::LinkDropped;
        // Setting interrupted_ makes stopped() true, which ends the item loop in write().
        interrupted_ = true;
        return true;
    }

    const Reply& reply_;
    MessageWriter& writer_;
    const ReplySettings settings_;
    const DoneKind itemDone_;
    std::uint16_t moreFlag_ = DoneStatus::final;
    bool failed_ = false;
    std::uint64_t rowsSent_ = 0;
    bool interrupted_ = false;
    ReplyOutcome outcome_ = ReplyOutcome::Completed;
};

} // namespace

ReplyOutcome writeReply(const Reply& reply, MessageWriter& writer, const ReplySettings& settings)
{
    return ReplyStream(reply, writer, settings).write();
}

} // namespace tds
