// gen_pairs: writes one seeded benchmark file pair.
//   gen_pairs --kind KIND --lines N --seed S --out1 FILE1 --out2 FILE2 [--lf]
// KIND is related, unrelated, repeated, swapped or refactored; lines end with CR LF unless --lf is given.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "bench/generator/pair_maker.h"

namespace {

// Turns the command line into a PairRequest, has MakePair build both files in memory, and writes
// them one after the other. All options are read before anything is generated, so a wrong command
// line leaves the disk untouched. The exit code is 0 on success, 1 when an output file can't be
// written and 2 for a usage error.
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: gen_pairs --kind related|unrelated|repeated|swapped|refactored --lines N\n"
    "                 --seed S --out1 FILE1 --out2 FILE2 [--lf]\n";

// An empty out1 or out2 means the option was not given. The seed may be left out and is then 1,
// the default of PairRequest.
struct Options {
  parvex::PairRequest request;
  std::string out1;
  std::string out2;
  parvex::LineEnd end = parvex::LineEnd::kCrLf;
};

template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  // from_chars stops at the first character that doesn't fit, so the end is checked too: "12x"
  // parses as 12 but is rejected. For the unsigned seed a minus sign is an error.
  auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && rest == text.data() + text.size();
}

// Reads the options; false (after a message) when they are incomplete or wrong.
bool ParseOptions(int argc, char** argv, Options& options) {
  bool have_kind = false;
  bool have_lines = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    if (name == "--lf") {
      options.end = parvex::LineEnd::kLf;
      continue;
    }
    // Every option other than --lf takes the next argument as its value, whatever it looks like.
    // After the ++i below, argv[i - 1] is the option and argv[i] its value, which the messages
    // rely on.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "gen_pairs: %s needs a value\n", argv[i]);
      return false;
    }
    std::string_view value = argv[++i];
    bool good = true;
    if (name == "--kind") {
      auto kind = parvex::ParsePairKind(value);
      good = kind.has_value();
      if (good) options.request.kind = *kind;
      have_kind = good;
    } else if (name == "--lines") {
      good = ParseNumber(value, options.request.lines) && options.request.lines > 0;
      have_lines = good;
    } else if (name == "--seed") {
      good = ParseNumber(value, options.request.seed);
    } else if (name == "--out1") {
      options.out1 = value;
    } else if (name == "--out2") {
      options.out2 = value;
    } else {
      std::fprintf(stderr, "gen_pairs: unknown option %s\n", argv[i - 1]);
      return false;
    }
    if (!good) {
      std::fprintf(stderr, "gen_pairs: bad value for %s: %s\n", argv[i - 1], argv[i]);
      return false;
    }
  }
  return have_kind && have_lines && !options.out1.empty() && !options.out2.empty();
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteFile(const std::string& name, const std::string& bytes) {
  // Binary mode keeps the C library on Windows from turning "\n" into "\r\n", which would make
  // "\r\r\n" of a CR LF ending.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "wb"));
  if (!file) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  // Buffered bytes may reach the disk only at fclose, so its result counts as well. release()
  // gives up ownership first, or the deleter would close the file a second time.
  return std::fclose(file.release()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  parvex::FilePair pair = parvex::MakePair(options.request);
  if (!WriteFile(options.out1, parvex::FileBytes(pair.file1, options.end))) {
    std::fprintf(stderr, "gen_pairs: cannot write %s\n", options.out1.c_str());
    return kExitWriteFailed;
  }
  // When this write fails, File1 is already complete on disk and stays there.
  if (!WriteFile(options.out2, parvex::FileBytes(pair.file2, options.end))) {
    std::fprintf(stderr, "gen_pairs: cannot write %s\n", options.out2.c_str());
    return kExitWriteFailed;
  }
  return 0;
}
