// Tests of statuses: the number the user sees, and the module that tells equal numbers apart.
#include "toolbox/system/status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "toolbox/system/block_io.h"
#include "toolbox/system/directories.h"
#include "toolbox/system/file_search.h"
#include "toolbox/system/record_table.h"

namespace parvex {
namespace {

// Equal numbers of different modules are different statuses, at compile time already.
static_assert(kBadOpenMode.number() == kBadDirectoryOperation.number());
static_assert(kBadOpenMode != kBadDirectoryOperation);
static_assert(kBadOpenMode != kBadFindOperation);
static_assert(kBadDirectoryOperation != kBadFindOperation);
static_assert(kSearchFound == kOk);  // success has no module

TEST(StatusTest, ASystemErrorAndAModulesOwnCodeOfTheSameNumberDiffer) {
  // Block i/o's "bad access code" shows 268, as does the system's "out of memory" (errno 12).
  EXPECT_EQ(kBadAccessCode.number(), SystemError(ENOMEM).number());
  EXPECT_NE(kBadAccessCode, SystemError(ENOMEM));
  EXPECT_EQ(SystemError(ENOMEM), SystemError(ENOMEM));
}

TEST(StatusTest, SystemErrorsKeepTheirShownNumbers) {
  EXPECT_EQ(SystemError(ENOENT).number(), 258);
  EXPECT_EQ(SystemError(ENOTDIR).number(), 259);
  EXPECT_EQ(SystemError(EACCES), SystemError(EISDIR));  // both are "access denied", 261
  EXPECT_EQ(SystemError(EACCES).number(), 261);
  EXPECT_EQ(SystemError(ENOENT).module(), Module::kSystem);
  EXPECT_EQ(SystemError(1 << 20).number(), 32767);  // past the 16 bits: the highest number
}

TEST(StatusTest, CodeZeroIsSuccessWhoeverGivesIt) {
  EXPECT_TRUE(Status(Module::kLineStore, 0).ok());
  EXPECT_EQ(Status(Module::kLineStore, 0), kOk);
  EXPECT_EQ(Status(Module::kLineStore, 0).module(), Module::kNone);
  EXPECT_FALSE(kBadOpenMode.ok());
  EXPECT_FALSE(Status(Module::kDirectoryListing, -2).ok());  // negative codes are failures too
}

TEST(StatusTest, PrintsItsModuleAndNumber) {
  std::ostringstream out;
  out << kBadOpenMode << "; " << SystemError(ENOENT) << "; " << kOk;
  EXPECT_EQ(out.str(), "block i/o 1; system 258; ok");
}

}  // namespace
}  // namespace parvex
