// Writing saved listings: the bytes of each file, and what a disk failure and the answers of
// the error box do to them.
#include "views/save_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "toolbox/system/memory_file_system.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/listing_fakes_for_test.h"

namespace parvex {
namespace {

// Records of the record array: the first character is the file column.
const std::vector<std::string> kElements = {
    "2    3 \xE6" "Ins\x11" "new line",              // Delta element 1
    "1    5 \xE6" "Del\x11" "old line",              // Delta element 2
    "2    1    \xB3" "first     ",                  // Composite 3..5 (blanked trailers)
    "2    2 \xE6" "Ins\x11" "new line     ",
    "1    5 \xE6" "Del\x11" "old line     ",
};

// Gives the 80-column header line with its CR LF, 82 bytes in all. The tests with a size limit
// build on that length.
std::string Header(std::string_view title) { return JobHeaderLine(title) + "\r\n"; }

// Stands in for the user at the disk error box: it notes which boxes were shown and gives back the
// scripted answers in turn.
struct Answers {
  Answers() = default;
  explicit Answers(std::vector<int> answers) : script(std::move(answers)) {}
  std::vector<int> script;  // answers in order; Abort once the script is used up
  std::vector<ErrorBoxKind> boxes;
  std::function<void()> on_box;
  // The returned function keeps a pointer to this object, so the Answers must stay in place for as
  // long as the writer may call it.
  ErrorChoice Choice() {
    return [this](ErrorBoxKind kind) {
      boxes.push_back(kind);
      // Runs before the answer goes back, so a test can make room on the disk while the box is
      // still up and the Retry then finds it.
      if (on_box) on_box();
      // The current box is already counted here. With one scripted answer the second box makes 2 >
      // 1 and gets Abort, so a writer that keeps failing cannot loop for ever.
      if (boxes.size() > script.size()) return kChoiceAbort;
      return script[boxes.size() - 1];
    };
  }
};

// The 15 characters leave 65 blanks, 32 before the title and 33 after it. The extra blank goes to
// the right, which is why the search for blanks starts at 32 + 15 = 47.
TEST(JobHeaderLine, TitleCentredOnColumnForty) {
  std::string line = JobHeaderLine("<< Composite >>");  // 15 characters: from column 33
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.find('<'), 32u);
  EXPECT_EQ(line.substr(32, 15), "<< Composite >>");
  EXPECT_EQ(line.find_first_not_of(' ', 47), std::string::npos);
  // A title wider than the line is cut to 80 characters, so the header keeps its width whatever
  // the title.
  EXPECT_EQ(JobHeaderLine(std::string(100, 'x')), std::string(80, 'x'));
}

// The expected bytes lack the first character of the records, the file column, but keep their
// trailing blanks. The jobs also run against the order of the elements, 3 to 5 before 1 and 2, so
// the ranges must come from the jobs.
TEST(WriteJobs, BothSavedInOrderWithHeadersCrLfAndOneEndByte) {
  ScratchDirectory dir;
  VectorListingSource source(kElements);
  std::vector<ListingJob> jobs = {{"<< Composite >>", 3, 5, dir.File("a.CMP")},
                                  {"<< Delta >>", 1, 2, dir.File("b.DLT")}};
  Answers answers;
  RecordingHost host;
  EXPECT_TRUE(WriteJobs(jobs, source, answers.Choice(), host));
  EXPECT_EQ(ScratchDirectory::ReadFile(dir.File("a.CMP")),
            Header("<< Composite >>") + "    1    \xB3" "first     \r\n" +
                "    2 \xE6" "Ins\x11" "new line     \r\n" +
                "    5 \xE6" "Del\x11" "old line     \r\n\x1A");
  EXPECT_EQ(ScratchDirectory::ReadFile(dir.File("b.DLT")),
            Header("<< Delta >>") + "    3 \xE6" "Ins\x11" "new line\r\n" +
                "    5 \xE6" "Del\x11" "old line\r\n\x1A");
  EXPECT_TRUE(answers.boxes.empty());
  // Three lines for the first job and two for the second: each line is fetched once.
  EXPECT_EQ(source.reads, 5);
}

TEST(WriteJobs, ExistingFileIsReplacedNotAppendedTo) {
  ScratchDirectory dir;
  // The old content is longer than the new file, which has 82 + 22 + 1 = 105 bytes. If the file
  // were opened without being emptied, 395 of the z's would remain after the end byte.
  std::string name = dir.Write("old.CMP", std::string(500, 'z'));
  VectorListingSource source(kElements);
  Answers answers;
  RecordingHost host;
  ASSERT_TRUE(WriteJobs({{"T", 3, 3, name}}, source, answers.Choice(), host));
  EXPECT_EQ(ScratchDirectory::ReadFile(name), Header("T") + "    1    \xB3" "first     \r\n\x1A");
}

struct HeaderFailureCase {
  const char* name;
  std::vector<int> answers;
  // How many disk error boxes the answers must lead to; a Retry that fails again adds one.
  int boxes;
};

class HeaderFailureTest : public ::testing::TestWithParam<HeaderFailureCase> {};

// A folder that does not exist: the file cannot be created, each Retry tries again.
TEST_P(HeaderFailureTest, RetryCreatesAgainAbortAndEscStop) {
  ScratchDirectory dir;
  VectorListingSource source(kElements);
  Answers answers(GetParam().answers);
  RecordingHost host;
  // The second job has a name that could be created, so its absence afterwards shows that Abort
  // ends the whole save and not just the failed job.
  EXPECT_FALSE(WriteJobs({{"T", 3, 5, dir.File("no/such/x.CMP")}, {"D", 1, 2, dir.File("d")}},
                         source, answers.Choice(), host));
  EXPECT_EQ(static_cast<int>(answers.boxes.size()), GetParam().boxes);
  EXPECT_EQ(answers.boxes.front(), ErrorBoxKind::kDisk);
  EXPECT_FALSE(std::filesystem::exists(dir.File("d")));  // the next job is not started
  // The header is written before the first line is fetched, so a file that cannot be created costs
  // no read.
  EXPECT_EQ(source.reads, 0);
}

// Esc stops the save here like Abort, since there is no file to go on with. In a listing line Esc
// acts like Retry instead, as the LineFailureTest cases show.
INSTANTIATE_TEST_SUITE_P(Answers, HeaderFailureTest,
                         ::testing::Values(HeaderFailureCase{"Abort", {kChoiceAbort}, 1},
                                           HeaderFailureCase{"Esc", {kChoiceEsc}, 1},
                                           HeaderFailureCase{"RetryThenAbort",
                                                             {kChoiceRetry, kChoiceAbort}, 2}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The file size limit makes a write stop part-way through a line, as a full disk does.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so an object of this class should live no longer than
  // the test that needs it.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write fails with an error that the writer can report.
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    Set(bytes);
  }
  // The limit is put back before the signal handler, so there is no moment at which the low limit
  // and the default action are both in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }
  void Set(rlim_t bytes) {
    // Starts from the saved values so that just the soft limit changes. A lowered hard limit could
    // not be raised again without privileges, and Lift would fail.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  void Lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = SIG_DFL;
};

struct LineFailureCase {
  const char* name;
  int answer;
  // Both the result expected from WriteJobs and whether the file must be complete.
  bool whole;
};

class LineFailureTest : public ::testing::TestWithParam<LineFailureCase> {};

TEST_P(LineFailureTest, RetryAndEscWriteTheRestOfTheLineAbortClosesTheFile) {
  ScratchDirectory dir;
  std::string name = dir.File("full.CMP");
  std::string expected = Header("T") + "    1    \xB3" "first     \r\n" +
                         "    2 \xE6" "Ins\x11" "new line     \r\n" +
                         "    5 \xE6" "Del\x11" "old line     \r\n\x1A";
  // 82 + 20 = 102 bytes hold the header and the 20 characters of element 3 without the file
  // column, so the write stops just before that line's CR LF.
  std::size_t limit = Header("T").size() + 20;  // inside the second listing line
  FileSizeLimit size_limit(limit);
  VectorListingSource source(kElements);
  Answers answers({GetParam().answer});
  // The limit goes away while the box is up. Retry needs this for the rest of the line, and Abort
  // needs it for the end-of-file byte, which would not fit either.
  answers.on_box = [&] { size_limit.Lift(); };
  RecordingHost host;
  EXPECT_EQ(WriteJobs({{"T", 3, 5, name}}, source, answers.Choice(), host), GetParam().whole);
  size_limit.Lift();
  // One box means that the failure was reported once and that what followed the answer went
  // through.
  ASSERT_EQ(answers.boxes.size(), 1u);
  EXPECT_EQ(answers.boxes[0], ErrorBoxKind::kDisk);
  std::string written = ScratchDirectory::ReadFile(name);
  if (GetParam().whole) {
    EXPECT_EQ(written, expected);  // nothing lost, nothing twice
  } else {
    EXPECT_EQ(written, expected.substr(0, limit) + "\x1A");
    // The line that failed was the first one fetched; after Abort the next is not asked for.
    EXPECT_EQ(source.reads, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, LineFailureTest,
                         ::testing::Values(LineFailureCase{"Retry", kChoiceRetry, true},
                                           LineFailureCase{"Esc", kChoiceEsc, true},
                                           LineFailureCase{"Abort", kChoiceAbort, false}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The same through the file-system seam: a disk that fills inside a line, and room made
// before the Retry.
TEST(WriteJobs, AFullDiskInMemoryIsRetriedWithNothingLostOrTwice) {
  MemoryFileSystem files;
  // The same 102 bytes as in the test with the process limit, but counted by the file system in
  // memory, so no signal or resource limit is involved.
  std::size_t room = Header("T").size() + 20;
  files.SetFileRoom(room);
  VectorListingSource source(kElements);
  Answers answers({kChoiceRetry});
  answers.on_box = [&] { files.SetFileRoom(MemoryFileSystem::kNoLimit); };
  RecordingHost host;
  EXPECT_TRUE(WriteJobs({{"T", 3, 5, "full.CMP"}}, source, answers.Choice(), host, files));
  EXPECT_EQ(answers.boxes, (std::vector<ErrorBoxKind>{ErrorBoxKind::kDisk}));
  EXPECT_EQ(files.Contents("full.CMP"),
            Header("T") + "    1    \xB3" "first     \r\n" + "    2 \xE6" "Ins\x11" "new line     \r\n" +
                "    5 \xE6" "Del\x11" "old line     \r\n\x1A");
}

TEST(WriteJobs, UnreadableLineGoesToTheFatalBoxAndTheFileIsClosed) {
  ScratchDirectory dir;
  VectorListingSource source(kElements);
  // Element 4 is the second line of the first job, so the header and one line are in the file when
  // the read fails.
  source.FailAt(4, kStoreBeyondCount);
  Answers answers;
  RecordingHost host;
  std::string name = dir.File("x.CMP");
  EXPECT_FALSE(WriteJobs({{"T", 3, 5, name}, {"D", 1, 2, dir.File("y.DLT")}}, source,
                         answers.Choice(), host));
  ASSERT_EQ(host.fatals.size(), 1u);
  EXPECT_EQ(host.fatals[0], (RecordingHost::Fatal{kStoreBeyondCount, "FileServ2"}));
  // The file still gets its end-of-file byte after the last line that could be read, just as an
  // aborted one does.
  EXPECT_EQ(ScratchDirectory::ReadFile(name), Header("T") + "    1    \xB3" "first     \r\n\x1A");
  EXPECT_FALSE(std::filesystem::exists(dir.File("y.DLT")));
}

TEST(StoreListingSource, ListingTextDropsTheFileColumn) {
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  ASSERT_EQ(store.Create(kRecordArray, 4096, 4), kOk);
  ASSERT_EQ(store.Store(kRecordArray, 1, "2   12    \xB3" "abc     "), kOk);
  StoreListingSource source(store);
  std::string text;
  ASSERT_EQ(source.ListingText(1, text), kOk);
  EXPECT_EQ(text, "   12    \xB3" "abc     ");
  // Just element 1 was stored, and the store's own status for a number beyond that comes through
  // unchanged.
  EXPECT_EQ(source.ListingText(5, text), kStoreBeyondCount);
}

}  // namespace
}  // namespace parvex
