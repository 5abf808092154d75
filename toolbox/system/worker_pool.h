// Worker threads kept for the life of the process and parked between tasks: starting a thread
// costs more than many of the pieces of work handed to one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <utility>

namespace parvex {

// Runs task on a parked worker, or on a new one when none is parked, so that a task never
// waits for another to end (tasks may hand out tasks of their own). task must not throw; the
// caller learns of its end by what the task itself signals. False, and task not run, when no
// thread is to be had (an address-space or process limit) or no memory for the task. The
// workers take none of the signals a terminal or a user sends (they stay with the threads that
// handle them). A fork waits until every worker is parked or in a task, and in the child the
// pool starts afresh. What a task holds is freed under the pool's lock: its destructors must
// not hand out tasks.
bool RunTaskOnWorker(std::function<void()>& task) noexcept;
template <typename Task>
bool RunOnWorker(Task&& task) noexcept {
  try {
    std::function<void()> held(std::forward<Task>(task));
    return RunTaskOnWorker(held);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Counts tasks down to their end: each calls Done once, as its last step; Wait returns once
// all have. Done signals under the lock, so the count may go as soon as Wait returns.
class TaskCountdown {
 public:
  explicit TaskCountdown(int tasks) : left_(tasks) {}
  void Done() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--left_ == 0) ended_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return left_ <= 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  int left_;
};

}  // namespace parvex
