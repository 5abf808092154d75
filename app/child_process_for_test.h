// For tests: runs a program as a child process with a time limit and captures what it
// writes. Standard input is /dev/null or a file; the address space may be limited (as
// ulimit -v does); standard output goes into a pipe, or is closed, or is
// a full device; standard error goes into a pipe. The child may be made to run as another
// user (the caller must be root); such a child may not reach the program where it was built
// (a checkout inside a private folder), so it is given a copy in a place it can reach
// (ReachableProgram). A child still running at the limit is killed with its whole process
// group and reported as timed out.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parvex::testing_util {

enum class ChildOutput {
  kPipe,        // captured
  kClosed,      // the child starts without a standard output
  kFullDevice,  // /dev/full: every write fails
};

struct ChildUser {
  uid_t uid;
  gid_t gid;
};

struct ChildRequest {
  std::string program;
  std::vector<std::string> args;  // after the program name
  std::string directory;          // working directory of the child
  std::vector<std::string> environment;
  ChildOutput output = ChildOutput::kPipe;
  std::optional<ChildUser> user;
  std::chrono::milliseconds limit{60000};
  std::string input_path;          // standard input; empty for /dev/null
  std::size_t address_space_kb = 0;  // RLIMIT_AS in KiB; 0 for none
};

struct ChildResult {
  bool started = false;
  bool timed_out = false;
  bool exited = false;  // ended by exit(); else by a signal
  int exit_status = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

namespace child_detail {

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] inline void BecomeProgram(const ChildRequest& request, char* const* argv,
                                       char* const* envp, int out_write, int err_write) {
  ::setpgid(0, 0);
  int input = ::open(request.input_path.empty() ? "/dev/null" : request.input_path.c_str(), O_RDONLY);
  if (input < 0 || ::dup2(input, 0) < 0) ::_exit(126);
  if (request.output == ChildOutput::kPipe) {
    if (::dup2(out_write, 1) < 0) ::_exit(126);
  } else if (request.output == ChildOutput::kFullDevice) {
    int full = ::open("/dev/full", O_WRONLY);
    if (full < 0 || ::dup2(full, 1) < 0) ::_exit(126);
  } else {
    ::close(1);
  }
  if (::dup2(err_write, 2) < 0) ::_exit(126);
  if (::chdir(request.directory.c_str()) != 0) ::_exit(126);
  if (request.user) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(request.user->gid) != 0 ||
        ::setuid(request.user->uid) != 0) {
      ::_exit(126);
    }
  }
  if (request.address_space_kb != 0) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(request.address_space_kb) * 1024;
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
  }
  ::execve(request.program.c_str(), argv, envp);
  ::_exit(127);
}

// Reads both pipes until they end or the limit passes; false when it passed.
inline bool Drain(int out_read, int err_read, std::chrono::steady_clock::time_point deadline,
                  ChildResult& result) {
  pollfd fds[2] = {{out_read, POLLIN, 0}, {err_read, POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open = (out_read >= 0) + 1;
  if (out_read < 0) fds[0].fd = -1;
  char block[65536];
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t got = ::read(fds[i].fd, block, sizeof block);
      if (got > 0) {
        into[i]->append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Waits until the child has ended (leaving it to be reaped) or the limit passes.
inline bool AwaitExit(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  constexpr auto kPause = std::chrono::milliseconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
      return true;
    }
    ::usleep(static_cast<useconds_t>(std::chrono::microseconds(kPause).count()));
  }
  return false;
}

inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace child_detail

inline ChildResult RunChild(const ChildRequest& request) {
  ChildResult result;
  std::vector<std::string> argv_texts = {request.program};
  argv_texts.insert(argv_texts.end(), request.args.begin(), request.args.end());
  std::vector<std::string> env_texts = request.environment;
  std::vector<char*> argv = child_detail::Pointers(argv_texts);
  std::vector<char*> envp = child_detail::Pointers(env_texts);
  int out_pipe[2] = {-1, -1};
  int err_pipe[2] = {-1, -1};
  if (request.output == ChildOutput::kPipe && ::pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) return result;
  auto deadline = std::chrono::steady_clock::now() + request.limit;
  pid_t pid = ::fork();
  if (pid == 0) child_detail::BecomeProgram(request, argv.data(), envp.data(), out_pipe[1], err_pipe[1]);
  if (out_pipe[1] >= 0) ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (pid > 0) {
    result.started = true;
    ::setpgid(pid, pid);
    result.timed_out = !child_detail::Drain(out_pipe[0], err_pipe[0], deadline, result) ||
                       !child_detail::AwaitExit(pid, deadline);
    if (result.timed_out) ::kill(-pid, SIGKILL);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(raw);
    if (result.exited) result.exit_status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  }
  if (out_pipe[0] >= 0) ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  return result;
}

// True when user may run the program at path: tried in a child that takes the user's ids.
inline bool UserCanRun(const ChildUser& user, const std::string& path) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
      ::_exit(2);
    }
    ::_exit(::access(path.c_str(), X_OK) == 0 ? 0 : 1);
  }
  if (pid < 0) return false;
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

// A copy of a program, and of the files it needs beside it (its companions, by their paths),
// in a new folder under the temporary directory that every user may enter and read, the
// program runnable by all; removed with the object. When the copy cannot be made or user
// still cannot run it, ok() is false and why() says so.
class ReachableProgram {
 public:
  ReachableProgram(const std::string& program, const ChildUser& user,
                   const std::vector<std::string>& companions = {}) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "parvex-program-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      why_ = "no folder can be made under " + fs::temp_directory_path().string();
      return;
    }
    folder_ = pattern;
    std::error_code error;
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec,
                    error);
    path_ = folder_ + "/" + fs::path(program).filename().string();
    if (!error) fs::copy_file(program, path_, error);
    if (!error) fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec, error);
    for (const std::string& companion : companions) {
      if (error) break;
      std::string copy = folder_ + "/" + fs::path(companion).filename().string();
      fs::copy_file(companion, copy, error);
      if (!error) fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read, error);
    }
    if (error) {
      why_ = "the program cannot be copied to " + folder_ + ": " + error.message();
    } else if (!UserCanRun(user, path_)) {
      why_ = "the user " + std::to_string(user.uid) + " cannot run the copy " + path_ +
             " (is " + fs::temp_directory_path().string() + " closed to it?)";
    }
  }
  ~ReachableProgram() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ReachableProgram(const ReachableProgram&) = delete;
  ReachableProgram& operator=(const ReachableProgram&) = delete;

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
  std::string why_;
};

}  // namespace parvex::testing_util
