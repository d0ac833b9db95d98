#include "HtmlExportFixture.h"
#include "app/TFileStream.h"

#include <csignal>
#include <sys/resource.h>

namespace {

// While it lives, no file of this process may grow beyond the given size: a write past it stores what
// fits and then fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

class HtmlWriteFailureTest : public HtmlExportFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("create table n(id integer, name varchar(20))"));
        exec(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 2000) "
                            "insert into n select x, 'row ' || x from c"));
        open(QStringLiteral("select id, name from n order by id"));
        makeColumns();
    }
};

TEST_F(HtmlWriteFailureTest, AWriteThatDoesNotFitLeavesWhatFittedAndFailsWithTheStreamError)
{
    const QByteArray whole = exported();
    ASSERT_GT(whole.size(), 200000);
    query.First();
    query.Next();
    const QString current = query.Bookmark();

    // The limit falls inside a data row, far past the head and the buffer of the stream.
    const qsizetype limit = 150001;
    {
        FileSizeLimit fileSizeLimit(limit);
        try {
            gridexport::ExportGridToHTML(&grid, fileName(), true);
            ADD_FAILURE() << "the export did not fail";
        } catch (const app::EWriteError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Stream write error"));
        }
    }
    EXPECT_EQ(fileBytes().toStdString(), whole.left(limit).toStdString());
    EXPECT_EQ(query.Bookmark(), current);
}

// A failure after the head is complete still leaves the closing lines after what was written.
TEST_F(HtmlWriteFailureTest, ARecordThatCannotBeReachedLeavesTheLinesSoFarAndTheClosingLines)
{
    query.Close();
    grid.SetBorderStyle(grid::bsNone);
    EXPECT_THROW(gridexport::ExportGridToHTML(&grid, fileName(), true), std::exception);
    EXPECT_EQ(fileBytes().toStdString(),
              documentHead() +
              "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
              "<TR VALIGN=\"TOP\" class=\"Header\" BGCOLOR=#D4D0C8>"
              "<TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">id</TD><TD NOWRAP WIDTH=200 ALIGN=\"LEFT\">name</TD></TR>\r\n"
              "</TABLE>\r\n"
              "</BODY>\r\n"
              "</HTML>\r\n");
}

} // namespace
