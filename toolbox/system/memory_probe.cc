// The system's figure of obtainable memory: MemAvailable, or free pages when that is missing,
// and no more than the process's address-space limit (ulimit -v) leaves.
#include "toolbox/system/memory_probe.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include <cstdio>
#include <cstring>

namespace parvex {

namespace {

std::int64_t ReadObtainable() {
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
    }
    std::fclose(f);
    if (kb >= 0) return static_cast<std::int64_t>(kb) * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page = sysconf(_SC_PAGESIZE);
  if (pages > 0 && page > 0) return static_cast<std::int64_t>(pages) * page;
  return 0;
}

// What the address-space limit leaves beside the process's present size; unlimited: the
// largest figure.
std::int64_t AddressSpaceLeft() {
  constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  long long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  long page = sysconf(_SC_PAGESIZE);
  std::int64_t used = static_cast<std::int64_t>(pages) * (page > 0 ? page : 4096);
  std::int64_t cap = limit.rlim_cur > static_cast<rlim_t>(kUnlimited)
                         ? kUnlimited
                         : static_cast<std::int64_t>(limit.rlim_cur);
  return std::max<std::int64_t>(0, cap - used);
}

}  // namespace

void SystemMemoryProbe::Refresh() { bytes_ = std::min(ReadObtainable(), AddressSpaceLeft()); }

}  // namespace parvex
