// An output file that refuses a listing's first line ends the command's listings there: no
// line and no piece is handed to it after the refusal, whichever listings were asked for.
#include "cli/results_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_host.h"
#include "cli/compare_command.h"
#include "cli/listing_destination.h"
#include "cli/plain_console.h"
#include "toolbox/screen/tty_key_input.h"
#include "toolbox/screen/tty_output.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// A file whose every write fails; it counts what it was handed.
class RefusingFile : public ListingDestination {
 public:
  explicit RefusingFile(bool blocks) : blocks_(blocks) {}
  Status WriteLine(std::string_view, std::size_t) override {
    ++lines;
    return SystemError(28);  // no space left
  }
  bool IsFile() const override { return true; }
  bool ListingBytesForm(bool& utf8_marks) const override {
    utf8_marks = false;
    return blocks_;
  }
  Status WriteListingBytes(std::string_view) override {
    ++pieces;
    return SystemError(28);
  }
  int lines = 0, pieces = 0;

 private:
  bool blocks_;
};

TEST(ResultsWriterTest, AFileThatRefusesTheFirstLineGetsNoMore) {
  ScratchDirectory dir;
  // Closely related (one line of forty changed): no verdict line goes before the listings.
  std::string text1, text2;
  for (int i = 1; i <= 40; ++i) {
    text1 += "line " + std::to_string(i) + "\r\n";
    text2 += (i == 20 ? std::string("changed") : "line " + std::to_string(i)) + "\r\n";
  }
  const std::string file1 = dir.Write("ONE.TXT", text1);
  const std::string file2 = dir.Write("TWO.TXT", text2);
  struct Case {
    bool delta, composite, blocks;
  } cases[] = {{true, false, false}, {true, false, true},  {false, true, false},
               {false, true, true},  {true, true, false},  {true, true, true}};
  for (const Case& c : cases) {
    StringSink out, err;
    PlainConsole console(out, err, false);
    NoKeyInput keys;
    CliHost host(console, keys);
    FixedMemoryProbe memory(std::int64_t{1} << 30);
    LineStore store(memory);
    host.AttachStore(&store);
    CommandRequest request;
    request.file1 = file1;
    request.file2 = file2;
    request.delta_wanted = c.delta;
    request.composite_wanted = c.composite;
    RefusingFile file(c.blocks);
    EXPECT_FALSE(CompareCommand(request, store, memory, host, file).compared);
    EXPECT_EQ(file.lines, 1) << c.delta << c.composite << c.blocks;
    EXPECT_EQ(file.pieces, 0) << c.delta << c.composite << c.blocks;
  }
}

}  // namespace
}  // namespace parvex
