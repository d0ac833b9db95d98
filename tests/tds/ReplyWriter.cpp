#include "tds/ReplyWriter.h"

#include "tds/MessageWriter.h"
#include "tds/Tokens.h"
#include "tds/TypeEncoding.h"

#include <QDebug>

namespace tds {

using namespace tokens;

namespace {

class ReplyStream {
public:
    ReplyStream(const Reply& reply, MessageWriter& writer, qint64 textSize)
        : reply_(reply), writer_(writer), textSize_(textSize)
    {
    }

    ReplyOutcome write()
    {
        try {
            if (reply_.items.empty())
                appendDone(writer_.out(), DoneStatus::final, CurrentCommand::none, 0);
            for (std::size_t i = 0; i < reply_.items.size() && !stopped(); ++i) {
                moreFlag_ = i + 1 < reply_.items.size() ? DoneStatus::more : DoneStatus::final;
                std::visit([this](const auto& item) { writeItem(item); }, reply_.items[i]);
                writer_.tokenEnded();
            }
        } catch (const ScriptError& error) {
            qWarning("tds stand-in: %s", error.what());
            appendMessage(writer_.out(), MessageKind::Error, 50000, 1, 16,
                          QStringLiteral("Stand-in script error: ") + QString::fromStdString(error.what()));
            appendDone(writer_.out(), DoneStatus::error, CurrentCommand::none, 0);
        }
        if (outcome_ == ReplyOutcome::LinkDropped) {
            writer_.sendBuffered();
            return outcome_;
        }
        if (writer_.attentionArrived() && outcome_ == ReplyOutcome::Completed) {
            appendDone(writer_.out(), DoneStatus::attention, CurrentCommand::none, 0);
            outcome_ = ReplyOutcome::Cancelled;
        }
        writer_.finish();
        return writer_.linkBroken() ? ReplyOutcome::LinkBroken : outcome_;
    }

private:
    void writeItem(const ResultSet& result)
    {
        writeResult(result.columns, result.rows.size(), [&](std::uint64_t index) -> const Row& { return result.rows[index]; });
    }

    void writeItem(const GeneratedResultSet& result)
    {
        if (!result.fillRow && result.rowCount > 0)
            throw ScriptError("a generated result has no row generator");
        Row row(result.columns.size());
        writeResult(result.columns, result.rowCount, [&](std::uint64_t index) -> const Row& {
            result.fillRow(index, row);
            return row;
        });
    }

    void writeItem(const RowCount& count)
    {
        appendDone(writer_.out(), DoneStatus::count | moreFlag_, CurrentCommand::none, count.count);
    }

    void writeItem(const DoneWithoutCount&) { appendDone(writer_.out(), moreFlag_, CurrentCommand::none, 0); }

    void writeItem(const ServerError& error)
    {
        appendMessage(writer_.out(), MessageKind::Error, error.number, error.state, error.cls, error.text);
        appendDone(writer_.out(), DoneStatus::error | moreFlag_, CurrentCommand::none, 0);
    }

    void writeItem(const Info& info)
    {
        appendMessage(writer_.out(), MessageKind::Info, info.number, info.state, info.cls, info.text);
        if (moreFlag_ == DoneStatus::final)
            appendDone(writer_.out(), DoneStatus::final, CurrentCommand::none, 0);
    }

    template <typename RowAt>
    void writeResult(const std::vector<Column>& columns, std::uint64_t rowCount, RowAt rowAt)
    {
        QByteArray metadata;
        appendColumnMetadata(metadata, columns);
        writer_.out().append(metadata);
        writer_.tokenEnded();
        if (dropDue())
            return;
        for (std::uint64_t index = 0; index < rowCount; ++index) {
            const qsizetype rowStart = writer_.out().size();
            try {
                appendRow(writer_.out(), columns, rowAt(index), textSize_);
            } catch (const ScriptError&) {
                writer_.out().truncate(rowStart);
                throw;
            }
            ++rowsSent_;
            writer_.tokenEnded();
            if (dropDue())
                return;
            if (stopped())
                return;
        }
        appendDone(writer_.out(), DoneStatus::count | moreFlag_, CurrentCommand::select, rowCount);
    }

    bool stopped() const { return interrupted_ || writer_.attentionArrived() || writer_.linkBroken(); }

    bool dropDue()
    {
        if (!reply_.dropLinkAfterRows || rowsSent_ != *reply_.dropLinkAfterRows)
            return false;
        outcome_ = ReplyOutcome::LinkDropped;
        interrupted_ = true;
        return true;
    }

    const Reply& reply_;
    MessageWriter& writer_;
    const qint64 textSize_;
    std::uint16_t moreFlag_ = DoneStatus::final;
    std::uint64_t rowsSent_ = 0;
    bool interrupted_ = false;
    ReplyOutcome outcome_ = ReplyOutcome::Completed;
};

} // namespace

ReplyOutcome writeReply(const Reply& reply, MessageWriter& writer, qint64 textSize)
{
    return ReplyStream(reply, writer, textSize).write();
}

} // namespace tds
