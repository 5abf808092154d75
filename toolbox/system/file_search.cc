// Directory searches over opendir and stat.
#include "toolbox/system/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "toolbox/system/dos_names.h"

namespace parvex {
namespace {

// Answers find-first and find-next calls from a snapshot of one directory. FindFileInfo calls
// FindFile, which calls Step; on find-first Step has ReadMatchingEntries fill entries_, and a
// successful step copies one of them into entry_ and moves next_ on. Find-next looks at neither
// the pattern nor the attributes, so a find-first has to come before it. The caller's strings and
// numbers are written only after a step has succeeded.
constexpr std::size_t kNameCharacters = 12;
constexpr int kDosPathNotFound = 3;

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

bool EntryOf(const std::string& directory, const char* name, DirectoryEntry& entry) {
  std::string path = directory;
  if (path.back() != '/') path += '/';
  path += name;
  struct stat info;
  // stat describes the target of a link; lstat steps in when the target is gone, so that a
  // dangling link is still listed. When both fail, as for a name removed since readdir gave it,
  // the entry is left out.
  if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return false;
  entry.name = name;
  entry.attributes = AttributesOf(entry.name, info.st_mode);
  entry.size = S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0;
  entry.modified = info.st_mtime;
  return true;
}

// Overwrites characters in place and never changes the target's length: of a 13-character field, a
// 5-character target gets the first 5 and an empty one gets none.
void CopyInto(std::string& target, std::string_view source) {
  std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
}

}  // namespace

std::string NameField(std::string_view name) {
  std::string field(name.substr(0, kNameCharacters));
  field += '\0';
  field.resize(kNameFieldLength, ' ');
  return field;
}

Status ReadMatchingEntries(std::string_view pattern, int attributes,
                           std::vector<DirectoryEntry>& entries) {
  SearchPath search = SplitSearchPath(pattern);
  std::unique_ptr<DIR, DirCloser> dir(::opendir(search.directory.c_str()));
  if (!dir) {
    return errno == ENOENT ? Status(Module::kSystem, kSystemErrorBase + kDosPathNotFound)
                           : SystemError(errno);
  }
  entries.clear();
  while (dirent* d = ::readdir(dir.get())) {
    if (!MatchesMask(d->d_name, search.mask)) continue;
    DirectoryEntry entry;
    if (!EntryOf(search.directory, d->d_name, entry)) continue;
    if (AttributesWanted(entry.attributes, attributes)) entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return kOk;
}

Status FileFinder::Step(std::string_view pattern, int attributes, int operation) {
  if (operation == kFindFirst) {
    next_ = 0;
    // Emptied here because ReadMatchingEntries returns before its own clear when the directory
    // cannot be opened; a find-next after that failure then gives kNoMoreFiles instead of entries
    // from an older search.
    entries_.clear();
    if (Status status = ReadMatchingEntries(pattern, attributes, entries_); status != kOk) {
      return status;
    }
    if (entries_.empty()) return SystemError(ENOENT);
  }
  if (next_ >= entries_.size()) return kNoMoreFiles;
  entry_ = entries_[next_++];
  return kOk;
}

Status FileFinder::FindFile(std::string_view pattern, int& attributes, std::string& name,
                            int operation) {
  if (operation != kFindFirst && operation != kFindNext) return kBadFindOperation;
  Status status = Step(pattern, attributes, operation);
  if (status != kOk) return status;
  attributes = entry_.attributes;
  CopyInto(name, NameField(entry_.name));
  return kOk;
}

Status FileFinder::FindFileInfo(int& attributes, std::string& time_text, std::string& date_text,
                                std::int64_t& size, std::string_view pattern, std::string& name,
                                int operation) {
  // Tested ahead of FindFile, whose own test would answer kBadFindOperation instead.
  if (operation != kFindFirst && operation != kFindNext) return kBadFindInfoOperation;
  Status status = FindFile(pattern, attributes, name, operation);
  if (status != kOk) return status;
  WriteFileTime(time_text, entry_.modified);
  WriteFileDate(date_text, entry_.modified);
  size = entry_.size;
  return kOk;
}

}  // namespace parvex
