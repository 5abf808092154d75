// Tests of SaveOptions: the records written back in place, and a profile that cannot be
// written giving the user's own copy, which the next start reads.
#include "shell/profile_save.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/options.h"
#include "shell/profile_fetch.h"
#include "shell/profile_for_test.h"
#include "shell/ui_fixture_for_test.h"

namespace parvex {
namespace {

namespace layout = profile_layout;

// Takes the power to write any file from the effective capabilities for its lifetime, so that
// the file modes hold for root as well.
class WithoutWriteOverride {
 public:
  // Only the effective set is reduced. The permitted set keeps the capability, which is what
  // allows the destructor to raise it again.
  WithoutWriteOverride() {
    // dropped_ stays false on this path, so the destructor leaves the capabilities alone.
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    // The change is made on a copy, because saved_ must keep the state to go back to.
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutWriteOverride() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  // A copied object would put the capabilities back when the first of the two is destroyed, while
  // the other still counts on them being gone.
  WithoutWriteOverride(const WithoutWriteOverride&) = delete;
  WithoutWriteOverride& operator=(const WithoutWriteOverride&) = delete;

 private:
  // Process id 0 means the calling thread.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 holds 64 capability bits in two structs of 32, so the kernel fills two elements;
  // CAP_DAC_OVERRIDE lies in the first.
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// Asks the kernel by opening the file, so mode bits and capabilities both count. Without O_CREAT
// or O_TRUNC the file is neither made nor emptied.
bool Writable(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

class SaveOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only bin is made here. The folder of the user's copy is left out, so a save into it has to
    // create that folder.
    std::filesystem::create_directories(dir.path() / "bin");
    places = ProfilePlacesFor(dir.File("cfg").c_str(), "/nonexistent",
                              dir.File("bin/parvex"));
    original = BuiltProfileBytes();
    dir.Write("bin/Parvex.prf", original);
  }
  // A start: the profile fetched and applied.
  OptionSettings Start(Profile& profile) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(FetchOptions(f.ui, places, profile), FetchOutcome::kLoaded);
    return ApplyOptions(profile, f.ui.screen.display.can_switch_lines);
  }

  ScratchDirectory dir;
  UiFixture f;
  ProfilePlaces places;
  // The bytes as first written, kept for comparing the files after a save.
  std::string original;
};

TEST_F(SaveOptionsTest, WritesTheRecordsBackAndNothingElse) {
  Profile profile;
  Start(profile);
  profile.Toggle(layout::kBlankLinesRecord);
  profile.Toggle(layout::kSplitOptionRecord);
  profile.SetTabStop(3);
  // Checks that the changes count as something to save, as the program does before it calls
  // SaveOptions.
  ASSERT_TRUE(OptionsToSave(profile, ApplyOptions(profile, true)));
  EXPECT_EQ(SaveOptions(f.ui, profile, places), SaveOutcome::kWritten);
  EXPECT_TRUE(f.host.fatals.empty());

  const std::string saved = ScratchDirectory::ReadFile(places.beside_program);
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(saved.substr(0, 20), original.substr(0, 20));
  // The help base from the header marks where the help text starts; from there to the end the file
  // must be unchanged.
  const std::size_t base = static_cast<std::size_t>(WordAt(original, 2));
  EXPECT_EQ(saved.substr(base), original.substr(base));

  // A second Profile is fetched from disk, so the values below come from the saved file and not
  // from memory.
  Profile again;
  OptionSettings settings = Start(again);
  EXPECT_TRUE(settings.blank_lines_significant);
  EXPECT_TRUE(settings.split_option_ii);
  EXPECT_EQ(settings.tab_length, 3);
  EXPECT_EQ(again.OtherValue(layout::kBlankLinesRecord), "Off");
  EXPECT_FALSE(again.options_changed);
  EXPECT_EQ(f.terminal.sights.size(), 0u);  // no message box
}

// Nothing is toggled here. The file says "On ", the display cannot switch lines, and applying the
// options at the start is what makes a difference to save.
TEST_F(SaveOptionsTest, ALargeScreenTheDisplayCannotShowIsWrittenBackOff) {
  std::string bytes = original;
  PutValues(bytes, layout::kLargeScreenRecord, "On ", "Off");
  dir.Write("bin/Parvex.prf", bytes);
  // Must be set before Start, which hands it to ApplyOptions.
  f.ui.screen.display.can_switch_lines = false;
  Profile profile;
  ASSERT_TRUE(OptionsToSave(profile, Start(profile)));
  ASSERT_EQ(SaveOptions(f.ui, profile, places), SaveOutcome::kWritten);
  const std::string saved = ScratchDirectory::ReadFile(places.beside_program);
  // The value stands twice in a record, within its line and in a field of its own, and both have
  // to change together.
  EXPECT_EQ(saved.substr(RecordOffset(12, layout::kLineValueOffset), 3), "Off");
  EXPECT_EQ(saved.substr(RecordOffset(12, layout::kCurrentValueOffset), 3), "Off");
}

TEST_F(SaveOptionsTest, AReadOnlyProfileGoesToTheUsersCopyAndComesBackAtTheNextStart) {
  ::chmod(places.beside_program.c_str(), 0444);
  WithoutWriteOverride no_override;
  // Modes may still not hold, for instance when the capability could not be dropped, and the save
  // would then go in place.
  if (Writable(places.beside_program)) GTEST_SKIP() << "the read-only profile stays writable";

  Profile profile;
  Start(profile);
  profile.Toggle(layout::kIgnoreLineNumbersRecord);
  profile.Toggle(layout::kMessageBeepRecord);
  ApplyOptions(profile, false);
  // The message box waits for a key, so one is queued before the save.
  f.terminal.QueueLateKeys({"x"});
  EXPECT_EQ(SaveOptions(f.ui, profile, places), SaveOutcome::kWrittenToUserCopy);
  EXPECT_TRUE(f.host.fatals.empty());
  EXPECT_FALSE(f.host.aborted());

  // One message box names both files.
  ASSERT_EQ(f.terminal.sights.size(), 1u);
  const std::string screen = f.terminal.sights[0].Screen();
  EXPECT_NE(screen.find("The profile " + places.beside_program), std::string::npos);
  // The comma belongs to the sentence, so the path is matched up to its end.
  EXPECT_NE(screen.find(places.per_user + ","), std::string::npos);
  EXPECT_EQ(UserCopyText("/a/Parvex.prf", "/h/parvex/Parvex.prf"),
            "The profile /a/Parvex.prf cannot be written, so the options are saved in "
            "/h/parvex/Parvex.prf, which is read at the next start.  Any key to continue.");

  // The installed profile is as it was; the copy is the whole profile with the new records.
  EXPECT_EQ(ScratchDirectory::ReadFile(places.beside_program), original);
  const std::string copy = ScratchDirectory::ReadFile(places.per_user);
  ASSERT_EQ(copy.size(), original.size());
  const std::size_t base = static_cast<std::size_t>(WordAt(original, 2));
  EXPECT_EQ(copy.substr(base), original.substr(base));
  EXPECT_EQ(copy.substr(0, 20), original.substr(0, 20));
  // The temporary file was renamed over the copy, so nothing is left under its name.
  EXPECT_FALSE(std::filesystem::exists(places.per_user + ".new"));

  Profile next;
  OptionSettings settings = Start(next);
  // The installed profile is still there, so this also shows that the user's copy is preferred.
  EXPECT_EQ(next.path, places.per_user);
  EXPECT_TRUE(settings.ignore_line_numbers);
  EXPECT_FALSE(settings.message_beep);
}

// Both files exist and the start reads the user's copy. The profile's path then equals the
// per-user place, so SaveOptions has nowhere else to write and reports the error of the open
// itself.
TEST_F(SaveOptionsTest, AUsersCopyThatCannotBeWrittenIsAFatalError) {
  std::filesystem::create_directories(dir.path() / "cfg" / "parvex");
  dir.Write("cfg/parvex/Parvex.prf", original);
  ::chmod(places.per_user.c_str(), 0444);
  WithoutWriteOverride no_override;
  if (Writable(places.per_user)) GTEST_SKIP() << "the read-only profile stays writable";
  Profile profile;
  Start(profile);
  profile.Toggle(layout::kIgnoreLineNumbersRecord);
  EXPECT_EQ(SaveOptions(f.ui, profile, places), SaveOutcome::kFailed);
  ASSERT_EQ(f.host.fatals.size(), 1u);
  EXPECT_EQ(f.host.fatals[0], (RecordingHost::Fatal{SystemError(EACCES), "SaveOptions"}));  // access denied
}

TEST_F(SaveOptionsTest, AProfileGoneAtTheEndIsReportedAndNothingIsWritten) {
  Profile profile;
  Start(profile);
  profile.Toggle(layout::kIgnoreLineNumbersRecord);
  // Removed after the start, so the options are in memory but the file to write them to is gone.
  std::filesystem::remove(places.beside_program);
  f.terminal.QueueLateKeys({"x"});
  EXPECT_EQ(SaveOptions(f.ui, profile, places), SaveOutcome::kMissing);
  EXPECT_TRUE(f.host.aborted());
  ASSERT_EQ(f.terminal.sights.size(), 1u);
  EXPECT_NE(f.terminal.sights[0].Text({2, 1, 2, 80}).find("Unable to locate the profile"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(places.beside_program));
  // A vanished profile must not be replaced by a user's copy.
  EXPECT_FALSE(std::filesystem::exists(places.per_user));
}

TEST(ProfilePlacesOfThisRunTest, TheUsersCopyFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // The text is copied, because the setenv below may invalidate the pointer that getenv returned.
  std::string restore = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/parvex-test-config", 1);
  ProfilePlaces places = CurrentProfilePlaces();
  // A variable that was unset has to be unset again; an empty value would not be the same state.
  if (saved) {
    ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(places.per_user, "/tmp/parvex-test-config/parvex/Parvex.prf");
  // The program is this test program: its profile lies beside it.
  EXPECT_NE(places.program_folder, "");
  // The folder ends with its separator, as the name is appended directly.
  EXPECT_EQ(places.beside_program, places.program_folder + "Parvex.prf");
}

}  // namespace
}  // namespace parvex
