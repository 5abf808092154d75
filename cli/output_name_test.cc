// Tests of output file names and of the guard that keeps them off the run's other files.
#include "cli/output_name.h"

#include <gtest/gtest.h>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

TEST(OutputNameTest, CutAtTheFirstDotOfTheFileNamePart) {
  struct Case {
    const char* file1;
    const char* output;
  };
  const Case cases[] = {
      {"old.txt", "old.AAA"},
      {"OLD.TXT", "OLD.AAA"},
      {"archive.tar.gz", "archive.AAA"},
      {"notes", "notes.AAA"},
      {"./notes", "./notes.AAA"},
      {"../work/old.txt", "../work/old.AAA"},
      {"/home/u/v1.2/list", "/home/u/v1.2/list.AAA"},  // a dot in a directory never cuts
      {"v1.2/list.txt", "v1.2/list.AAA"},
      {"dir/.profile", "dir/.AAA"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputFileName(c.file1, "AAA"), c.output) << c.file1;
}

TEST(OutputNameTest, GuardRefusesTheSameNameAndTheSameExistingFile) {
  ScratchDirectory files;
  files.Enter();
  files.Write("a.AAA");
  files.Write("b.txt");
  files.Write("sub/c.txt");
  const std::vector<std::string_view> guarded = {"./a.AAA", "b.txt", "sub/../missing.AAA"};
  EXPECT_TRUE(WouldOverwrite("a.AAA", guarded));          // same file, written otherwise
  EXPECT_TRUE(WouldOverwrite("b.txt", guarded));          // same text
  EXPECT_TRUE(WouldOverwrite("sub/../missing.AAA", guarded));  // same text, no file yet
  EXPECT_FALSE(WouldOverwrite("missing.AAA", guarded));   // no file to be the same as
  EXPECT_FALSE(WouldOverwrite("sub/c.txt", guarded));
  EXPECT_FALSE(WouldOverwrite("A.AAA", guarded));         // names keep their case
}

}  // namespace
}  // namespace parvex
