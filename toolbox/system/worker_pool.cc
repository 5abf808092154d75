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

namespace parvex {
namespace {

constexpr int kMostParked = 8;                    // more idle workers than this end
constexpr std::size_t kStackBytes = 4u << 20;     // the pieces of work need little stack

// The pool of one process. It is never destroyed: its workers stay parked until the process
// ends, and a fork's child, which has none of them, makes a pool of its own.
class WorkerPool {
 public:
  explicit WorkerPool(pid_t owner) : owner_(owner) {}
  pid_t owner() const { return owner_; }

  bool Run(std::function<void()>& task) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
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
  // A detached worker, started with the signals a terminal or a user sends blocked, so that
  // they reach the threads that wait for them.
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
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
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
      task = nullptr;  // what it holds goes before the worker counts as idle
      lock.lock();
      if (idle_ >= kMostParked) return;
      ++idle_;
    }
  }

  const pid_t owner_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  int idle_ = 0;
};

WorkerPool& PoolOfThisProcess() {
  // Made at the first task (never freed, see above); a new one once the process id changes.
  static std::atomic<WorkerPool*> pool{nullptr};
  const pid_t self = ::getpid();
  WorkerPool* current = pool.load(std::memory_order_acquire);
  if (current != nullptr && current->owner() == self) return *current;
  auto* fresh = new WorkerPool(self);
  if (pool.compare_exchange_strong(current, fresh, std::memory_order_acq_rel)) return *fresh;
  delete fresh;  // another thread of this process made it first
  return *current;
}

}  // namespace

bool RunOnWorker(std::function<void()> task) { return PoolOfThisProcess().Run(task); }

}  // namespace parvex
