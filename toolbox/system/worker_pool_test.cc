// Tasks handed to the worker pool all run, tasks that wait for tasks of their own end too, the
// workers leave the terminal's signals to other threads, and a fork's child has a pool of its
// own.
#include "toolbox/system/worker_pool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace parvex {
namespace {

// Hands out count tasks that each add one, waits for them and returns the sum.
int RunAndCount(int count) {
  std::atomic<int> sum{0};
  TaskCountdown done(count);
  for (int i = 0; i < count; ++i) {
    if (!RunOnWorker([&sum, &done] {
          sum += 1;
          done.Done();
        })) {
      sum += 1;  // no thread to be had: done here
      done.Done();
    }
  }
  done.Wait();
  return sum.load();
}

TEST(WorkerPoolTest, TasksThatWaitForTasksOfTheirOwnAllEnd) {
  for (int round = 0; round < 3; ++round) {  // the workers of one round serve the next
    std::atomic<int> sum{0};
    TaskCountdown done(6);
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(RunOnWorker([&sum, &done] {
        sum += RunAndCount(5);
        done.Done();
      }));
    }
    done.Wait();
    EXPECT_EQ(sum.load(), 30) << "round " << round;
  }
}

// Tasks handed out in a row to parked workers run side by side: each waits until all have
// started, which none would if a parked worker were left asleep.
TEST(WorkerPoolTest, TasksHandedOutInARowRunSideBySide) {
  constexpr int kTasks = 8;
  ASSERT_EQ(RunAndCount(kTasks), kTasks);  // workers enough, parked again once it returns
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> started{0};
    std::atomic<int> saw_all{0};
    TaskCountdown done(kTasks);
    for (int i = 0; i < kTasks; ++i) {
      ASSERT_TRUE(RunOnWorker([&] {
        started += 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started.load() < kTasks && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::yield();
        }
        if (started.load() == kTasks) saw_all += 1;
        done.Done();
      }));
    }
    done.Wait();
    ASSERT_EQ(saw_all.load(), kTasks) << "round " << round;
  }
}

TEST(WorkerPoolTest, WorkersLeaveTheTerminalsSignalsToOtherThreads) {
  std::atomic<int> blocked{-1};
  TaskCountdown done(1);
  ASSERT_TRUE(RunOnWorker([&] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    blocked = sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGWINCH) == 1 &&
              sigismember(&mask, SIGTSTP) == 1;
    done.Done();
  }));
  done.Wait();
  EXPECT_EQ(blocked.load(), 1);
  sigset_t mine;
  pthread_sigmask(SIG_SETMASK, nullptr, &mine);
  EXPECT_EQ(sigismember(&mine, SIGINT), 0);  // the caller's own mask is as it was
}

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
constexpr bool kThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kThreadSanitizer = false;
#endif

// A fork right after tasks have ended, while their workers free what the tasks held: the
// child still allocates and runs tasks of its own (a fork that copied a worker inside the
// allocator would leave the child's allocator locked).
TEST(WorkerPoolTest, AForksChildRunsTasksOnWorkersOfItsOwn) {
  if (kThreadSanitizer) GTEST_SKIP() << "ThreadSanitizer starts no thread in a forked child";
  ASSERT_EQ(RunAndCount(4), 4);
  TaskCountdown done(4);
  for (int i = 0; i < 4; ++i) {
    auto held = std::make_shared<std::vector<std::string>>(20000, std::string(40, 'x'));
    ASSERT_TRUE(RunOnWorker([held, &done] { done.Done(); }));
  }
  done.Wait();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::string> mine(1000, std::string(40, 'y'));
    ::_exit(RunAndCount(4) == 4 && mine.back()[0] == 'y' ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace parvex
