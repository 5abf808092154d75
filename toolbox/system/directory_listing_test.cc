// Tests of the directory listing and its 35-byte records.
#include "toolbox/system/directory_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>

#include "toolbox/system/dos_names.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Lists a scratch directory holding three files and a subdirectory, and checks the records, their
// packed bytes, the maximum and the failure status. SetUp fixes the time zone and the time of
// ONE.TXT, so the time and date fields can be compared with constants. The maximum tests reuse the
// same files through a derived fixture that takes parameters.
class DirectoryListingTest : public testing::Test {
 protected:
  // Record times are local, so the zone is set to UTC before any listing; tzset makes the C
  // library take up the new TZ.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    dir.Write("ONE.TXT", "12345");
    dir.Write("three_is_a_long_name.txt", "");
    dir.Write("two.txt", "ab");
    ::mkdir(dir.File("sub").c_str(), 0755);
    // The seconds are odd on purpose: 7 must appear as 06 in the record.
    utimbuf times{1052204887, 1052204887};  // 2003-05-06 07:08:07
    ::utime(dir.File("ONE.TXT").c_str(), &times);
  }
  ScratchDirectory dir;
};

TEST_F(DirectoryListingTest, ListsNormalFilesAsRecordsWithTheirFullNames) {
  DirectoryListing listing = ListDirectory(dir.File("*.*"), kAttrNormal, 200);
  ASSERT_EQ(listing.status, kOk);
  // The subdirectory also matches "*.*" but is left out, because its directory bit was not
  // requested.
  ASSERT_EQ(listing.records.size(), 3u);
  const ListingRecord& one = listing.records[0];
  EXPECT_EQ(one.attributes, kAttrNormal);
  // Seven characters of name, the 0 and five blanks make 13. The explicit length is needed because
  // the literal contains a 0.
  EXPECT_EQ(one.name_field, std::string("ONE.TXT\0     ", 13));
  EXPECT_EQ(one.time, "07:08:06");
  EXPECT_EQ(one.date, "05-06-03");
  EXPECT_EQ(one.size, 5u);
  EXPECT_EQ(listing.records[1].full_name, "three_is_a_long_name.txt");
  // A longer name is cut to 12 characters, leaving the last place for the 0; full_name above still
  // has all of it.
  EXPECT_EQ(listing.records[1].name_field, std::string("three_is_a_l\0", 13));
  EXPECT_EQ(listing.records[2].full_name, "two.txt");
}

TEST_F(DirectoryListingTest, APackedRecordHasTheFixedLayout) {
  DirectoryListing listing = ListDirectory(dir.File("ONE.TXT"), kAttrNormal, 200);
  ASSERT_EQ(listing.records.size(), 1u);
  std::string packed = listing.records[0].Packed();
  ASSERT_EQ(packed.size(), static_cast<std::size_t>(kListingRecordBytes));
  // The first two bytes are the attribute word, 0 for a normal file, and the last four the size 5,
  // lowest byte first.
  EXPECT_EQ(packed, std::string("\0\0ONE.TXT\0     07:08:0605-06-03\x05\0\0\0", 35));
}

TEST_F(DirectoryListingTest, DirectoriesWhenAsked) {
  // Normal files are taken by any request, so the mask "s*" is what keeps them out here.
  DirectoryListing listing = ListDirectory(dir.File("s*"), kAttrDirectory, 200);
  ASSERT_EQ(listing.records.size(), 1u);
  EXPECT_EQ(listing.records[0].attributes, kAttrDirectory);
  EXPECT_EQ(listing.records[0].full_name, "sub");
}

struct MaximumCase {
  int maximum;
  Status status;
  std::size_t count;
};

// Adds parameters through WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class DirectoryListingMaximumTest : public DirectoryListingTest,
                                    public testing::WithParamInterface<MaximumCase> {};

TEST_P(DirectoryListingMaximumTest, StopsAtTheMaximum) {
  DirectoryListing listing = ListDirectory(dir.File("*.*"), kAttrNormal, GetParam().maximum);
  EXPECT_EQ(listing.status, GetParam().status);
  EXPECT_EQ(listing.records.size(), GetParam().count);
}

// With three files present, a maximum of 3 still reports a full listing; only 4 shows that
// everything was listed.
INSTANTIATE_TEST_SUITE_P(Cases, DirectoryListingMaximumTest,
                         testing::Values(MaximumCase{2, kListingFull, 2},
                                         MaximumCase{3, kListingFull, 3},
                                         MaximumCase{4, kOk, 3}));

TEST_F(DirectoryListingTest, NoMatchIsAnEmptyListing) {
  DirectoryListing listing = ListDirectory(dir.File("*.DOC"), kAttrNormal, 200);
  EXPECT_EQ(listing.status, kOk);
  EXPECT_TRUE(listing.records.empty());
}

TEST_F(DirectoryListingTest, AMissingDirectoryIsAFailure) {
  DirectoryListing listing = ListDirectory(dir.File("gone/*.*"), kAttrNormal, 200);
  // A missing directory part is expected as ENOTDIR, not ENOENT.
  EXPECT_EQ(listing.status, SystemError(ENOTDIR));
  EXPECT_TRUE(listing.records.empty());
}

}  // namespace
}  // namespace parvex
