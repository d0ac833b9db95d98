/*
 * Tests how TDataSet moves its cursor, reads its fields and tells attached controls, using an
 * in-memory dataset that fills a RecordStore one column value at a time and then opens on it. The
 * fixture connects the dataset to a TDataSource and a RecordingLink, so each test can compare the
 * list of notices the link wrote down. The last suite attaches ActingLink controls that change the
 * set of listeners, or move the dataset, while a scroll notice is being delivered. It then checks
 * that each control hears only the notices sent while it listens.
 */
#include "RecordingLink.h"
#include "data/EDatabaseError.h"
#include "data/TDataSet.h"
#include "data/TDataSource.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace data;

namespace {

// Three records: (1, "Анна", memo, blob, 12.50), (2, NULL...), (3, "Борис", ...).
class MemoryDataSet final : public TDataSet {
public:
    // Builds five columns and `records` rows, taking the name slot as i % 3, so a fourth row would
    // repeat record 1's pattern; with records = 0 the dataset opens with its field definitions but
    // no rows.
    void open(int records = 3)
    {
        RecordStore store;
        store.addColumn(FixedColumn<std::int32_t>());
        store.addColumn(TextColumn());
        store.addColumn(TextColumn());
        store.addColumn(BytesColumn());
        store.addColumn(DecimalColumn(2));
        // A null slot makes every column of that row null, not only the name, which is why record
        // 2 reads as null throughout the tests.
        const char16_t* names[] = {u"Анна", nullptr, u"Борис"};
        for (int i = 0; i < records; ++i) {
            // The id is i + 1, so on each record the id agrees with RecNo.
            std::get<FixedColumn<std::int32_t>>(store.column(0)).append(i + 1);
            auto& name = std::get<TextColumn>(store.column(1));
            auto& memo = std::get<TextColumn>(store.column(2));
            auto& blob = std::get<BytesColumn>(store.column(3));
            auto& price = std::get<DecimalColumn>(store.column(4));
            if (names[i % 3]) {
                // Text and byte values are passed in parts with an explicit length and closed by
                // endValue; for u"Анна" the length is 4 char16_t units.
                name.appendPart(names[i % 3], std::char_traits<char16_t>::length(names[i % 3]));
                name.endValue();
                memo.appendPart(u"long", 4);
                memo.endValue();
                const std::uint8_t bytes[] = {0x01, 0xAB};
                blob.appendPart(bytes, 2);
                blob.endValue();
                // The price is passed as the text "12.5" of length 4; with the scale of 2 given to
                // the column and to the field, it reads back as 12.50.
                price.appendText("12.5", 4);
            } else {
                name.appendNull();
                memo.appendNull();
                blob.appendNull();
                price.appendNull();
            }
            // Every column gets exactly one value or null before endRow closes the row.
            store.endRow();
        }
        // The field definitions line up with the store's columns by position, so index 2 is the
        // memo and index 4 the decimal declared (18, 2) to match DecimalColumn(2).
        openOn({{u"id"_s, ftInteger, 10, 0},
                {u"name"_s, ftWideString, 20, 0},
                {u"note"_s, ftMemo, 0, 0},
                {u"pic"_s, ftBlob, 0, 0},
                {u"price"_s, ftBCD, 18, 2}},
               std::move(store));
    }
};

class DataSetTest : public ::testing::Test {
protected:
    DataSetTest()
    {
        // The dataset is attached before any test opens it, so the link is connected in time to
        // hear the opening.
        source.SetDataSet(&dataSet);
        link.SetDataSource(&source);
        // Anything the link heard while being attached is dropped, so every test's expectations
        // start from an empty list.
        link.told.clear();
    }

    // Walks from First until Eof, collecting each id as text; it leaves the cursor at the end, and
    // on a closed dataset First throws.
    QStringList ids()
    {
        QStringList seen;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            seen.append(dataSet.FieldByName(u"id"_s).AsString());
        return seen;
    }

    // Members are destroyed in reverse order, so the link goes first, then the source, then the
    // dataset.
    MemoryDataSet dataSet;
    TDataSource source;
    RecordingLink link;
};

TEST_F(DataSetTest, WalksFromFirstToEndAndStaysOnTheLastRecord)
{
    dataSet.open();
    EXPECT_EQ(ids(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_TRUE(dataSet.Eof());
    // Stepping past the last record sets Eof but keeps the cursor on record 3; no record 4 is
    // reached.
    EXPECT_EQ(dataSet.RecNo(), 3);
    EXPECT_EQ(dataSet.RecordCount(), 3);
    dataSet.Prior();
    EXPECT_EQ(dataSet.RecNo(), 2);
    EXPECT_FALSE(dataSet.Eof());
    dataSet.Last();
    EXPECT_EQ(dataSet.RecNo(), 3);
    dataSet.SetRecNo(1);
    dataSet.Prior();
    // Prior on the first record sets Bof and leaves the cursor on record 1.
    EXPECT_TRUE(dataSet.Bof());
    EXPECT_EQ(dataSet.RecNo(), 1);
}

TEST_F(DataSetTest, AnEmptyResultIsAtBothEndsWithNullFieldsAndNoBookmark)
{
    dataSet.open(0);
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_TRUE(dataSet.Bof());
    // With no rows the cursor is at both ends and RecNo is 0.
    EXPECT_EQ(dataSet.RecNo(), 0);
    EXPECT_EQ(dataSet.Bookmark(), QString());
    EXPECT_TRUE(dataSet.Fields(0).IsNull());
    // The lowercase (memo) is what a memo shows when it has no value; a memo holding text shows
    // (MEMO), as the field test below checks.
    EXPECT_EQ(dataSet.Fields(2).DisplayText(), u"(memo)"_s);
    EXPECT_EQ(ids(), QStringList());
}

TEST_F(DataSetTest, BookmarksComeBackToTheirRecord)
{
    dataSet.open();
    dataSet.SetRecNo(2);
    const QString second = dataSet.Bookmark();
    EXPECT_FALSE(second.isEmpty());
    // Going past the end first shows that GotoBookmark also clears Eof.
    dataSet.Last();
    dataSet.Next();
    dataSet.GotoBookmark(second);
    EXPECT_EQ(dataSet.RecNo(), 2);
    EXPECT_FALSE(dataSet.Eof());
    // An empty bookmark changes nothing and does not throw.
    dataSet.GotoBookmark(QString());
    EXPECT_EQ(dataSet.RecNo(), 2);
    // A bookmark naming no record, 99 for three rows, and one that is not a number both throw.
    EXPECT_THROW(dataSet.GotoBookmark(u"99"_s), EDatabaseError);
    EXPECT_THROW(dataSet.GotoBookmark(u"x"_s), EDatabaseError);
}

TEST_F(DataSetTest, AClosedDatasetIsAtItsEndAndRefusesMoves)
{
    EXPECT_FALSE(dataSet.Active());
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_EQ(dataSet.Bookmark(), QString());
    // Even on a closed dataset an empty bookmark is accepted, while the moves below and a
    // non-empty bookmark throw.
    dataSet.GotoBookmark(QString());
    try {
        dataSet.First();
        FAIL() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), u"Cannot perform this operation on a closed dataset"_s);
    }
    EXPECT_THROW(dataSet.Next(), EDatabaseError);
    EXPECT_THROW(dataSet.GotoBookmark(u"0"_s), EDatabaseError);
}

TEST_F(DataSetTest, FieldsAreFoundByNameWithoutRegardToCase)
{
    dataSet.open();
    EXPECT_EQ(dataSet.FieldCount(), 5);
    // The match ignores case, so NAME finds the field declared as name, at index 1.
    EXPECT_EQ(dataSet.FieldByName(u"NAME"_s).Index(), 1);
    // FindField answers null for a missing name, whereas FieldByName throws with the name quoted
    // in its message.
    EXPECT_EQ(dataSet.FindField(u"nope"_s), nullptr);
    try {
        dataSet.FieldByName(u"nope"_s);
        FAIL() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.message(), u"Field 'nope' not found"_s);
    }
}

TEST_F(DataSetTest, FieldsGiveValueTextDisplayTextAndAlignment)
{
    dataSet.open();
    const TField& name = dataSet.Fields(1);
    const TField& note = dataSet.Fields(2);
    const TField& pic = dataSet.Fields(3);
    const TField& price = dataSet.Fields(4);
    EXPECT_EQ(name.AsString(), u"Анна"_s);
    EXPECT_EQ(name.DisplayText(), u"Анна"_s);
    EXPECT_EQ(note.AsString(), u"long"_s);
    EXPECT_EQ(note.DisplayText(), u"(MEMO)"_s);
    EXPECT_EQ(pic.DisplayText(), u"(BLOB)"_s);
    EXPECT_EQ(pic.AsBytes(), QByteArray::fromHex("01ab"));
    // Bytes read as text become 0x followed by uppercase hex: 0x01 and 0xAB give 0x01AB.
    EXPECT_EQ(pic.AsString(), u"0x01AB"_s);
    EXPECT_EQ(price.AsString(), u"12.50"_s);
    // Value gives the decimal as the double 12.5, while AsString keeps both decimals.
    EXPECT_EQ(price.Value(), QVariant(12.5));
    EXPECT_EQ(price.Alignment(), Qt::AlignRight);
    EXPECT_EQ(name.Alignment(), Qt::AlignLeft);
    EXPECT_EQ(dataSet.Fields(0).Value(), QVariant(1));

    // The field references taken on record 1 stay valid and now read record 2, so a TField follows
    // the cursor rather than holding one value.
    dataSet.Next();
    EXPECT_TRUE(name.IsNull());
    EXPECT_FALSE(name.Value().isValid());
    EXPECT_EQ(name.DisplayText(), QString());
    EXPECT_EQ(note.DisplayText(), u"(memo)"_s);
    EXPECT_EQ(pic.DisplayText(), u"(blob)"_s);
    // A null decimal reads as empty text, while the null memo and blob show lowercase
    // placeholders.
    EXPECT_EQ(price.AsString(), QString());
}

TEST_F(DataSetTest, TellsControlsOfOpeningMovesAndClosing)
{
    dataSet.open();
    // Next and the first First each send scrolled; the second First, already on record 1, sends
    // nothing, which gives two scrolled notices between opened and closed.
    dataSet.Next();
    dataSet.First();
    dataSet.First();
    dataSet.Close();
    EXPECT_EQ(link.told, (QStringList{u"opened"_s, u"scrolled"_s, u"scrolled"_s, u"closed"_s}));
}

TEST_F(DataSetTest, SuspendedControlsHearNothingUntilTheLastEnableWhichRefreshesOnce)
{
    dataSet.open();
    link.told.clear();
    // Disabling nests: two disables need two enables, the walk in between tells nothing, and only
    // the enable that ends the suspension sends one changed.
    dataSet.DisableControls();
    dataSet.DisableControls();
    EXPECT_EQ(ids().size(), 3);
    dataSet.EnableControls();
    EXPECT_TRUE(dataSet.ControlsDisabled());
    EXPECT_EQ(link.told, QStringList());
    dataSet.EnableControls();
    EXPECT_FALSE(dataSet.ControlsDisabled());
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
    // A third enable, with nothing left to end, sends nothing more.
    dataSet.EnableControls();
    EXPECT_EQ(link.told, QStringList{u"changed"_s});
}

TEST_F(DataSetTest, OpeningWhileSuspendedIsToldAtTheLastEnable)
{
    dataSet.DisableControls();
    // The open during suspension is held back and delivered as opened at the last enable, followed
    // by changed; the Next in between sends no scrolled of its own.
    dataSet.open();
    dataSet.Next();
    EXPECT_EQ(link.told, QStringList());
    dataSet.EnableControls();
    EXPECT_EQ(link.told, (QStringList{u"opened"_s, u"changed"_s}));
}

TEST_F(DataSetTest, EitherSideMayGoFirst)
{
    auto other = std::make_unique<MemoryDataSet>();
    TDataSource otherSource;
    otherSource.SetDataSet(other.get());
    // Destroying a dataset clears its source's pointer to it.
    other.reset();
    EXPECT_EQ(otherSource.DataSet(), nullptr);

    auto source2 = std::make_unique<TDataSource>();
    RecordingLink link2;
    link2.SetDataSource(source2.get());
    // The link was attached before its source had a dataset and still reaches that dataset through
    // the source.
    source2->SetDataSet(&dataSet);
    EXPECT_EQ(link2.DataSet(), &dataSet);
    source2.reset();
    // Destroying the source clears the link's pointer to it.
    EXPECT_EQ(link2.DataSource(), nullptr);
    dataSet.open();
    // closed is link2's only notice, so neither attaching nor the dataset's later open told it
    // anything.
    EXPECT_EQ(link2.told, QStringList{u"closed"_s});
}


// A control that writes down the record it was told about each time the current record moved, and does
// something of its own the first time.
class ActingLink final : public TDataLink {
public:
    void ActiveChanged(bool) override {}
    void DataSetScrolled() override
    {
        // Writes down RecNo at the moment of the notice, or none when the link no longer reaches a
        // dataset.
        told.append(DataSet() ? QString::number(DataSet()->RecNo()) : u"none"_s);
        // std::exchange empties actOnce before the call, so a nested notice raised by the action
        // itself, such as a move of the dataset, does not run it again.
        if (auto act = std::exchange(actOnce, nullptr))
            act();
    }
    void DataSetChanged() override {}

    QStringList told;
    std::function<void()> actOnce;
};

// Three controls A, B and C on one data source, told in that order, and D, not yet attached.
struct NoticeScene {
    // Declared first, the dataset outlives the source and the links during destruction.
    MemoryDataSet dataSet;
    std::unique_ptr<TDataSource> source = std::make_unique<TDataSource>();
    // Slots A to D by position; a case may reset one, and told() then leaves its line out.
    std::array<std::unique_ptr<ActingLink>, 4> links;

    // 'A' maps to slot 0; the slot must still hold a link, since it is dereferenced.
    ActingLink& link(char name) { return *links[std::size_t(name - 'A')]; }

    // "A 2 3": each control still alive, with the records it was told about.
    QStringList told() const
    {
        QStringList lines;
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i])
                lines.append((QStringList{QString(QChar(char16_t(u'A' + i)))} + links[i]->told).join(u' '));
        return lines;
    }
};

struct NoticeChangeCase {
    const char* name;
    // The control whose first scroll notice runs act.
    char actor;
    std::function<void(NoticeScene&)> act;
    // Whether the action throws out of the first Next, so the test must expect the error.
    bool firstMoveThrows;
    // The lines told() must produce after both moves.
    QStringList told;
};

void PrintTo(const NoticeChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoticeChangeTest : public ::testing::TestWithParam<NoticeChangeCase> {};

// The listeners may change while they are told that the current record moved; each is told what
// concerns it while it listens, and nothing after it stopped listening.
TEST_P(NoticeChangeTest, ControlsChangedWhileToldAreToldWhileTheyListen)
{
    const NoticeChangeCase& c = GetParam();
    NoticeScene scene;
    // The source gets its dataset before the links attach, so every link reaches the dataset from
    // the start.
    scene.source->SetDataSet(&scene.dataSet);
    for (auto& link : scene.links)
        link = std::make_unique<ActingLink>();
    for (char name : {'A', 'B', 'C'})
        scene.link(name).SetDataSource(scene.source.get());
    scene.dataSet.open();
    // The action is set after the open, so it runs during the first scroll notice, for record 2;
    // it captures the scene and the case by reference, both alive until the test ends.
    scene.link(c.actor).actOnce = [&] { c.act(scene); };

    if (c.firstMoveThrows)
        EXPECT_THROW(scene.dataSet.Next(), EDatabaseError);
    else
        scene.dataSet.Next();
    // The second move, to record 3, shows who still listens once the first notice is over.
    scene.dataSet.Next();

    EXPECT_EQ(scene.told(), c.told);
}

// Reading the cases: in ItDetachesItself, A hears 2, detaches during that notice, and B and C
// still hear 2 and 3. In ItAttachesANewOne, D joins during B's notice of 2 and hears only 3. In
// ItDestroysTheDataSource, nobody after A hears anything, not even the second move.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeChangeTest,
    ::testing::Values(
        NoticeChangeCase{"ItDetachesItself", 'A', [](NoticeScene& s) { s.link('A').SetDataSource(nullptr); }, false,
                         {u"A 2"_s, u"B 2 3"_s, u"C 2 3"_s, u"D"_s}},
        NoticeChangeCase{"ItDetachesOneNotYetTold", 'A', [](NoticeScene& s) { s.link('C').SetDataSource(nullptr); },
                         false, {u"A 2 3"_s, u"B 2 3"_s, u"C"_s, u"D"_s}},
        NoticeChangeCase{"ItDestroysOneNotYetTold", 'A', [](NoticeScene& s) { s.links[1].reset(); }, false,
                         {u"A 2 3"_s, u"C 2 3"_s, u"D"_s}},
        NoticeChangeCase{"ItDestroysOneAlreadyTold", 'B', [](NoticeScene& s) { s.links[0].reset(); }, false,
                         {u"B 2 3"_s, u"C 2 3"_s, u"D"_s}},
        NoticeChangeCase{"ItAttachesANewOne", 'B', [](NoticeScene& s) { s.link('D').SetDataSource(s.source.get()); },
                         false, {u"A 2 3"_s, u"B 2 3"_s, u"C 2 3"_s, u"D 3"_s}},
        NoticeChangeCase{"ItDetachesAndComesBack", 'B',
                         [](NoticeScene& s) {
                             // B detaches and attaches again within its own notice and is not told
                             // record 2 a second time.
                             s.link('B').SetDataSource(nullptr);
                             s.link('B').SetDataSource(s.source.get());
                         },
                         false, {u"A 2 3"_s, u"B 2 3"_s, u"C 2 3"_s, u"D"_s}},
        // The nested notice tells everyone of record 3; the outer one goes on with B and C, now at 3 too;
        // the second move only sets the end.
        NoticeChangeCase{"ItMovesTheDataset", 'A', [](NoticeScene& s) { s.dataSet.Next(); }, false,
                         {u"A 2 3 3"_s, u"B 3 3 3"_s, u"C 3 3 3"_s, u"D"_s}},
        NoticeChangeCase{"ItDestroysTheDataSource", 'A', [](NoticeScene& s) { s.source.reset(); }, false,
                         {u"A 2"_s, u"B"_s, u"C"_s, u"D"_s}},
        NoticeChangeCase{"ItDetachesOneAndFails", 'A',
                         [](NoticeScene& s) {
                             s.link('B').SetDataSource(nullptr);
                             // The throw ends the first notice after A's turn: C, not yet told of
                             // 2, misses it but hears 3, while B, now detached, hears neither.
                             throw EDatabaseError(u"failed"_s);
                         },
                         true, {u"A 2 3"_s, u"B"_s, u"C 3"_s, u"D"_s}}),
    [](const ::testing::TestParamInfo<NoticeChangeCase>& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
