// Tests of the output file as a listing destination.
#include "cli/file_destination.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

TEST(FileDestinationTest, LinesEndWithCrLfAndTheFileWithOneEndOfFileByte) {
  ScratchDirectory dir;
  std::string path = dir.Write("old.AAA", "an old file that is replaced\r\n\x1a");
  FileDestination out(path);
  EXPECT_TRUE(out.IsFile());
  EXPECT_EQ(out.WriteLine(" << Beginning of Composite >>"), kOk);
  // The mark bytes stay the code page 437 bytes they are (tick, bar), never UTF-8.
  EXPECT_EQ(out.WriteLine("    1\xe6Ins\x11new line", 10), kOk);
  EXPECT_EQ(out.WriteLine("    2    \xb3same"), kOk);
  EXPECT_EQ(out.Close(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(path),
            " << Beginning of Composite >>\r\n"
            "    1\xe6Ins\x11new line\r\n"
            "    2    \xb3same\r\n"
            "\x1a");
  EXPECT_FALSE(out.failed());
}

TEST(FileDestinationTest, NothingWrittenMakesNoFile) {
  ScratchDirectory dir;
  FileDestination out(dir.File("old.AAA"));
  EXPECT_EQ(out.Close(), kOk);
  EXPECT_FALSE(std::filesystem::exists(dir.File("old.AAA")));
}

TEST(FileDestinationTest, AFileThatCannotBeMadeFailsItsFirstLine) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.File("old.AAA"));
  FileDestination out(dir.File("old.AAA"));
  EXPECT_EQ(out.WriteLine("text"), SystemError(EISDIR));
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(out.Close(), kOk);  // nothing was opened
  out.Discard();
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("old.AAA")));  // not this one's to remove
}

// A device that is full takes the file's creation and refuses its bytes: the partial file
// goes, and what the name pointed to stays.
TEST(FileDestinationTest, AFileThatFailsAfterItWasMadeIsRemovedByDiscard) {
  ScratchDirectory dir;
  std::filesystem::create_symlink("/dev/full", dir.File("old.AAA"));
  FileDestination out(dir.File("old.AAA"));
  Status s = kOk;
  for (int i = 0; i < 100000 && s == kOk; ++i) s = out.WriteLine("a line of the listing");
  if (s == kOk) s = out.Close();
  EXPECT_NE(s, kOk);
  out.Discard();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("old.AAA"))));
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
}  // namespace parvex
