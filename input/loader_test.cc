// Tests of loading: records and their number fields, line-number removal, tabs, upper case,
// a full store, failures and the abort.
#include "input/loader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "input/prescan.h"
#include "toolbox/system/address_limit_for_test.h"
#include "toolbox/system/memory_file_system.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Checks loading from the stored records, the LoadResult and the calls a RecordingHost has noted.
// LoaderTest feeds small files from memory, which keeps those loads on the calling thread, and
// compares exact records. The read-ahead tests write real files and use LoadWith to load the same
// bytes alone, ahead and in pieces, taking the load on the calling thread as the measure for the
// others. The remaining tests cover how piece starts are chosen and what happens when the file is
// missing or no thread can be started.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.Create(kRecordArray, 1 << 26, 20000), kOk);
    settings_.files = &files_;
  }

  // Loads the bytes as a file held in memory.
  LoadResult Load(const std::string& bytes, char digit = '1', std::int64_t first = 1) {
    // Kept in a member because LoadRequest only views the path; the digit also keeps File1 and
    // File2 apart in the memory file system.
    path_ = std::string("file") + digit;
    files_.AddFile(path_, bytes);
    return InputFile(LoadRequest{path_, digit, first}, settings_, store_, host_, longest_);
  }

  std::string Record(std::int64_t element) {
    std::string text;
    EXPECT_EQ(store_.Fetch(kRecordArray, element, text), kOk);
    return text;
  }

  // The line's text in a record of the standard layout.
  std::string Text(std::int64_t element) {
    std::string record = Record(element);
    // In this layout 11 characters stand before the text (the file digit, five columns of line
    // number, five blanks) and five after it (the number again), 16 in all.
    return record.substr(11, record.size() - 16);
  }

  ScratchDirectory dir_;
  MemoryFileSystem files_;
  FixedMemoryProbe memory_{1LL << 32};
  // Built from memory_, so it has to be declared after it.
  LineStore store_{memory_};
  RecordingHost host_;
  LoadSettings settings_;
  std::int64_t longest_ = 0;
  std::string path_;
};

TEST_F(LoaderTest, BuildsRecordsOfBothFilesOneAfterTheOther) {
  LoadResult first = Load("alpha\r\n\r\nlast", '1', 1);
  EXPECT_EQ(first.last_index, 3);
  EXPECT_FALSE(first.store_full);
  EXPECT_EQ(host_.statuses, std::vector<std::string>{"<< Loading " + path_ + " >>"});
  EXPECT_EQ(Record(1), "1    1     alpha    1");
  // An empty line still makes a record: 16 characters with no text between the number fields.
  EXPECT_EQ(Record(2), "1    2         2");
  EXPECT_EQ(Record(3), "1    3     last    3");
  // The longest is alpha's record, 16 + 5 characters.
  EXPECT_EQ(longest_, 21);

  // File2 goes on at element 4, but its line number starts again at 1.
  LoadResult second = Load("b\r\n", '2', first.last_index + 1);
  EXPECT_EQ(second.last_index, 4);
  EXPECT_EQ(Record(4), "2    1     b    1");
  EXPECT_EQ(longest_, 21);  // kept across both files
  EXPECT_FALSE(host_.aborted());
  EXPECT_TRUE(host_.fatals.empty());
}

TEST_F(LoaderTest, LineSevenAndLine9999) {
  std::string bytes;
  for (int i = 0; i < 9999; ++i) bytes += "x\r\n";
  EXPECT_EQ(Load(bytes).last_index, 9999);
  EXPECT_EQ(Record(7), "1    7     x    7");
  EXPECT_EQ(Record(9999), "1 9999     x 9999");
}

TEST_F(LoaderTest, WidenedLayoutForLongFiles) {
  // The width sets both number fields and the blanks before the text: seven columns each here,
  // against five in the standard layout.
  settings_.layout = RecordLayout{7};
  Load("x\r\n");
  EXPECT_EQ(Record(1), "1      1       x      1");
  // A dense layout writes the line numbers in fewer columns, here four where the plain layout of
  // the same width takes seven.
  settings_.layout = RecordLayout::ForLines(123456);  // W = 7, dense
  Load("x\r\ny\r\n");
  EXPECT_EQ(Record(1), "1   \"     x   \"");
  EXPECT_EQ(Record(2), "1   #     y   #");
}

TEST_F(LoaderTest, IgnoreLineNumbers) {
  settings_.compare.ignore_line_numbers = true;
  // The first word goes whole when it starts with a number, as 12abc and -5 do. A lone 0 stays,
  // and so does a number with a blank before it. A line that is only a number becomes empty, but
  // still has its record.
  Load("100 PRINT X\r\n0 PRINT X\r\n 100 PRINT X\r\n250\r\n\r\n12abc rest\r\nabc 12\r\n-5 Y\r\n");
  const char* expected[] = {" PRINT X", "0 PRINT X", " 100 PRINT X", "", "", " rest", "abc 12",
                            " Y"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(i + 1), expected[i]) << i + 1;
}

TEST_F(LoaderTest, ExpandTabsCommandLine) {
  settings_.compare.expand_tabs = true;
  // Tab stops are eight columns apart by default: after seven letters a tab gives one blank, after
  // eight it gives eight. The blanks made by a tab at the end of the line are dropped.
  Load("a\tb\r\nabcdefg\tb\r\nabcdefgh\tb\r\nabc\t\r\nno tab  \r\n");
  EXPECT_EQ(Text(1), "a       b");
  EXPECT_EQ(Text(2), "abcdefg b");
  EXPECT_EQ(Text(3), "abcdefgh        b");
  EXPECT_EQ(Text(4), "abc");
  EXPECT_EQ(Text(5), "no tab  ");  // a line without a tab is left alone
}

TEST_F(LoaderTest, ExpandTabsFullScreenKeepsBlanks) {
  settings_.compare.expand_tabs = true;
  settings_.flavour = Flavour::kFullScreen;
  Load("abc\t\r\n");
  // The tab at the end leaves four blanks here, where the command-line flavour leaves none.
  EXPECT_EQ(Text(1), "abc    ");
}

TEST_F(LoaderTest, TabsLeftAloneWhenNotExpanded) {
  Load("a\tb\r\n");
  EXPECT_EQ(Text(1), "a\tb");
}

TEST_F(LoaderTest, LineNumberGoesBeforeTabsAreExpanded) {
  settings_.compare.ignore_line_numbers = true;
  settings_.compare.expand_tabs = true;
  settings_.compare.tab_length = 4;
  Load("10 a\tb\r\n");
  // Without its number the line is " a", two columns wide, so the tab adds two blanks to reach
  // column 4. Expanded first, "10 a" would fill four columns and the tab would add four.
  EXPECT_EQ(Text(1), " a  b");
}

TEST_F(LoaderTest, NoCaseUpperCasesTheWholeRecord) {
  settings_.compare.case_sensitive = false;
  // The byte \xe4 must come through unchanged, while the x right after it is raised.
  Load("Mixed Case z9 \xe4x\r\n");
  EXPECT_EQ(Record(1), "1    1     MIXED CASE Z9 \xe4X    1");
}

TEST_F(LoaderTest, LongLineNotFirstIsReadWhole) {
  std::string line(5000, 'w');
  Load("short\r\n" + line + "\r\nend\r\n");
  EXPECT_EQ(Text(2), line);
  // The line after the long one shows that the reader goes on at the right place once it has
  // grown.
  EXPECT_EQ(Text(3), "end");
  EXPECT_EQ(longest_, 5016);
}

TEST_F(LoaderTest, StoreFullAtElement6001) {
  // Replaces the array made in SetUp by one of 6000 elements, so the last of the 6001 lines finds
  // no element.
  ASSERT_EQ(store_.Create(kRecordArray, 1 << 20, 6000), kOk);
  std::string bytes;
  for (int i = 0; i < 6001; ++i) bytes += "line\r\n";
  LoadResult result = Load(bytes);
  EXPECT_TRUE(result.store_full);
  EXPECT_EQ(result.last_index, 6000);
  EXPECT_FALSE(host_.aborted());
  EXPECT_TRUE(host_.fatals.empty());
}

TEST_F(LoaderTest, StoreFullWhenNoRoomForTheText) {
  ASSERT_EQ(store_.Create(kRecordArray, 1024, 10), kOk);  // 1024 - 320 - 10 bytes of room
  // The records take 616 and 216 bytes of text, 832 together: the first fits into the 694 bytes of
  // room, the second does not.
  LoadResult result = Load(std::string(600, 'a') + "\r\n" + std::string(200, 'b') + "\r\n");
  EXPECT_TRUE(result.store_full);
  EXPECT_EQ(result.last_index, 1);
  EXPECT_TRUE(host_.fatals.empty());
}

TEST_F(LoaderTest, OtherStoreFailureIsFatalAndEndsTheLoad) {
  // With no record array the first store fails with a status that does not mean full, so it goes
  // to Fail. One fatal for two lines shows that the load stops at once.
  store_.ReleaseAll();
  LoadResult result = Load("a\r\nb\r\n");
  EXPECT_FALSE(result.store_full);
  EXPECT_EQ(result.last_index, 0);
  EXPECT_EQ(host_.fatals, (std::vector<RecordingHost::Fatal>{{kStoreBadArray, "InputFile"}}));
  EXPECT_TRUE(host_.aborted());
}

TEST_F(LoaderTest, OpenOrReadErrorIsFatalAndEndsTheLoad) {
  struct Case {
    std::string path;
    Status status;
  } cases[] = {
      {dir_.File("missing"), SystemError(ENOENT)},
      {dir_.path().string(), SystemError(EISDIR)},  // a directory opens but cannot be read
  };
  // Only the file system is changed. With the system's own files and read_ahead left on, these
  // errors may reach the host by way of a worker.
  LoadSettings real_files = settings_;
  real_files.files = &PosixFileSystem();
  for (const Case& c : cases) {
    // A new host for each case, so the fatal of one is not counted in the next.
    RecordingHost host;
    LoadResult result = InputFile(LoadRequest{c.path, '1', 1}, real_files, store_, host, longest_);
    EXPECT_EQ(result.last_index, 0);
    EXPECT_FALSE(result.store_full);
    EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{c.status, "InputFile"}}));
    EXPECT_TRUE(host.aborted());
  }
}

TEST_F(LoaderTest, ReadErrorAfterTheFirstLinesKeepsThemAndEndsTheLoad) {
  const Status kIoError = SystemError(EIO);
  files_.AddFile("broken", "1\r\n2\r\n3\r\n");
  // Each line takes three bytes, so offset 6 is where the third begins.
  files_.FailReadAt("broken", 6, kIoError);  // the third line is never read
  LoadResult result = InputFile(LoadRequest{"broken", '1', 1}, settings_, store_, host_, longest_);
  EXPECT_EQ(result.last_index, 2);
  EXPECT_FALSE(result.store_full);
  EXPECT_EQ(Text(2), "2");
  EXPECT_EQ(host_.fatals, (std::vector<RecordingHost::Fatal>{{kIoError, "InputFile"}}));
  EXPECT_TRUE(host_.aborted());
}

TEST_F(LoaderTest, EscAnsweredYesEndsTheLoad) {
  // There is one poll after each stored record, so the second poll comes with two records in place
  // and both are kept.
  host_.abort_at_poll = 2;
  LoadResult result = Load("1\r\n2\r\n3\r\n4\r\n");
  EXPECT_EQ(result.last_index, 2);
  EXPECT_EQ(host_.polls, 2);
  EXPECT_TRUE(host_.aborted());
  EXPECT_TRUE(host_.fatals.empty());
}

// Reading ahead on a worker, and reading in pieces on several (at the line starts of the
// file's pre-scan), give the same records, results and host calls as reading on the loading
// thread, for files of many batches with every kind of line the loader cleans.
struct ReadAheadCase {
  const char* name;
  bool no_case;
  bool strip_numbers;
  bool expand_tabs;
  std::int64_t budget;  // of the record array; small: the store fills or a line is too long
  int abort_at_poll;    // 0: never
  std::int64_t count = 40000;  // elements of the record array
};

class ReadAheadTest : public ::testing::TestWithParam<ReadAheadCase> {};

std::string ManyLines(int count) {
  std::string bytes;
  // The fixed seed makes the file the same on every run; the unsigned arithmetic wraps around by
  // definition.
  std::uint64_t state = 12345;
  for (int i = 0; i < count; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top four bits give 0 to 15, so each special kind below comes about once in 16 lines and
    // the other eleven values leave an ordinary line ended by CR LF.
    const int kind = static_cast<int>(state >> 60);
    std::string line = std::to_string(i) + " word\tTab Mixed Case " + std::to_string(state >> 40);
    if (kind == 0) line = "";
    if (kind == 1) line = std::string(3000 + (state >> 50) % 5000, 'x');  // needs a larger reader
    if (kind == 2) line = "  00120 numbered line";
    if (kind == 4) line = std::string(20000, 'y');  // too long for a small record array
    bytes += line + (kind == 3 ? "\n" : "\r\n");
  }
  // The unended last line is a record too: count + 1 lines in all.
  return bytes + "last line without an end";
}

struct Loaded {
  LoadResult result;
  std::vector<std::string> records;
  std::int64_t longest = 0;
  std::vector<std::string> statuses;
  std::vector<RecordingHost::Fatal> fatals;
  int polls = 0;
};

enum class Reading { kAlone, kAhead, kInPieces };

// Each load gets a store and a host of its own, so nothing carries over between the ways of
// reading. The settings keep the system's file system, without which read_ahead would have no
// effect.
Loaded LoadWith(const std::string& path, const ReadAheadCase& c, Reading reading) {
  FixedMemoryProbe memory{1LL << 32};
  LineStore store{memory};
  EXPECT_EQ(store.Create(kRecordArray, c.budget, c.count), kOk);
  RecordingHost host;
  host.abort_at_poll = c.abort_at_poll;
  LoadSettings settings;
  settings.compare.case_sensitive = !c.no_case;
  settings.compare.ignore_line_numbers = c.strip_numbers;
  settings.compare.expand_tabs = c.expand_tabs;
  settings.read_ahead = reading != Reading::kAlone;
  // Starting at element 3 with digit 2 shows up a way of reading that assumes element 1 or File1.
  LoadRequest request{path, '2', 3};
  if (reading == Reading::kInPieces) {
    QuietHost quiet;
    const ScanResult scan = ScanInput(path, settings.compare, settings.flavour, quiet);
    EXPECT_FALSE(scan.starts.empty());  // in two pieces at least
    // Up to three starts, which cut the file into at most four pieces.
    request.pieces = PiecesAt(scan.starts, 3);
  }
  Loaded out;
  out.result = InputFile(request, settings, store, host, out.longest);
  // Only elements up to last_index were written, so a load that ended early is compared by what it
  // did store.
  for (std::int64_t i = 3; i <= out.result.last_index; ++i) {
    std::string text;
    EXPECT_EQ(store.Fetch(kRecordArray, i, text), kOk);
    out.records.push_back(text);
  }
  out.statuses = host.statuses;
  out.fatals = host.fatals;
  out.polls = host.polls;
  return out;
}

TEST_P(ReadAheadTest, SameRecordsAsReadingOnTheLoadingThread) {
  ScratchDirectory dir;
  const std::string path = dir.Write("many", ManyLines(30000));
  const ReadAheadCase& c = GetParam();
  Loaded alone = LoadWith(path, c, Reading::kAlone);
  // Stops here if the reference load stored nothing, since two empty results would agree without
  // showing anything.
  ASSERT_GT(alone.records.size(), 0u);
  for (Reading reading : {Reading::kAhead, Reading::kInPieces}) {
    const char* way = reading == Reading::kAhead ? "ahead" : "in pieces";
    Loaded ahead = LoadWith(path, c, reading);
    EXPECT_EQ(ahead.result.last_index, alone.result.last_index) << way;
    EXPECT_EQ(ahead.result.store_full, alone.result.store_full) << way;
    EXPECT_EQ(ahead.longest, alone.longest) << way;
    EXPECT_EQ(ahead.statuses, alone.statuses) << way;
    EXPECT_EQ(ahead.fatals, alone.fatals) << way;
    EXPECT_EQ(ahead.polls, alone.polls) << way;
    // Compared inside EXPECT_TRUE so that a mismatch does not print the records, some of them
    // 20000 characters long.
    EXPECT_TRUE(ahead.records == alone.records) << way;
  }
  // Wrapped in a string_view to compare the characters and not the pointers.
  if (std::string_view(c.name) == "LineTooLong") {
    EXPECT_TRUE(alone.result.store_full);
    EXPECT_LT(alone.records.size(), 100u);  // ended at a long line, not at the count
  }
}

// A budget of 1 << 30 holds the whole file, while 1 << 20 fills up long before its end. At 60000
// the longest line allowed is 15000 bytes, less than the lines of 20000. The abort at poll 9000
// falls well inside the 30001 lines.
INSTANTIATE_TEST_SUITE_P(
    Settings, ReadAheadTest,
    ::testing::Values(ReadAheadCase{"Plain", false, false, false, 1LL << 30, 0},
                      ReadAheadCase{"Cleaned", true, true, true, 1LL << 30, 0},
                      ReadAheadCase{"StoreFills", false, false, false, 1 << 20, 0},
                      ReadAheadCase{"LineTooLong", false, false, false, 60000, 0, 2000},
                      ReadAheadCase{"AbortedMidway", false, false, false, 1LL << 30, 9000}),
    [](const ::testing::TestParamInfo<ReadAheadCase>& param_info) {
      // The test framework takes this as part of the test's name, so each name must be unique and
      // made of letters, digits or underscores.
      return std::string(param_info.param.name);
    });

// A byte 26 in the last piece ends the text there, and lines that end in CR LF, in LF alone
// and not at all read alike in every piece.
TEST(ReadAheadPiecesTest, TextEndsAtAByte26InTheLastPiece) {
  ScratchDirectory dir;
  std::string text;
  for (int i = 0; i < 120000; ++i) {
    text += "line " + std::to_string(i) + (i % 7 == 0 ? "\n" : i % 11 == 0 ? "\r\r\n" : "\r\n");
  }
  // The literal is split after \x1a because the a and f of "after" are hex digits and would be
  // read as part of the escape.
  const std::string path = dir.Write("ended", text + "last\x1a" + "after the end\r\n");
  // The count is raised to 200000, since the default of 40000 elements could not hold the 120001
  // records.
  ReadAheadCase c{"Ended", false, false, false, 1LL << 30, 0, 200000};
  Loaded alone = LoadWith(path, c, Reading::kAlone);
  Loaded pieces = LoadWith(path, c, Reading::kInPieces);
  // The 120000 numbered lines and "last"; what follows byte 26 makes no record.
  ASSERT_EQ(alone.records.size(), 120001u);
  EXPECT_TRUE(pieces.records == alone.records);
  EXPECT_EQ(pieces.result.last_index, alone.result.last_index);
}

TEST(ReadAheadPiecesTest, PiecesAreSpreadOverTheStarts) {
  std::vector<LineStart> starts;
  for (int k = 1; k <= 10; ++k) starts.push_back({k * 100, k * 10});
  auto offsets = [](const std::vector<LineStart>& pieces) {
    std::vector<std::int64_t> out;
    for (const LineStart& p : pieces) out.push_back(p.offset);
    return out;
  };
  // Ten starts and three pieces: k * 11 / 4 - 1 gives elements 1, 4 and 7, whose offsets are 200,
  // 500 and 800.
  EXPECT_EQ(offsets(PiecesAt(starts, 3)), (std::vector<std::int64_t>{200, 500, 800}));
  EXPECT_EQ(offsets(PiecesAt(starts, 1)), (std::vector<std::int64_t>{500}));
  // Asking for as many as there are returns them all unchanged; asking for none returns none.
  EXPECT_EQ(offsets(PiecesAt(starts, 10)), offsets(starts));
  EXPECT_TRUE(PiecesAt(starts, 0).empty());
  EXPECT_TRUE(PiecesAt({}, 3).empty());
}

TEST(ReadAheadFailureTest, MissingFileIsTheSameFatalError) {
  ScratchDirectory dir;
  ReadAheadCase c{"Missing", false, false, false, 1 << 20, 0};
  Loaded alone = LoadWith(dir.File("missing"), c, Reading::kAlone);
  Loaded ahead = LoadWith(dir.File("missing"), c, Reading::kAhead);
  EXPECT_EQ(ahead.fatals, alone.fatals);
  EXPECT_EQ(ahead.fatals.size(), 1u);
  // Nothing was stored, so the result is one before the first element, 3.
  EXPECT_EQ(ahead.result.last_index, 2);
}

// Where no thread can be started (an address-space limit too tight for a thread's stack),
// the file is read on the loading thread and gives the same records.
TEST(ReadAheadFailureTest, NoThreadToBeHadLoadsTheSameRecords) {
  ScratchDirectory dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::string path = dir.Write("short", text);
  ReadAheadCase c{"NoThread", false, false, false, 1 << 20, 0, 4000};
  // Loaded before the limit applies, on this thread, to give the records the child must match.
  Loaded expected = LoadWith(path, c, Reading::kAlone);
  // Room for what the process holds now and a little more, not for an 8 MiB stack.
  testing_util::ChildEnd end = testing_util::RunUnderAddressLimit(std::size_t{4} << 20, [&] {
    Loaded ahead = LoadWith(path, c, Reading::kAhead);
    return ahead.records == expected.records && ahead.fatals == expected.fatals &&
           ahead.result.last_index == expected.result.last_index;
  });
  // Checked first, because the exit code means something only if the child was not ended by a
  // signal.
  ASSERT_TRUE(end.exited) << "the load ended by signal " << end.signal;
  EXPECT_EQ(end.code, 0);
}

}  // namespace
}  // namespace parvex
