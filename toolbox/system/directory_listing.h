// The directory listing: every entry matching a pattern and attribute class, up to a maximum,
// as 35-byte records (attribute word, 13-byte name field, "hh:mm:ss", "mm-dd-yy", 32-bit size,
// little-endian), each with the entry's full name kept beside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/system/status.h"

namespace parvex {

constexpr int kListingRecordBytes = 35;
constexpr Status kListingFull{Module::kDirectoryListing, -2};  // the maximum was reached

struct ListingRecord {
  int attributes = 0;
  std::string name_field;  // 13 characters: the name, a 0, blanks
  std::string time;        // "hh:mm:ss"
  std::string date;        // "mm-dd-yy"
  std::uint32_t size = 0;
  std::string full_name;

  // The 35-byte record.
  std::string Packed() const;
};

struct DirectoryListing {
  Status status = kOk;  // 0 all listed, -2 the maximum reached, else the failure (no records)
  std::vector<ListingRecord> records;
};

DirectoryListing ListDirectory(std::string_view pattern, int attributes, int maximum);

}  // namespace parvex
