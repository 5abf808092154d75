// The system's figure of obtainable memory: MemAvailable, or free pages when that is missing.
#include "toolbox/system/memory_probe.h"

#include <unistd.h>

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

}  // namespace

void SystemMemoryProbe::Refresh() { bytes_ = ReadObtainable(); }

}  // namespace parvex
