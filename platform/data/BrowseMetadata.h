#pragma once

namespace data {

class OdbcConnection;

// SQL Server's browse metadata for the results run while the object lives: the server adds to each result
// the table and column every column comes from (and the hidden key columns, which the FreeTDS driver
// leaves out), so the driver can report the base table and column as SQL Server's own providers do.
// It is switched on when the object is made and off when it goes, after the statements it covers have
// been freed. The switches are the connection's business alone: one that fails leaves the statements to
// run as they would without it, and reports nothing.
class BrowseMetadata {
public:
    explicit BrowseMetadata(OdbcConnection& connection);
    ~BrowseMetadata();
    BrowseMetadata(const BrowseMetadata&) = delete;
    BrowseMetadata& operator=(const BrowseMetadata&) = delete;

private:
    OdbcConnection& connection_;
    bool on_ = false;
};

} // namespace data
