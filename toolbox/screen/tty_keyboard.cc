// The terminal keyboard through termios, poll(2) and read(2).
#include "toolbox/screen/tty_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "toolbox/screen/tty_restore.h"

namespace parvex {

// Switches a terminal to byte-by-byte input without echo and turns the bytes into keys. Open
// refuses a descriptor it may not change, and registers the modes for the signal handlers before
// it applies them, so a signal at any moment finds the saved mode. Poll and Wait both go through
// ReadKey, which asks ByteWaiting first; an end of input or an error sets closed_, after which no
// key is reported.
std::unique_ptr<TtyKeyboard> TtyKeyboard::Open(int fd) {
  if (::isatty(fd) != 1) return nullptr;
  // A terminal that is not ours to control reports no group (-1) and may be used.
  pid_t foreground = ::tcgetpgrp(fd);
  if (foreground != -1 && foreground != ::getpgrp()) return nullptr;
  auto saved = std::make_unique<termios>();
  if (::tcgetattr(fd, saved.get()) != 0) return nullptr;
  termios raw = *saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  SetInputModeForSignals(fd, *saved, raw);
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
    ClearInputModeForSignals();
    return nullptr;
  }
  return std::unique_ptr<TtyKeyboard>(new TtyKeyboard(fd, std::move(saved)));
}

TtyKeyboard::TtyKeyboard(int fd, std::unique_ptr<termios> saved)
    : fd_(fd), saved_(std::move(saved)) {}

TtyKeyboard::~TtyKeyboard() {
  ::tcsetattr(fd_, TCSANOW, saved_.get());
  // Cleared only after the mode is back, so a signal between the two steps still restores it.
  ClearInputModeForSignals();
}

namespace {

long long CoarseNowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

bool TtyKeyboard::StillQuiet() {
  if (!quiet_) return false;
  // Seven polls in a row answer from the counter alone; the eighth reads the clock.
  if (++quiet_polls_ % kPollsPerClockRead != 0) return true;
  return CoarseNowNs() - quiet_since_ns_ < kQuietNs;
}

int TtyKeyboard::Poll() {
  if (StillQuiet()) return kNoKey;
  const int key = ReadKey(0);
  quiet_ = key == kNoKey;
  if (quiet_) {
    quiet_since_ns_ = CoarseNowNs();
    quiet_polls_ = 0;
  }
  return key;
}

int TtyKeyboard::Wait() {
  // Ends the quiet period, so the first Poll after a wait asks the terminal.
  quiet_ = false;
  while (!closed_) {
    int key = ReadKey(-1);
    // No key here means an interrupted call or a closed terminal; the loop condition tells them
    // apart.
    if (key != kNoKey) return key;
  }
  return kNoKey;
}

void TtyKeyboard::Discard() {
  ::tcflush(fd_, TCIFLUSH);
  DropWaitingBytes();
}

bool TtyKeyboard::ByteWaiting(int timeout_ms) {
  if (closed_) return false;
  pollfd request{fd_, POLLIN, 0};
  int ready = ::poll(&request, 1, timeout_ms);
  // An interruption by a signal counts as no byte for now, not as a closed terminal.
  if (ready < 0 && errno != EINTR) closed_ = true;
  if (ready > 0 && (request.revents & (POLLERR | POLLNVAL)) != 0) closed_ = true;
  return ready > 0 && !closed_;
}

int TtyKeyboard::ReadKey(int timeout_ms) {
  if (!ByteWaiting(timeout_ms)) return kNoKey;
  unsigned char byte = 0;
  ssize_t got = ::read(fd_, &byte, 1);
  if (got != 1) {
    if (got == 0 || errno != EINTR) closed_ = true;
    return kNoKey;
  }
  if (byte != kEscKey) return byte;
  // For ESC [ A, byte 27 is read first, "[A" is found waiting within the gap and dropped, and one
  // kOtherKey comes back.
  if (!ByteWaiting(kSequenceGapMs)) return kEscKey;
  DropWaitingBytes();
  return kOtherKey;
}

void TtyKeyboard::DropWaitingBytes() {
  unsigned char bytes[64];
  while (ByteWaiting(0)) {
    if (::read(fd_, bytes, sizeof bytes) <= 0) break;
  }
}

}  // namespace parvex
