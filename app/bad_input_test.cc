// The built parvexcl fed bad input: empty, tiny, binary and huge files, a directory, a FIFO,
// an unreadable file, awkward names, very long lines, an output it cannot write, response
// files that are long, blank, binary or have nowhere to write, too little memory (an
// address-space limit), names with blanks, "--", standard input, and marked and UTF-16 texts.
// Each case runs the program as a child process (standard input /dev/null or a file, output
// captured, a time limit, its own TMPDIR, which must be empty afterwards) and must end with
// its message and exit status, never by a signal, never hang, create exactly the files it
// names with their bytes (the output and error files of a response-file run), and leave every
// other file of its working directory as it was.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/child_process_for_test.h"
#include "app/directory_snapshot_for_test.h"
#include "cli/listing_destination.h"
#include "cli/output_suffix.h"
#include "cli/response_file.h"
#include "cli/usage.h"
#include "toolbox/system/status.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using testing_util::ChildOutput;
using testing_util::ChildRequest;
using testing_util::ChildResult;
using testing_util::ChildUser;

constexpr std::size_t kTenMegabytes = 10u << 20;
constexpr std::size_t kLongLine = 300000;  // many times the reader's first buffer of 4096
constexpr int kFailed = 2;
constexpr int kDifferent = 1;
constexpr int kIdentical = 0;
const char kAborted[] = " Aborted Process....\n";
const char kCompositeBegin[] = " << Beginning of Composite >>                                                   \n";
const char kCompositeEnd[] = " << End of Composite >>                                                         \n";
const char kDeltaBegin[] = " << Beginning of Deltas >>                                                      \n";
const char kDeltaEnd[] = " << End of Deltas >>                                                            \n";
const char kNotClose[] = "These files are not closely related.... \n";

// Code page 437 marks, as the program writes them outside a UTF-8 locale.
const std::string kMu = "\xe6", kPointer = "\x11", kBar = "\xb3";

std::string Unchanged(int line, const std::string& text) {
  std::string number = std::to_string(line);
  return std::string(5 - number.size(), ' ') + number + "    " + kBar + text + "\n";
}
std::string Marked(int line, const std::string& code, const std::string& text) {
  std::string number = std::to_string(line);
  return std::string(5 - number.size(), ' ') + number + kMu + code + kPointer + text + "\n";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// What a refused file gives: nothing on standard output; its message once on standard error,
// then the abort line.
struct Streams {
  std::string out;
  std::string err;
};
Streams Refused(const std::string& name, const std::string& ending) {
  std::string message = "File \"" + name + "\"" + ending + "\n";
  return {"", message + kAborted};
}
// A run that ends with a failure shown on the status line alone.
Streams EndsWith(const std::string& failure) { return {"", failure + "\n" + kAborted}; }
Streams UsageScreen(const std::string& error) {
  std::string err;
  int row = 0;
  for (const ScreenRow& shown : UsageScreenRows(error)) {
    if (row == 0) row = shown.row;
    for (; row < shown.row; ++row) err += "\n";
    err += shown.text + "\n";
    ++row;
  }
  return {"", err};
}
Streams FatalBox(Status status, const std::string& step, const std::string& after = "") {
  return {"", " Encountered a fatal error number " + std::to_string(status.number()) + "\n at " + step +
                  "\n    R)etry or A)bort?     \n" + after};
}

// A listing as a file holds it: CR LF line ends and one end-of-file byte.
std::string AsFile(const std::string& console_text) {
  std::string text;
  for (char c : console_text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text + "\x1a";
}

// Lines of an error file: each text set into 80 characters, then one end-of-file byte.
std::string ErrorLines(const std::vector<std::string>& texts) {
  std::string file;
  for (const std::string& text : texts) file += Field80(text) + "\r\n";
  return file + "\x1a";
}

// kLockedDirectory may not be written in (it is locked after every file is made, so that
// files can be made inside it); anyone may write in a kOpenDirectory.
// kSparseLine: the bytes, then a line of NUL bytes ending at kSparseSize, a hole on the disk.
enum class Kind { kFile, kDirectory, kFifo, kUnreadable, kLockedDirectory, kOpenDirectory, kSparseLine };
constexpr std::int64_t kSparseSize = std::int64_t{30} << 30;

struct FileToMake {
  std::string name;
  std::string bytes;
  Kind kind = Kind::kFile;
};

// A file the run must create, with its bytes.
struct FileMade {
  std::string name;
  std::string bytes;
};

struct BadInputCase {
  const char* name;
  std::vector<FileToMake> files;
  std::vector<std::string> args;
  int exit_status;
  Streams expected;
  ChildOutput output = ChildOutput::kPipe;
  bool as_other_user = false;  // permissions bind only a user other than root
  std::vector<FileMade> creates = {};  // and no other file
  std::optional<std::string> standard_input = {};  // else /dev/null
  std::size_t address_space_kb = 0;  // as ulimit -v; 0 for no limit
  bool listing_unchecked = false;    // standard output too long to spell out
};

// Shown by name in the test's listing and messages.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

const std::string kOneTwo = Lines({"one", "two"});
const std::string kOneThree = Lines({"one", "three"});
const std::string kTenMegabyteText(kTenMegabytes, 'x');
const std::string kBinaryHeader = std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) +
                                  std::string(300, '\0');
const std::string kBinaryText = std::string("\0\x01\x02\x1b[31m\x7f\x80\xfe\xff", 12);
const std::string kCarriageReturnInside = "a\rb";

std::vector<std::string> LongLines(char last) {
  std::vector<std::string> lines = {"head"};
  for (char c = 'a'; c < 'f'; ++c) lines.push_back(std::string(kLongLine, c));
  lines.back().back() = last;
  return lines;
}

// The listings of a.txt (kOneTwo) against b.txt (kOneThree) and back, as the console shows them.
const std::string kDeltaAB = kNotClose + std::string(kDeltaBegin) + Marked(2, "Is ", "three") +
                             Marked(2, "Was", "two") + kDeltaEnd;
const std::string kDeltaBA = kNotClose + std::string(kDeltaBegin) + Marked(2, "Is ", "two") +
                             Marked(2, "Was", "three") + kDeltaEnd;
const std::string kBothAB = kDeltaAB + kCompositeBegin + Unchanged(1, "one") + Marked(2, "Is ", "three") +
                            Marked(2, "Was", "two") + kCompositeEnd;

const std::string kCompositeAB = kNotClose + std::string(kCompositeBegin) + Unchanged(1, "one") +
                                 Marked(2, "Is ", "three") + Marked(2, "Was", "two") + kCompositeEnd;

std::vector<FileToMake> WithAAndB(FileToMake jobs) {
  return {{"a.txt", kOneTwo}, {"b.txt", kOneThree}, std::move(jobs)};
}

std::string Missing(const std::string& name, const std::string& first) {
  return "Unable to locate the file \"" + name + "\"--" + first;
}

// 150 commands, every tenth with a missing File2, which fails its check and uses no suffix.
constexpr int kResponseLines = 150;
constexpr int kMissingEvery = 10;
std::string HundredAndFiftyCommands() {
  std::vector<std::string> lines;
  for (int i = 1; i <= kResponseLines; ++i) {
    lines.push_back(i % kMissingEvery == 0 ? "a.txt gone.txt /d" : "a.txt b.txt /d");
  }
  return Lines(lines);
}
// Of them the first 100 run: 90 output files (a.AAA to the 90th suffix) and 10 error lines.
std::vector<FileMade> FilesOfTheFirstHundred() {
  std::vector<FileMade> made;
  std::vector<std::string> errors;
  OutputSuffix suffix;
  for (int i = 1; i <= static_cast<int>(kMostResponseCommands); ++i) {
    if (i % kMissingEvery == 0) {
      errors.push_back(Missing("gone.txt", "a.txt"));
    } else {
      made.push_back({"a." + suffix.Next(), AsFile(kDeltaAB)});
    }
  }
  made.push_back({"jobs.Err", ErrorLines(errors)});
  return made;
}

const std::string kLongName(kLongLine, 'x');
const std::string kLongResponseLines =
    Lines({"b.txt a.txt /d", "a.txt b.txt /d" + std::string(kLongLine, ' ') + "/c", kLongName + " b.txt"});

// Names holding a NUL byte, each of which a cut at the NUL would make "a.txt"; a name of
// control and high bytes; and a byte 26 that ends the text before the last command.
const std::string kNulInFile1("a.txt\0x.txt", 11);
const std::string kNulInFile2("a.txt\0.txt", 10);
const std::string kBinaryName = kBinaryText.substr(1);
const std::string kBinaryResponse =
    Lines({"a.txt b.txt /d", kNulInFile1 + " b.txt /d", "b.txt " + kNulInFile2, kBinaryName + " b.txt"}) +
    "\x1a" + Lines({"b.txt a.txt /d"});

// The inputs in a directory no one may write in, the response file in one anyone may.
const std::vector<FileToMake> kLockedInputs = {{"locked", "", Kind::kLockedDirectory},
                                               {"locked/a.txt", kOneTwo},
                                               {"locked/b.txt", kOneThree}};
const std::string kLockedJobs = Lines({"locked/a.txt locked/b.txt /d", "locked/b.txt locked/a.txt /d"});
std::vector<FileToMake> LockedInputsAnd(std::vector<FileToMake> more) {
  std::vector<FileToMake> files = kLockedInputs;
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

std::string ProgramPath() {
  const char* dir = std::getenv("PARVEX_BINARY_DIR");
  return std::string(dir != nullptr ? dir : PARVEX_BINARY_DIR) + "/app/parvexcl";
}

// The user a case without permissions runs as when the tests run as root.
std::optional<ChildUser> UnprivilegedUser() {
  passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return ChildUser{nobody->pw_uid, nobody->pw_gid};
}

namespace fs = std::filesystem;
constexpr fs::perms kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

void MakeFiles(const ScratchDirectory& dir, const std::vector<FileToMake>& files) {
  fs::permissions(dir.path(), kReadAndEnter | fs::perms::owner_write);
  for (const FileToMake& file : files) {
    std::string path = dir.File(file.name);
    switch (file.kind) {
      case Kind::kFile: dir.Write(file.name, file.bytes); break;
      case Kind::kDirectory:
      case Kind::kLockedDirectory: fs::create_directory(path); break;
      case Kind::kOpenDirectory:
        fs::create_directory(path);
        fs::permissions(path, fs::perms::all);
        break;
      case Kind::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
      case Kind::kUnreadable:
        dir.Write(file.name, file.bytes);
        fs::permissions(path, fs::perms::none);
        break;
      case Kind::kSparseLine: {
        dir.Write(file.name, file.bytes);
        fs::resize_file(path, static_cast<std::uintmax_t>(kSparseSize));
        std::fstream end(path, std::ios::in | std::ios::out | std::ios::binary);
        end.seekp(kSparseSize - 2);
        end.write("\r\n", 2);
        break;
      }
    }
  }
  for (const FileToMake& file : files) {
    if (file.kind == Kind::kLockedDirectory) fs::permissions(dir.File(file.name), kReadAndEnter);
  }
}

// Gives the locked directories their write permission back, so that the test directory can
// be removed by a user other than root.
class Unlocker {
 public:
  Unlocker(const ScratchDirectory& dir, const std::vector<FileToMake>& files) : dir_(dir), files_(files) {}
  ~Unlocker() {
    std::error_code ignored;
    for (const FileToMake& file : files_) {
      if (file.kind != Kind::kLockedDirectory) continue;
      fs::permissions(dir_.File(file.name), fs::perms::owner_all, ignored);
    }
  }

 private:
  const ScratchDirectory& dir_;
  const std::vector<FileToMake>& files_;
};

// The entries a run may change: the files it creates and the directories that hold them.
std::set<std::string> Created(const std::vector<FileMade>& files) {
  std::set<std::string> names;
  for (const FileMade& file : files) {
    names.insert(file.name);
    fs::path folder = fs::path(file.name).parent_path();
    names.insert(folder.empty() ? "." : folder.string());
  }
  return names;
}

using testing_util::DirectorySnapshot;
DirectorySnapshot Without(DirectorySnapshot snapshot, const std::set<std::string>& names) {
  for (const std::string& name : names) snapshot.erase(name);
  return snapshot;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

bool IsEmptyFolder(const ScratchDirectory& dir) {
  return fs::directory_iterator(dir.path()) == fs::directory_iterator();
}

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, EndsWithItsMessageAndStatusAndChangesNothing) {
  const BadInputCase& c = GetParam();
  if (c.address_space_kb != 0 && kAddressSanitizer) GTEST_SKIP() << "the sanitizer needs its own address space";
  ScratchDirectory dir;
  ScratchDirectory temporary;  // the run's TMPDIR, where the copy of standard input goes
  ScratchDirectory input;
  Unlocker unlocker(dir, c.files);
  MakeFiles(dir, c.files);
  ChildRequest request;
  request.program = ProgramPath();
  request.args = c.args;
  request.directory = dir.path().string();
  request.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin", "TMPDIR=" + temporary.path().string()};
  if (c.standard_input) request.input_path = input.Write("stdin", *c.standard_input);
  request.address_space_kb = c.address_space_kb;
  if (const char* asan = std::getenv("ASAN_OPTIONS")) request.environment.push_back(std::string("ASAN_OPTIONS=") + asan);
  if (const char* ubsan = std::getenv("UBSAN_OPTIONS")) request.environment.push_back(std::string("UBSAN_OPTIONS=") + ubsan);
  request.output = c.output;
  // The user runs a copy of the program: the build may lie where only root can reach.
  std::optional<testing_util::ReachableProgram> reachable;
  if (c.as_other_user && ::geteuid() == 0) {
    request.user = UnprivilegedUser();
    if (!request.user) GTEST_SKIP() << "running as root, and there is no user nobody to drop to";
    reachable.emplace(request.program, *request.user);
    if (!reachable->ok()) GTEST_SKIP() << reachable->why();
    request.program = reachable->path();
  }
  testing_util::DirectorySnapshot before = testing_util::SnapshotDirectory(dir.path());

  ChildResult run = testing_util::RunChild(request);

  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timed_out) << "the program hung";
  ASSERT_TRUE(run.exited) << "the program was ended by signal " << run.signal << "\n" << run.err;
  EXPECT_EQ(run.exit_status, c.exit_status) << run.err;
  if (!c.listing_unchecked) {
    EXPECT_TRUE(run.out == c.expected.out) << "standard output:\n" << run.out.substr(0, 2000);
  }
  EXPECT_EQ(run.err, c.expected.err);
  EXPECT_TRUE(IsEmptyFolder(temporary)) << "a temporary file was left behind";
  const std::set<std::string> created = Created(c.creates);
  DirectorySnapshot after = testing_util::SnapshotDirectory(dir.path());
  EXPECT_EQ(testing_util::DifferingEntries(Without(before, created), Without(after, created)), "");
  for (const FileMade& file : c.creates) {
    EXPECT_TRUE(!before.count(file.name) && after.count(file.name)) << file.name << " is not a new file";
    std::string bytes = ScratchDirectory::ReadFile(dir.File(file.name));
    EXPECT_TRUE(bytes == file.bytes) << file.name << ":\n" << bytes.substr(0, 2000);
  }
}

std::vector<FileToMake> WithB(FileToMake file) { return {std::move(file), {"b.txt", kOneThree}}; }

// count lines of one letter each, the same pseudo-random letters every time; with a change,
// line changed_at is "z".
std::string OneLetterLines(int count, int changed_at = 0) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 3);
  std::uint32_t state = 12345;
  for (int line = 1; line <= count; ++line) {
    state = state * 1103515245u + 12345u;
    text += line == changed_at ? 'z' : static_cast<char>('a' + (state >> 16) % 10);
    text += "\r\n";
  }
  return text;
}
constexpr int kMillion = 1000000;
const char kNotEnoughMemory[] = "                    Not Enough RAM (memory) to work this file.";

// UTF-16 with its mark, of a UTF-8 text of one- and two-byte characters.
std::string Utf16(const std::string& utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}
const std::string kCafe = Lines({"one", "caf\xC3\xA9 cr\xC3\xA8me"});
const std::string kCafes = Lines({"one", "caf\xC3\xA9s cr\xC3\xA8me"});
const std::string kUtf8Mark = "\xEF\xBB\xBF";
std::string SameComposite(const std::vector<std::string>& lines) {
  std::string listing = kCompositeBegin;
  for (std::size_t i = 0; i < lines.size(); ++i) listing += Unchanged(static_cast<int>(i) + 1, lines[i]);
  return listing + kCompositeEnd;
}

// A line longer than any expansion field once was, with a tab near its end.
constexpr std::size_t kLongTabRun = 1500;
const std::string kLongTabLine = std::string(kLongTabRun, 'x') + "\ty";


INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::Values(
    BadInputCase{"EmptyFile", WithB({"empty.txt", ""}), {"empty.txt", "b.txt"}, kFailed,
                 Refused("empty.txt", " is void of valid data.")},
    BadInputCase{"TwoBytes", WithB({"ab.txt", "ab"}), {"ab.txt", "b.txt"}, kFailed,
                 Refused("ab.txt", " is void of valid data.")},
    BadInputCase{"OneEndOfFileByte", WithB({"eof.txt", "\x1a"}), {"b.txt", "eof.txt"}, kFailed,
                 Refused("eof.txt", " is void of valid data.")},
    BadInputCase{"BinaryDataWithNulBytes", WithB({"prog.bin", kBinaryHeader}), {"prog.bin", "b.txt"}, kFailed,
                 Refused("prog.bin", " is not a DOS ASCII file.")},
    BadInputCase{"BinaryBytesInLines",
                 {{"a.txt", Lines({"one", kBinaryText + "1", kCarriageReturnInside})},
                  {"b.txt", Lines({"one", kBinaryText + "2", kCarriageReturnInside})}},
                 {"a.txt", "b.txt"}, kDifferent,
                 {kNotClose + std::string(kCompositeBegin) + Unchanged(1, "one") +
                      Marked(2, "Is ", kBinaryText + "2") + Marked(2, "Was", kBinaryText + "1") +
                      Unchanged(3, kCarriageReturnInside) + kCompositeEnd,
                  ""}},
    BadInputCase{"TenMegabyteLineAfterTheFirst",
                 {{"a.txt", Lines({"first", kTenMegabyteText, "last"})},
                  {"b.txt", Lines({"first", kTenMegabyteText, "LAST"})}},
                 {"a.txt", "b.txt", "/d"}, kDifferent,
                 {kNotClose + std::string(kDeltaBegin) + Marked(3, "Is ", "LAST") + Marked(3, "Was", "last") +
                      kDeltaEnd,
                  ""}},
    BadInputCase{"TenMegabyteFirstLine", WithB({"huge.txt", Lines({kTenMegabyteText, "last"})}),
                 {"huge.txt", "b.txt"}, kFailed, Refused("huge.txt", " is not a DOS ASCII file.")},
    BadInputCase{"VeryLongLines",
                 {{"a.txt", Lines(LongLines('e'))}, {"b.txt", Lines(LongLines('!'))}},
                 {"a.txt", "b.txt", "/d"}, kDifferent,
                 {std::string(kDeltaBegin) + Marked(6, "Is ", LongLines('!').back()) +
                      Marked(6, "Was", LongLines('e').back()) + kDeltaEnd,
                  ""}},
    BadInputCase{"Directory", WithB({"folder", "", Kind::kDirectory}), {"folder", "b.txt"}, kFailed,
                 UsageScreen("Unable to locate the file \"folder\"")},
    BadInputCase{"Fifo", WithB({"pipe", "", Kind::kFifo}), {"b.txt", "pipe"}, kFailed,
                 UsageScreen("Unable to locate the file \"pipe\"")},
    BadInputCase{"UnreadableFile", WithB({"locked.txt", kOneTwo, Kind::kUnreadable}), {"locked.txt", "b.txt"},
                 kFailed,
                 FatalBox(SystemError(EACCES), "VerifyFile",
                          "File \"locked.txt\" is not a DOS ASCII file.\n" + std::string(kAborted)),
                 ChildOutput::kPipe, true},
    BadInputCase{"NameWithBlanks", WithB({"my file.txt", kOneTwo}), {"my file.txt", "b.txt"}, kDifferent,
                 {kCompositeAB, ""}},
    BadInputCase{"NameWithALeadingDash", WithB({"-d", kOneTwo}), {"-d", "b.txt"}, kDifferent,
                 {kNotClose + std::string(kCompositeBegin) + Unchanged(1, "one") + Marked(2, "Is ", "three") +
                      Marked(2, "Was", "two") + kCompositeEnd,
                  ""}},
    BadInputCase{"OutputToAFullDevice", {{"a.txt", kOneTwo}, {"same.txt", kOneTwo}}, {"a.txt", "same.txt"},
                 kFailed, FatalBox(SystemError(ENOSPC), "PrntThem"), ChildOutput::kFullDevice},
    BadInputCase{"OutputClosed", WithB({"a.txt", kOneTwo}), {"a.txt", "b.txt", "/d", "/c"}, kFailed,
                 FatalBox(SystemError(EBADF), "PrntThem"), ChildOutput::kClosed},
    BadInputCase{"ResponseFileOf150Lines", WithAAndB({"jobs", HundredAndFiftyCommands()}), {"@jobs"}, kFailed,
                 {"", ""}, ChildOutput::kPipe, false, FilesOfTheFirstHundred()},
    BadInputCase{"ResponseFileBeginsWithAnEmptyLine", WithAAndB({"jobs", Lines({"", "a.txt b.txt /d"})}),
                 {"@jobs"}, kFailed, EndsWith("Response file is empty...aborting")},
    BadInputCase{"ResponseFileBeginsWithBlanks", WithAAndB({"jobs", Lines({"   ", "a.txt b.txt /d"})}),
                 {"@jobs"}, kFailed, EndsWith("Response file is empty...aborting")},
    // Its text ends at the byte 26 before any line, though the file passes its check.
    BadInputCase{"ResponseFileBeginsWithAnEndOfFileByte",
                 WithAAndB({"jobs", "\x1a" + Lines({"a.txt b.txt /d"})}), {"@jobs"}, kFailed,
                 EndsWith("Response file is empty...aborting")},
    BadInputCase{"EmptyLinesLaterInAResponseFile",
                 WithAAndB({"jobs", Lines({"a.txt b.txt /d", "", "   ", "", "b.txt a.txt /d"})}), {"@jobs"},
                 kDifferent, {"", ""}, ChildOutput::kPipe, false,
                 {{"a.AAA", AsFile(kDeltaAB)}, {"b.AAB", AsFile(kDeltaBA)}}},
    BadInputCase{"VeryLongLinesInAResponseFile", WithAAndB({"jobs", kLongResponseLines}), {"@jobs"}, kFailed,
                 {"", ""}, ChildOutput::kPipe, false,
                 {{"b.AAA", AsFile(kDeltaBA)},
                  {"a.AAB", AsFile(kBothAB)},
                  {"jobs.Err", ErrorLines({Missing(kLongName, kLongName)})}}},
    // The file check of the response file reads its first line within 258 bytes.
    BadInputCase{"ResponseFileWithALongFirstLine",
                 WithAAndB({"jobs", Lines({"a.txt b.txt" + std::string(kLongLine, ' ') + "/d"})}), {"@jobs"},
                 kFailed, EndsWith("Undetermined problem opening response file...aborting")},
    BadInputCase{"BinaryBytesAndNulInAResponseFile", WithAAndB({"jobs", kBinaryResponse}), {"@jobs"}, kFailed,
                 {"", ""}, ChildOutput::kPipe, false,
                 {{"a.AAA", AsFile(kDeltaAB)},
                  {"jobs.Err", ErrorLines({Missing(kNulInFile1, kNulInFile1), Missing(kNulInFile2, "b.txt"),
                                           Missing(kBinaryName, kBinaryName)})}}},
    // The output files cannot be made: each command fails alone, with its line in the error
    // file, and the run goes on to its end.
    BadInputCase{"OutputDirectoryWithoutWritePermission",
                 LockedInputsAnd({{"open", "", Kind::kOpenDirectory}, {"open/jobs", kLockedJobs}}),
                 {"@open/jobs"}, kFailed,
                 {"", "Output file could not be written--locked/a.AAA\n"
                      "Output file could not be written--locked/b.AAB\n"},
                 ChildOutput::kPipe, true,
                 {{"open/jobs.Err", ErrorLines({"Output file could not be written--locked/a.AAA",
                                                "Output file could not be written--locked/b.AAB"})}}},
    // Nor can the error file, beside the response file.
    BadInputCase{"OutputAndErrorFileDirectoryWithoutWritePermission",
                 LockedInputsAnd({{"locked/jobs", kLockedJobs}}), {"@locked/jobs"}, kFailed,
                 {"", "Output file could not be written--locked/a.AAA\n" +
                          FatalBox(SystemError(EACCES), "OutPutFile").err +
                          "Output file could not be written--locked/b.AAB\n" +
                          FatalBox(SystemError(EACCES), "OutPutFile").err},
                 ChildOutput::kPipe, true},
    // Memory. The address-space limit is the memory figure the program sees.
    BadInputCase{.name = "AMillionLinesUnderUlimitV120000",
                 .files = {{"a.txt", OneLetterLines(kMillion)}, {"b.txt", OneLetterLines(kMillion, 7)}},
                 .args = {"a.txt", "b.txt", "/d"}, .exit_status = kFailed,
                 .expected = EndsWith(kNotEnoughMemory), .address_space_kb = 120000},
    // The budget counts the engine's tables: 170 MB are too little for four million lines,
    // and the budget, not the allocator, says so before anything is compared.
    BadInputCase{.name = "TwoMillionShortLinesEachRefusedBy170Megabytes",
                 .files = {{"a.txt", OneLetterLines(2 * kMillion)}, {"b.txt", OneLetterLines(2 * kMillion, kMillion)}},
                 .args = {"a.txt", "b.txt", "/d"}, .exit_status = kFailed,
                 .expected = EndsWith(kNotEnoughMemory), .address_space_kb = 170000},
    // Where the budget admits them, they fit.
    BadInputCase{.name = "TwoMillionShortLinesEachRunWhereTheBudgetAdmitsThem",
                 .files = {{"a.txt", OneLetterLines(2 * kMillion)}, {"b.txt", OneLetterLines(2 * kMillion, kMillion)}},
                 .args = {"a.txt", "b.txt", "/d"}, .exit_status = kDifferent,
                 .expected = {std::string(kDeltaBegin) + " 1000000" + kMu + "Is    " + kPointer + "z\n" +
                                  " 1000000" + kMu + "Was   " + kPointer + OneLetterLines(kMillion).substr(3 * kMillion - 3, 1) +
                                  "\n" + kDeltaEnd,
                              ""},
                 .address_space_kb = 320000},
    BadInputCase{.name = "ThirtyGigabyteSparseLine",
                 .files = {{"huge.txt", "head\r\n", Kind::kSparseLine}, {"b.txt", kOneThree}},
                 .args = {"huge.txt", "b.txt"}, .exit_status = kFailed,
                 .expected = EndsWith(kNotEnoughMemory), .address_space_kb = 300000},
    // Batch runs.
    BadInputCase{.name = "OutputNameTakenByAFolder",
                 .files = {{"a.txt", kOneTwo}, {"b.txt", kOneThree}, {"a.AAA", "", Kind::kDirectory},
                           {"jobs", Lines({"a.txt b.txt /d", "b.txt a.txt /d"})}},
                 .args = {"@jobs"}, .exit_status = kFailed,
                 .expected = {"", "Output file could not be written--a.AAA\n"},
                 .creates = {{"b.AAB", AsFile(kDeltaBA)},
                             {"jobs.Err", ErrorLines({"Output file could not be written--a.AAA"})}}},
    BadInputCase{.name = "ResponseRunOfIdenticalPairsExitsWithZero",
                 .files = {{"a.txt", kOneTwo}, {"same.txt", kOneTwo}, {"jobs", Lines({"a.txt same.txt /d", "same.txt a.txt /d"})}},
                 .args = {"@jobs"}, .exit_status = kIdentical, .expected = {"", ""},
                 .creates = {{"a.AAA", AsFile(std::string(kDeltaBegin) + kDeltaEnd)},
                             {"same.AAB", AsFile(std::string(kDeltaBegin) + kDeltaEnd)}}},
    BadInputCase{.name = "ResponseRunWithAFailedCommandExitsWithTwo",
                 .files = WithAAndB({"jobs", Lines({"a.txt b.txt /d", "a.txt gone.txt /d"})}),
                 .args = {"@jobs"}, .exit_status = kFailed, .expected = {"", ""},
                 .creates = {{"a.AAA", AsFile(kDeltaAB)}, {"jobs.Err", ErrorLines({Missing("gone.txt", "a.txt")})}}},
    BadInputCase{.name = "AtSignInsideAName", .files = WithB({"a@b.txt", kOneTwo}), .args = {"a@b.txt", "b.txt"},
                 .exit_status = kDifferent, .expected = {kCompositeAB, ""}},
    BadInputCase{.name = "OneCharacterAndALineFeed", .files = {{"x.txt", "x\n"}, {"y.txt", "x\r\n"}},
                 .args = {"x.txt", "y.txt"}, .exit_status = kIdentical, .expected = {SameComposite({"x"}), ""}},
    // Names with blanks, "--" and standard input.
    BadInputCase{.name = "NameWithBlanksAsFile2InAFolderWithBlanks",
                 .files = {{"a.txt", kOneTwo}, {"my dir", "", Kind::kDirectory}, {"my dir/my b.txt", kOneThree}},
                 .args = {"a.txt", "my dir/my b.txt", "/d"}, .exit_status = kDifferent, .expected = {kDeltaAB, ""}},
    BadInputCase{.name = "QuotedNamesInAResponseFile",
                 .files = {{"my a.txt", kOneTwo}, {"b.txt", kOneThree},
                           {"jobs", Lines({"\"my a.txt\" b.txt /d", "b.txt \"my a.txt\" /d"})}},
                 .args = {"@jobs"}, .exit_status = kDifferent, .expected = {"", ""},
                 .creates = {{"my a.AAA", AsFile(kDeltaAB)}, {"b.AAB", AsFile(kDeltaBA)}}},
    BadInputCase{.name = "DashDashBeforeANameBeginningWithASlash", .files = WithB({"a.txt", kOneTwo}),
                 .args = {"a.txt", "--", "/d"}, .exit_status = kFailed,
                 .expected = UsageScreen("Unable to locate the file \"/d\"")},
    BadInputCase{.name = "StandardInputAsFile1", .files = {{"b.txt", kOneThree}}, .args = {"-", "b.txt", "/d"},
                 .exit_status = kDifferent, .expected = {kDeltaAB, ""}, .standard_input = kOneTwo},
    BadInputCase{.name = "StandardInputAsFile2", .files = {{"a.txt", kOneTwo}}, .args = {"a.txt", "-", "/d", "/c"},
                 .exit_status = kDifferent, .expected = {kBothAB, ""}, .standard_input = kOneThree},
    BadInputCase{.name = "EmptyStandardInput", .files = {{"b.txt", kOneThree}}, .args = {"-", "b.txt"},
                 .exit_status = kFailed, .expected = Refused("-", " is void of valid data."), .standard_input = ""},
    BadInputCase{.name = "StandardInputTwice", .files = {}, .args = {"-", "-"}, .exit_status = kFailed,
                 .expected = UsageScreen("File names are the same--must be different."), .standard_input = kOneTwo},
    BadInputCase{.name = "StandardInputInAResponseFile", .files = WithAAndB({"jobs", Lines({"- b.txt /d"})}),
                 .args = {"@jobs"}, .exit_status = kFailed, .expected = {"", ""},
                 .creates = {{"jobs.Err", ErrorLines({Missing("-", "-")})}}, .standard_input = kOneTwo},
    // Tab expansion holds the whole line: 1,500 "x", a tab, "y" keeps its "y" after blanks
    // to the next tab stop.
    BadInputCase{.name = "TabExpansionKeepsTheEndOfALongLine",
                 .files = {{"a.txt", Lines({"one", kLongTabLine, "two"})},
                           {"b.txt", Lines({"one", kLongTabLine, "three"})}},
                 .args = {"a.txt", "b.txt", "/E8"}, .exit_status = kDifferent,
                 .expected = {kNotClose + std::string(kCompositeBegin) + Unchanged(1, "one") +
                                  Unchanged(2, std::string(kLongTabRun, 'x') + "    y") +
                                  Marked(3, "Is ", "three") + Marked(3, "Was", "two") + kCompositeEnd,
                              ""}},
    // Encodings.
    BadInputCase{.name = "Utf8MarkAgainstNoMark", .files = {{"marked.txt", kUtf8Mark + kCafe}, {"plain.txt", kCafe}},
                 .args = {"marked.txt", "plain.txt"}, .exit_status = kIdentical,
                 .expected = {SameComposite({"one", "caf\xC3\xA9 cr\xC3\xA8me"}), ""}},
    BadInputCase{.name = "Utf16LittleEndianAgainstUtf8", .files = {{"le.txt", Utf16(kCafe, false)}, {"plain.txt", kCafe}},
                 .args = {"le.txt", "plain.txt", "/d"}, .exit_status = kIdentical,
                 .expected = {std::string(kDeltaBegin) + kDeltaEnd, ""}},
    BadInputCase{.name = "Utf16BigEndianAgainstUtf8", .files = {{"plain.txt", kCafe}, {"be.txt", Utf16(kCafe, true)}},
                 .args = {"plain.txt", "be.txt", "/d"}, .exit_status = kIdentical,
                 .expected = {std::string(kDeltaBegin) + kDeltaEnd, ""}},
    BadInputCase{.name = "Utf16WithAChangedLineListsItInUtf8",
                 .files = {{"plain.txt", kCafe}, {"le.txt", Utf16(kCafes, false)}},
                 .args = {"plain.txt", "le.txt", "/d"}, .exit_status = kDifferent,
                 .expected = {kNotClose + std::string(kDeltaBegin) + Marked(2, "Is ", "caf\xC3\xA9s cr\xC3\xA8me") +
                                  Marked(2, "Was", "caf\xC3\xA9 cr\xC3\xA8me") + kDeltaEnd,
                              ""}}),
    [](const ::testing::TestParamInfo<BadInputCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
