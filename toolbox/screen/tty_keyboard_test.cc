// Tests of the terminal keyboard on a pseudo-terminal: what is typed on the master side is
// read as keys on the slave side.
#include "toolbox/screen/tty_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

namespace parvex {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }
  void Type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  tcflag_t LocalFlags() const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return mode.c_lflag;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(TtyKeyboardTest, NotATerminalGivesNoKeyboard) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  EXPECT_EQ(TtyKeyboard::Open(fds[0]), nullptr);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TtyKeyboardTest, ModeIsRawWhileOpenAndRestoredAfter) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  tcflag_t before = pty.LocalFlags();
  ASSERT_NE(before & ICANON, 0u);
  {
    auto keyboard = TtyKeyboard::Open(pty.slave());
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(pty.LocalFlags() & (ICANON | ECHO), 0u);
    EXPECT_NE(pty.LocalFlags() & ISIG, 0u);  // Ctrl+C still interrupts
  }
  EXPECT_EQ(pty.LocalFlags(), before);
}

// A keyboard open on a fresh pseudo-terminal.
class OpenKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    keyboard = TtyKeyboard::Open(pty.slave());
    ASSERT_NE(keyboard, nullptr);
  }
  PseudoTerminal pty;
  std::unique_ptr<TtyKeyboard> keyboard;
};

TEST_F(OpenKeyboardTest, PollReturnsAtOnceWhenNothingWasTyped) {
  EXPECT_EQ(keyboard->Poll(), kNoKey);
}

TEST_F(OpenKeyboardTest, KeysAreReadOneByOne) {
  pty.Type("yN");
  EXPECT_EQ(keyboard->Wait(), 'y');
  EXPECT_EQ(keyboard->Poll(), 'N');
  EXPECT_EQ(keyboard->Poll(), kNoKey);
}

// Polls in quick succession spare the terminal after one that found nothing, but a key typed
// meanwhile is found a moment later, and Wait finds it at once.
TEST_F(OpenKeyboardTest, AKeyTypedAfterAnEmptyPollIsFoundSoon) {
  EXPECT_EQ(keyboard->Poll(), kNoKey);
  pty.Type("q");
  int key = kNoKey;
  for (int i = 0; i < 1000 && key == kNoKey; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    key = keyboard->Poll();
  }
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(keyboard->Poll(), kNoKey);
  pty.Type("w");
  EXPECT_EQ(keyboard->Wait(), 'w');
  pty.Type("e");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the byte reaches the terminal
  EXPECT_EQ(keyboard->Poll(), 'e');  // after a wait the terminal is asked at the first poll
}

TEST_F(OpenKeyboardTest, LoneEscIsEscAndASequenceIsAnotherKey) {
  pty.Type("\x1b");
  EXPECT_EQ(keyboard->Wait(), kEscKey);
  pty.Type("\x1b[A");  // cursor up, sent in one piece
  EXPECT_EQ(keyboard->Wait(), kOtherKey);
  EXPECT_EQ(keyboard->Poll(), kNoKey);  // the rest of the sequence went with it
}

TEST_F(OpenKeyboardTest, DiscardDropsTypeAhead) {
  pty.Type("abc");
  EXPECT_EQ(keyboard->Wait(), 'a');
  keyboard->Discard();
  EXPECT_EQ(keyboard->Poll(), kNoKey);
}

}  // namespace
}  // namespace parvex
