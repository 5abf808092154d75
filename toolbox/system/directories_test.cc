// Tests of the directory test, file deletion and the directory operations.
#include "toolbox/system/directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "toolbox/system/file_tests.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Checks the directory functions against a real file system, using a fresh scratch directory for
// each test that touches files. The root forms run as a table of path and expected answer, while
// the DirectoryOp tests share a fixture, since they change the process's current directory.
// Several names carry a trailing 0 to show that text from there on is ignored.
struct ExistsCase {
  const char* path;
  bool expected;
};

class RootFormTest : public testing::TestWithParam<ExistsCase> {};

TEST_P(RootFormTest, RootFormsAlwaysExist) {
  EXPECT_EQ(DirectoryExists(GetParam().path), GetParam().expected) << GetParam().path;
}

// "c:\" passes because the drive letter is compared in upper case. "D:\" has the wrong letter and
// "C:" is one character short of the root form, so both are looked up as ordinary names.
INSTANTIATE_TEST_SUITE_P(Cases, RootFormTest,
                         testing::Values(ExistsCase{"\\", true}, ExistsCase{"/", true},
                                         ExistsCase{"C:\\", true}, ExistsCase{"c:\\", true},
                                         ExistsCase{"C:/", true}, ExistsCase{"D:\\", false},
                                         ExistsCase{"C:", false}, ExistsCase{"", false}));

TEST(DirectoryExistsTest, TellsDirectoriesFromFiles) {
  ScratchDirectory dir;
  std::string file = dir.Write("f.txt", "x");
  EXPECT_TRUE(DirectoryExists(dir.path().string()));
  EXPECT_TRUE(DirectoryExists(dir.path().string() + std::string(1, '\0')));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists(dir.File("missing")));
  // The length 2 keeps the 0 in the string; without it the constructor would stop after the
  // backslash.
  EXPECT_TRUE(DirectoryExists(std::string("\\\0", 2)));
}

TEST(DeleteFileTest, DeletesAndReportsAMissingFile) {
  ScratchDirectory dir;
  std::string file = dir.Write("f.txt", "x");
  EXPECT_EQ(DeleteFile(file + std::string(1, '\0')), kOk);
  EXPECT_FALSE(FileExists(file));
  // The file is already gone, so the second unlink fails and its errno comes back as the status.
  EXPECT_EQ(DeleteFile(file), SystemError(ENOENT));
}

class DirectoryOpTest : public testing::Test {
 protected:
  // Declared before dir, so it is built first and destroyed last, after the scratch directory
  // object.
  WorkingDirectoryGuard guard;
  ScratchDirectory dir;
};

TEST_F(DirectoryOpTest, ChangesAndReadsTheCurrentDirectory) {
  int drive = kCurrentDrive;
  std::string target = dir.path();
  ASSERT_EQ(DirectoryOp(kChangeDirectory, drive, target), kOk);
  EXPECT_EQ(drive, kPosixDrive);
  // The blanks give ample room and reveal which characters the call left alone.
  std::string path(200, ' ');
  ASSERT_EQ(DirectoryOp(kGetDirectory, drive, path), kOk);
  // getcwd reports a path without symbolic links, so the scratch path must be resolved before
  // comparing; substr(1) drops the leading "/".
  std::string expected = std::filesystem::canonical(dir.path()).string().substr(1);
  // Two characters past the text are compared: the 0 that ends it and the first blank after that,
  // which must be untouched.
  EXPECT_EQ(path.substr(0, expected.size() + 2), expected + std::string("\0 ", 2));
  EXPECT_EQ(path.size(), 200u);
}

TEST_F(DirectoryOpTest, TheRootIsAnEmptyPath) {
  int drive = kPosixDrive;
  std::string root = "/";
  ASSERT_EQ(DirectoryOp(kChangeDirectory, drive, root), kOk);
  std::string path(64, ' ');
  ASSERT_EQ(DirectoryOp(kGetDirectory, drive, path), kOk);
  // "/" without its leading slash is empty, so only position 0 changes, to the ending 0.
  EXPECT_EQ(path, std::string(1, '\0') + std::string(63, ' '));
}

TEST_F(DirectoryOpTest, APathTooShortOrEmpty) {
  int drive = kCurrentDrive;
  std::string target = dir.path();
  ASSERT_EQ(DirectoryOp(kChangeDirectory, drive, target), kOk);
  // Three characters cannot hold the scratch directory's path. The size test comes before the
  // copy, so the blanks must survive.
  std::string tiny(3, ' ');
  EXPECT_GT(DirectoryOp(kGetDirectory, drive, tiny).number(), 0);
  EXPECT_EQ(tiny, "   ");
  std::string empty;
  EXPECT_EQ(DirectoryOp(kGetDirectory, drive, empty), kOk);
}

TEST_F(DirectoryOpTest, MakesAndRemovesDirectories) {
  int drive = kCurrentDrive;
  std::string sub = dir.File("sub") + std::string(1, '\0');
  ASSERT_EQ(DirectoryOp(kMakeDirectory, drive, sub), kOk);
  EXPECT_TRUE(IsDirectory(dir.File("sub")));
  // mkdir fails on a name that already exists, so repeating the operation must give a positive
  // status.
  EXPECT_GT((DirectoryOp(kMakeDirectory, drive, sub)).number(), 0);
  ASSERT_EQ(DirectoryOp(kRemoveDirectory, drive, sub), kOk);
  EXPECT_FALSE(FileExists(dir.File("sub")));
  std::string missing = dir.File("missing");
  EXPECT_EQ(DirectoryOp(kChangeDirectory, drive, missing), SystemError(ENOENT));
}

TEST_F(DirectoryOpTest, BadOperationAndUnknownDrive) {
  int drive = kCurrentDrive;
  std::string path(64, ' ');
  EXPECT_EQ(DirectoryOp(5, drive, path), kBadDirectoryOperation);
  // The call above set drive to 3, so the unknown number has to be assigned after it.
  drive = 4;
  EXPECT_EQ(DirectoryOp(kGetDirectory, drive, path), kInvalidDrive);
  EXPECT_EQ(drive, kPosixDrive);
}

}  // namespace
}  // namespace parvex
