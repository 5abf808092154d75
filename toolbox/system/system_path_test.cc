// A name that holds a NUL byte names no file, also when the text before the NUL is the name
// of one: looking it up finds nothing and opening it, even to create it, touches nothing.
#include "toolbox/system/system_path.h"

#include <gtest/gtest.h>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/file_tests.h"
#include "toolbox/system/path_info.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using namespace std::string_literals;

class NulInNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.Write("a.txt", "line\r\n");
    // The name a fuzzed command gave: "a.txt", a NUL byte, "x".
    name_ = file_ + "\0x"s;
  }
  ScratchDirectory dir_;
  std::string file_;
  std::string name_;
};

TEST_F(NulInNameTest, IsNoSystemPath) {
  EXPECT_FALSE(SystemPath(name_).has_value());
  EXPECT_EQ(SystemPath(file_), file_);
}

TEST_F(NulInNameTest, LookUpsFindNothing) {
  EXPECT_FALSE(FileExists(name_));
  EXPECT_FALSE(IsOrdinaryFile(name_));
  EXPECT_EQ(OrdinaryFileSize(name_), -1);
  PathInfo info;
  EXPECT_EQ(LookUpPath(name_, info), kOk);
  EXPECT_EQ(info.kind, PathKind::kMissing);
}

TEST_F(NulInNameTest, OpeningLeavesTheShorterNameAlone) {
  FileHandle file;
  EXPECT_NE(file.Open(name_, OpenMode::kRead), kOk);
  EXPECT_NE(file.Open(name_, OpenMode::kCreate), kOk);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(ScratchDirectory::ReadFile(file_), "line\r\n");
}

}  // namespace
}  // namespace parvex
