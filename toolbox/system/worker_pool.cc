// The process's pool of parked worker threads.
#include "toolbox/system/worker_pool.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace parvex {
namespace {

constexpr int kMostParked = 8;                    // more idle workers than this end
constexpr std::size_t kStackBytes = 4u << 20;     // the pieces of work need little stack

// The pool of one process. It is never destroyed: its workers stay parked until the process
// ends, and a fork's child, which has none of them, makes a pool of its own. Workers beyond
// kMostParked idle ones end.
class WorkerPool {
 public:
  explicit WorkerPool(pid_t owner) : owner_(owner) {}
  pid_t owner() const { return owner_; }

  bool Run(std::function<void()>& task) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    JoinRetired();
    try {
      tasks_.push_back(std::move(task));
    } catch (...) {
      return false;  // no memory for it
    }
    // Workers = tasks waiting or running + idle_: each task has a worker of its own.
    if (idle_ > 0) {
      --idle_;
    } else if (!StartWorker()) {
      tasks_.pop_back();
      return false;
    }
    ready_.notify_one();
    return true;
  }

 private:
  // A worker, started with the signals a terminal or a user sends blocked, so that they reach
  // the threads that wait for them.
  bool StartWorker() {
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH,
                  SIGALRM, SIGCHLD, SIGUSR1, SIGUSR2, SIGPIPE}) {
      sigaddset(&blocked, s);
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, &WorkerPool::Serve, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    pthread_attr_destroy(&attributes);
    return started == 0;
  }

  static void* Serve(void* self) {
    static_cast<WorkerPool*>(self)->ServeTasks();
    return nullptr;
  }

  void ServeTasks() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [this] { return !tasks_.empty(); });
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
      // What the task holds goes before the worker counts as idle, under the lock, so that a
      // fork (which takes the lock first) never copies this worker inside the allocator.
      task = nullptr;
      if (idle_ >= kMostParked && Retire()) return;
      ++idle_;
    }
  }

  // Ends this worker, to be joined under the lock (by the next task or a fork, so that no
  // thread is still ending when the process forks). False when there is no memory to note it.
  bool Retire() {
    try {
      retired_.push_back(::pthread_self());
    } catch (...) {
      return false;
    }
    return true;
  }
  void JoinRetired() {
    for (pthread_t thread : retired_) ::pthread_join(thread, nullptr);
    retired_.clear();
  }

  friend void HoldPoolAcrossFork();
  friend void ReleasePoolAfterFork();

  const pid_t owner_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  std::vector<pthread_t> retired_;  // ended workers not yet joined
  int idle_ = 0;
};

std::atomic<WorkerPool*> g_pool{nullptr};  // made at the first task, never freed (see above)
WorkerPool* g_held_for_fork = nullptr;

// A fork waits until no worker is between tasks or ending: each is then parked or in a task.
void HoldPoolAcrossFork() {
  WorkerPool* pool = g_pool.load(std::memory_order_acquire);
  if (pool == nullptr || pool->owner() != ::getpid()) return;
  pool->mutex_.lock();
  pool->JoinRetired();
  g_held_for_fork = pool;
}
void ReleasePoolAfterFork() {
  if (g_held_for_fork != nullptr) g_held_for_fork->mutex_.unlock();
  g_held_for_fork = nullptr;
}
// The child's copy of the pool has no workers and is never used again.
void ForgetPoolInChild() { g_held_for_fork = nullptr; }

WorkerPool& PoolOfThisProcess() {
  static const bool fork_handlers =
      ::pthread_atfork(&HoldPoolAcrossFork, &ReleasePoolAfterFork, &ForgetPoolInChild) == 0;
  (void)fork_handlers;
  const pid_t self = ::getpid();
  WorkerPool* current = g_pool.load(std::memory_order_acquire);
  if (current != nullptr && current->owner() == self) return *current;
  auto* fresh = new WorkerPool(self);  // a process's first pool, or a fork's child's
  if (g_pool.compare_exchange_strong(current, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;  // another thread of this process made it first
  return *current;
}

}  // namespace

bool RunTaskOnWorker(std::function<void()>& task) noexcept { return PoolOfThisProcess().Run(task); }

}  // namespace parvex
