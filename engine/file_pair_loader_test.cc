// The load of a pair too large for the first guess: both files are scanned (File2's scan made
// ahead on a worker), in order on the status line, and loaded again; a refusal met in File2's
// scan is told as when the scans ran one after the other.
#include "engine/file_pair_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/loader.h"
#include "input/memory_budget.h"
#include "input/prescan.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

constexpr int kLines = 7000;  // more than the first guess's elements

std::string Numbered(int lines, const std::string& stem) {
  std::string text;
  for (int i = 0; i < lines; ++i) text.append(stem).append(std::to_string(i)).append("\r\n");
  return text;
}

// Where each text stands among the statuses shown; -1 when it is not there.
std::ptrdiff_t Place(const std::vector<std::string>& statuses, const std::string& text) {
  auto at = std::find(statuses.begin(), statuses.end(), text);
  return at == statuses.end() ? -1 : at - statuses.begin();
}

class FilePairLoaderTest : public ::testing::TestWithParam<Flavour> {
 protected:
  ScratchDirectory dir_;
  RecordingHost host_;
};

TEST_P(FilePairLoaderTest, PairBeyondTheFirstGuessIsScannedInOrderAndLoaded) {
  const std::string one = dir_.Write("ONE.TXT", Numbered(kLines, "first "));
  const std::string two = dir_.Write("TWO.TXT", Numbered(kLines + 5, "second "));
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  LineStore store(memory);
  LoadedPair loaded;
  ASSERT_TRUE(LoadFilePair({one, two, CompareSettings{}, GetParam()}, store, memory, host_, loaded));
  EXPECT_EQ(loaded.n1, kLines);
  EXPECT_EQ(loaded.n, 2 * kLines + 5);
  EXPECT_TRUE(host_.fatals.empty());
  EXPECT_TRUE(host_.failures.empty());
  const bool command_line = GetParam() == Flavour::kCommandLine;
  const std::string first = command_line ? FirstAttemptFailedText(one) : ScanningText(one);
  const std::string second = command_line ? FirstAttemptFailedText(two) : ScanningText(two);
  ASSERT_GE(Place(host_.statuses, first), 0);
  EXPECT_GT(Place(host_.statuses, second), Place(host_.statuses, first));
  // File2, read on a worker while File1 loaded, is numbered from its own line 1 and stands
  // after File1, its loading told after File1's.
  EXPECT_GT(Place(host_.statuses, LoadingText(two)), Place(host_.statuses, LoadingText(one)));
  const RecordLayout layout = loaded.layout;
  std::string text;
  ASSERT_EQ(store.Fetch(kRecordArray, kLines, text), kOk);
  EXPECT_EQ(text, layout.MakeRecord('1', kLines, "first " + std::to_string(kLines - 1)));
  ASSERT_EQ(store.Fetch(kRecordArray, kLines + 1, text), kOk);
  EXPECT_EQ(text, layout.MakeRecord('2', 1, "second 0"));
  ASSERT_EQ(store.Fetch(kRecordArray, loaded.n, text), kOk);
  EXPECT_EQ(text, layout.MakeRecord('2', kLines + 5, "second " + std::to_string(kLines + 4)));
}

TEST_P(FilePairLoaderTest, LineTooLongInFileTwoIsToldAsBefore) {
  const std::string one = dir_.Write("ONE.TXT", Numbered(kLines, "first "));
  const std::string two = dir_.Write("TWO.TXT", "short\r\n" + std::string(3 << 20, 'x') + "\r\n");
  FixedMemoryProbe memory(std::int64_t{8} << 20);  // lines up to 2 MiB
  LineStore store(memory);
  LoadedPair loaded;
  EXPECT_FALSE(LoadFilePair({one, two, CompareSettings{}, GetParam()}, store, memory, host_, loaded));
  EXPECT_TRUE(host_.aborted());
  if (GetParam() == Flavour::kCommandLine) {
    EXPECT_NE(std::find(host_.lines.begin(), host_.lines.end(), std::string(kNotEnoughMemoryLine)), host_.lines.end());
  } else {
    EXPECT_NE(std::find(host_.failures.begin(), host_.failures.end(), std::string(kScanFailed)), host_.failures.end());
  }
}

// File2 gone by the time it is scanned (the first guess stopped in File1, before opening it):
// its look-up fails on the calling thread's host, as the fatal-error box.
TEST_P(FilePairLoaderTest, FileTwoGoneAtItsScanGivesTheFatalBoxOnce) {
  const std::string one = dir_.Write("ONE.TXT", Numbered(kLines, "first "));
  const std::string two = dir_.File("GONE.TXT");
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  LineStore store(memory);
  LoadedPair loaded;
  EXPECT_FALSE(LoadFilePair({one, two, CompareSettings{}, GetParam()}, store, memory, host_, loaded));
  ASSERT_EQ(host_.fatals.size(), 1u);
  EXPECT_EQ(host_.fatals[0].label, "ScanInput2");
}

// Pairs on either side of the first guess's element count, File1 or File2 the one that takes
// it over: the statuses shown and the records loaded are those of a first guess that loaded
// until the array was full (a File1 known to outgrow it is not loaded in the first guess).
TEST_P(FilePairLoaderTest, StatusesAroundTheFirstGuessAreThoseOfItsLoad) {
  const bool command_line = GetParam() == Flavour::kCommandLine;
  struct Case {
    int lines1, lines2;
    bool first_guess_holds;
  };
  for (const Case& c : {Case{5999, 1, true}, Case{6000, 0, true}, Case{5998, 3, false}, Case{6001, 2, false},
                        Case{10, 6000, false}}) {
    RecordingHost host;
    const std::string one = dir_.Write("ONE.TXT", Numbered(c.lines1, "first "));
    const std::string two = dir_.Write("TWO.TXT", Numbered(c.lines2, "second "));
    FixedMemoryProbe memory(std::int64_t{1} << 30);
    LineStore store(memory);
    LoadedPair loaded;
    const std::string run = std::to_string(c.lines1) + " + " + std::to_string(c.lines2) + " lines";
    ASSERT_TRUE(LoadFilePair({one, two, CompareSettings{}, GetParam()}, store, memory, host, loaded)) << run;
    EXPECT_EQ(loaded.n, c.lines1 + c.lines2) << run;
    std::vector<std::string> expected = {LoadingText(one)};
    if (c.first_guess_holds) {
      expected.push_back(LoadingText(two));
    } else {
      // The first guess stops in the file that outgrows it; then both are scanned and loaded.
      if (c.lines1 <= 6000) expected.push_back(LoadingText(two));
      expected.push_back(command_line ? FirstAttemptFailedText(one) : ScanningText(one));
      expected.push_back(command_line ? FirstAttemptFailedText(two) : ScanningText(two));
      expected.push_back(LoadingText(one));
      expected.push_back(LoadingText(two));
    }
    std::vector<std::string> shown;
    for (const std::string& status : host.statuses) {
      if (status.find("<<") != std::string::npos) shown.push_back(status);
    }
    EXPECT_EQ(shown, expected) << run;
    std::string text;
    ASSERT_EQ(store.Fetch(kRecordArray, loaded.n, text), kOk) << run;
    EXPECT_EQ(text, c.lines2 > 0 ? loaded.layout.MakeRecord('2', c.lines2, "second " + std::to_string(c.lines2 - 1))
                                 : loaded.layout.MakeRecord('1', c.lines1, "first " + std::to_string(c.lines1 - 1)))
        << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Flavours, FilePairLoaderTest,
                         ::testing::Values(Flavour::kCommandLine, Flavour::kFullScreen),
                         [](const ::testing::TestParamInfo<Flavour>& param_info) {
                           return std::string(param_info.param == Flavour::kCommandLine ? "CommandLine" : "FullScreen");
                         });

}  // namespace
}  // namespace parvex
