// Listings handed to the plain console a piece at a time (no keyboard: nothing can stop them
// between lines) come out byte for byte as the lines printed one by one do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_host.h"
#include "cli/compare_command.h"
#include "cli/listing_destination.h"
#include "cli/plain_console.h"
#include "cli/scripted_keys.h"
#include "listing/generated_pairs_for_test.h"
#include "toolbox/screen/tty_key_input.h"
#include "toolbox/screen/tty_output.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::Mutate;
using testing_util::RandomLine;
using testing_util::Rng;

struct BlockCase {
  const char* name;
  int lines;
  bool utf8;
  bool extended_ascii;
  bool delta;
  bool composite;
};

class ListingBlocksTest : public ::testing::TestWithParam<BlockCase> {
 protected:
  // Standard output and standard error of one command on the plain console.
  struct Output {
    std::string out, err;
  };

  Output Run(KeyInput& keys) {
    const BlockCase& c = GetParam();
    StringSink out, err;
    {
      PlainConsole console(out, err, c.utf8);
      CliHost host(console, keys);
      FixedMemoryProbe memory(std::int64_t{1} << 32);
      LineStore store(memory);
      host.AttachStore(&store);
      CommandRequest request;
      request.file1 = file1_;
      request.file2 = file2_;
      request.compare.extended_ascii = c.extended_ascii;
      request.delta_wanted = c.delta;
      request.composite_wanted = c.composite;
      CliConsoleDestination destination(host);
      EXPECT_TRUE(CompareCommand(request, store, memory, host, destination).compared);
    }
    return {out.text, err.text};
  }

  void SetUp() override {
    Rng rng(static_cast<std::uint64_t>(GetParam().lines));
    std::vector<std::string> f1;
    for (int i = 0; i < GetParam().lines; ++i) f1.push_back(RandomLine(rng, 500));
    std::vector<std::string> f2 = f1;
    for (int round = 0; round < 40; ++round) f2 = Mutate(f2, rng, 500);
    file1_ = dir_.Write("ONE.TXT", Joined(f1));
    file2_ = dir_.Write("TWO.TXT", Joined(f2));
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
  }

  ScratchDirectory dir_;
  std::string file1_, file2_;
};

TEST_P(ListingBlocksTest, BlocksWriteTheBytesOfLinesOneByOne) {
  NoKeyInput no_keyboard;  // the listings go out a piece at a time
  ScriptedKeys keyboard;   // a keyboard that could type: line by line, Esc looked for after each
  Output blocks = Run(no_keyboard);
  Output lines = Run(keyboard);
  EXPECT_GT(keyboard.polls, GetParam().lines / 2);
  EXPECT_EQ(blocks.err, lines.err);
  ASSERT_EQ(blocks.out.size(), lines.out.size());
  EXPECT_TRUE(blocks.out == lines.out);
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedPairs, ListingBlocksTest,
    ::testing::Values(BlockCase{"Utf8Both", 20000, true, true, true, true},
                      BlockCase{"CodePageBoth", 20000, false, true, true, true},
                      BlockCase{"PlainMarksComposite", 9000, true, false, false, true},
                      BlockCase{"Utf8DeltaOnly", 20000, true, true, true, false},
                      BlockCase{"Small", 40, true, true, true, true}),
    [](const ::testing::TestParamInfo<BlockCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
