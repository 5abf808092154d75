// Directory listings as fixed records.
#include "toolbox/system/directory_listing.h"

#include <algorithm>
#include <limits>

#include "toolbox/system/dos_names.h"
#include "toolbox/system/file_search.h"

namespace parvex {
namespace {

// Builds a directory listing in two stages: ListDirectory fetches the matching entries and
// RecordOf turns each one into a record, until the maximum is reached. Packed later lays a record
// out as bytes. The templates supply the ":" and "-" separators, because the time and date writers
// replace only the digits.
constexpr std::string_view kTimeTemplate = "00:00:00";
constexpr std::string_view kDateTemplate = "00-00-00";

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 258 in 4 bytes gives 2, 1, 0, 0.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

ListingRecord RecordOf(const DirectoryEntry& entry) {
  ListingRecord record;
  record.attributes = entry.attributes;
  record.name_field = NameField(entry.name);
  record.time = std::string(kTimeTemplate);
  record.date = std::string(kDateTemplate);
  WriteFileTime(record.time, entry.modified);
  WriteFileDate(record.date, entry.modified);
  // A size beyond 32 bits is held at 4294967295; a plain cast would wrap it to a small number.
  record.size = static_cast<std::uint32_t>(
      std::min<std::int64_t>(entry.size, std::numeric_limits<std::uint32_t>::max()));
  record.full_name = entry.name;
  return record;
}

}  // namespace

std::string ListingRecord::Packed() const {
  std::string out;
  // The fields add up to 2 + 13 + 8 + 8 + 4 = 35 bytes, which holds only while the three texts
  // keep their fixed lengths.
  AppendLittleEndian(out, static_cast<std::uint32_t>(attributes), 2);
  out += name_field;
  out += time;
  out += date;
  AppendLittleEndian(out, size, 4);
  return out;
}

DirectoryListing ListDirectory(std::string_view pattern, int attributes, int maximum) {
  DirectoryListing listing;
  std::vector<DirectoryEntry> entries;
  listing.status = ReadMatchingEntries(pattern, attributes, entries);
  if (listing.status != kOk) return listing;
  for (const DirectoryEntry& entry : entries) {
    if (static_cast<int>(listing.records.size()) >= maximum) break;
    listing.records.push_back(RecordOf(entry));
  }
  // An exact fit also counts as full: three entries with a maximum of 3 give kListingFull,
  // although nothing was left out.
  if (static_cast<int>(listing.records.size()) >= maximum) listing.status = kListingFull;
  return listing;
}

}  // namespace parvex
