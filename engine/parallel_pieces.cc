// Pieces of an element range on worker threads, joined before the call returns.
#include "engine/parallel_pieces.h"

#include <algorithm>
#include <exception>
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
  // What a piece threw (std::bad_alloc), thrown again here once every piece has ended.
  std::vector<std::exception_ptr> thrown(static_cast<std::size_t>(pieces));
  auto run = [&work, &thrown](std::size_t piece, std::int64_t first, std::int64_t last) {
    try {
      work(first, last);
    } catch (...) {
      thrown[piece] = std::current_exception();
    }
  };
  struct Piece {
    std::size_t number;
    std::int64_t first, last;
  };
  // Room first: nothing may fail for memory while threads run.
  std::vector<std::thread> workers;
  std::vector<Piece> inline_pieces;
  workers.reserve(static_cast<std::size_t>(pieces));
  inline_pieces.reserve(static_cast<std::size_t>(pieces));
  inline_pieces.push_back({0, from, std::min(to, from + size - 1)});
  std::size_t number = 1;
  for (std::int64_t first = from + size; first <= to; first += size, ++number) {
    const std::int64_t last = std::min(to, first + size - 1);
    try {
      workers.emplace_back(run, number, first, last);
    } catch (const std::system_error&) {
      // No thread to be had (an address-space or process limit): done here instead.
      inline_pieces.push_back({number, first, last});
    }
  }
  for (const Piece& p : inline_pieces) run(p.number, p.first, p.last);
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& e : thrown) {
    if (e) std::rethrow_exception(e);
  }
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
