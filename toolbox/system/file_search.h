// Directory searches by pattern and attribute class: the first matching entry, then the next.
// A search reads its directory once, when it starts, and hands the entries out in the order of
// their names. Names on this system can be longer than the 12 characters of the name field, so
// each entry keeps its full name beside the field.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/status.h"

namespace parvex {

constexpr int kFindFirst = 1;
constexpr int kFindNext = 2;

constexpr int kNameFieldLength = 13;  // up to 12 characters, a 0, then blanks
constexpr Status kBadFindOperation{Module::kFileSearch, 1};
constexpr Status kBadFindInfoOperation{Module::kFileSearch, -1};
constexpr Status kNoMoreFiles{Module::kFileSearch, kSystemErrorBase + 18};

struct DirectoryEntry {
  int attributes = 0;
  std::string name;  // in full
  std::int64_t size = 0;
  std::time_t modified = 0;
};

// The 13-character name field of an entry: the name (cut to 12), a 0, then blanks.
std::string NameField(std::string_view name);

// Every entry of the pattern's directory that matches its mask and the requested attributes,
// in name order. Status 0, or the system's failure to read the directory.
Status ReadMatchingEntries(std::string_view pattern, int attributes,
                           std::vector<DirectoryEntry>& entries);

class FileFinder {
 public:
  // Operation 1 finds the first entry matching pattern and attributes, 2 the next one. Writes
  // the entry's name field into name (into its existing characters) and its attribute byte into
  // attributes. Other operations give status 1; no first entry 258, no next entry 274.
  Status FindFile(std::string_view pattern, int& attributes, std::string& name, int operation);

  // FindFile that also writes the entry's time and date into the digit positions of time_text
  // and date_text (templates such as "HH:MM:SS" and "MM-DD-YY") and gives its size. Other
  // operations give status -1.
  Status FindFileInfo(int& attributes, std::string& time_text, std::string& date_text,
                      std::int64_t& size, std::string_view pattern, std::string& name,
                      int operation);

  // The entry found last, with its full name.
  const DirectoryEntry& entry() const { return entry_; }

 private:
  Status Step(std::string_view pattern, int attributes, int operation);

  std::vector<DirectoryEntry> entries_;
  std::size_t next_ = 0;
  DirectoryEntry entry_;
};

}  // namespace parvex
