// For tests: a check run in a forked child whose address space is held to what the process
// holds now plus a little room, too little for a thread's stack, to show that code which
// cannot start a thread does its work without one.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace parvex::testing_util {

// Non-empty when such a check cannot run in this build.
inline const char* AddressLimitSkipReason() {
  constexpr const char* kSanitizer =
      "a sanitizer's own allocator needs more address space than the limit leaves";
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return kSanitizer;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return kSanitizer;
#endif
#endif
  (void)kSanitizer;
  return "";
}

// How the child ended: its exit code (0: the check held, 1: it did not, 3: no limit could be
// set), or the signal that ended it.
struct ChildEnd {
  bool exited = false;
  int code = -1;
  int signal = 0;
};

// Runs check in a child held to its present size plus room_bytes, for 60 s at most (a child
// that cannot go on ends instead of holding the test up).
inline ChildEnd RunUnderAddressLimit(std::size_t room_bytes, const std::function<bool()>& check) {
  pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::alarm(60);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    rlim_t bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    struct rlimit limit{bytes + room_bytes, bytes + room_bytes};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return {};
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace parvex::testing_util
