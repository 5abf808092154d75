// Pieces of an element range on worker threads, joined before the call returns.
#include "engine/parallel_pieces.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace parvex {
namespace {

constexpr int kMostThreads = 4;

}  // namespace

int DefaultEngineThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

void ForEachPiece(std::int64_t from, std::int64_t to, int threads, std::int64_t min_piece,
                  const std::function<void(std::int64_t, std::int64_t)>& work) {
  if (to < from) return;
  const std::int64_t count = to - from + 1;
  std::int64_t pieces = std::clamp<std::int64_t>(count / std::max<std::int64_t>(min_piece, 1), 1,
                                                 std::max(threads, 1));
  const std::int64_t size = (count + pieces - 1) / pieces;
  std::vector<std::thread> workers;
  std::vector<std::pair<std::int64_t, std::int64_t>> inline_pieces;
  inline_pieces.emplace_back(from, std::min(to, from + size - 1));
  for (std::int64_t first = from + size; first <= to; first += size) {
    const std::int64_t last = std::min(to, first + size - 1);
    try {
      workers.emplace_back([&work, first, last] { work(first, last); });
    } catch (const std::system_error&) {
      // No thread to be had (an address-space or process limit): done here instead.
      inline_pieces.emplace_back(first, last);
    }
  }
  for (const auto& [first, last] : inline_pieces) work(first, last);
  for (std::thread& worker : workers) worker.join();
}

WorkBeside::WorkBeside(int threads, const std::function<void()>& work) {
  if (threads <= 1) {
    work();
    return;
  }
  try {
    thread_ = std::thread([this, work] {
      try {
        work();
      } catch (...) {
        thrown_ = std::current_exception();  // for Join, on the calling thread
      }
    });
  } catch (const std::system_error&) {
    work();  // no thread to be had
  }
}

}  // namespace parvex
