// Loading a file into line records.
#include "input/loader.h"

#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <string>

#include "input/line_cleaning.h"
#include "input/line_reader.h"
#include "input/record_feed.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex {
namespace {

constexpr std::string_view kStep = "InputFile";

bool HoldsTab(std::string_view line) { return line.find(kTab) != std::string_view::npos; }

// The record text of one line: its number removed, its tabs expanded, as the settings say.
std::string_view CleanLine(std::string_view line, const LoadSettings& settings,
                           std::string& expanded) {
  if (settings.compare.ignore_line_numbers && !line.empty()) line = StripLineNumber(line);
  if (settings.compare.expand_tabs && HoldsTab(line)) {
    const FlavourSizes sizes = SizesFor(settings.flavour);
    expanded = ExpandTabs(line, settings.compare.tab_length, sizes.tab_field_size, sizes.tab_rule);
    line = expanded;
  }
  return line;
}

}  // namespace

std::string LoadingText(std::string_view name) {
  std::string text = "<< Loading ";
  text += name;
  text += " >>";
  return text;
}

namespace {

// Stores one record; false when the load ends here.
bool StoreRecord(std::string_view record, std::int64_t index,
                 LineStore& store, Host& host, std::int64_t& longest_record, LoadResult& result) {
  if (static_cast<std::int64_t>(record.size()) > longest_record) {
    longest_record = static_cast<std::int64_t>(record.size());
  }
  Status s = store.Store(kRecordArray, index, record);
  if (s == kStoreBeyondCount || s == kStoreNoRoom) {
    result.store_full = true;
    return false;
  }
  if (s != kOk) {
    host.Fail(s, kStep);
    return false;
  }
  result.last_index = index;
  return !host.CheckAbort();
}

// How the reader's end of the file ends the load.
void TakeEnd(Status s, Host& host, LoadResult& result) {
  if (s == kReadTooLong) {
    result.store_full = true;
  } else if (s != kReadEndOfFile) {
    host.Fail(s, kStep);
  }
}

}  // namespace

LoadResult InputFile(const LoadRequest& request, const LoadSettings& settings, LineStore& store,
                     Host& host, std::int64_t& longest_record) {
  const FlavourSizes sizes = SizesFor(settings.flavour);
  std::size_t most = std::numeric_limits<std::size_t>::max();
  if (store.Exists(kRecordArray)) {
    most = static_cast<std::size_t>(store.Budget(kRecordArray) / kLongLineShare);
  }
  LoadResult result;
  result.last_index = request.first_index - 1;
  host.ShowStatus(LoadingText(request.label.empty() ? request.path : request.label));

  // The record of one line: cleaned, laid out, upper-cased as the settings say.
  std::string expanded;
  auto make = [&settings, digit = request.file_digit, expanded](
                  std::string_view line, std::int64_t line_number, std::string& record) mutable {
    std::string_view text = CleanLine(line, settings, expanded);
    settings.layout.MakeRecordInto(record, digit, line_number, text);
    if (!settings.compare.case_sensitive) UpperCaseLetters(record);
  };

  std::int64_t index = request.first_index;
  std::optional<RecordFeed> feed;
  if (settings.read_ahead && settings.files == &PosixFileSystem()) {
    try {
      feed.emplace(std::string(request.path), sizes.reader_first_size, sizes.reader_growth_step,
                   most, make);
    } catch (const std::system_error&) {
      // No thread to be had (an address-space or process limit): read on this thread.
    }
  }
  if (feed) {
    for (;;) {
      RecordBatch batch = feed->Next();
      if (batch.out_of_memory) throw std::bad_alloc();
      std::size_t begin = 0;
      for (std::size_t end : batch.ends) {
        std::string_view record(batch.bytes.data() + begin, end - begin);
        begin = end;
        if (!StoreRecord(record, index++, store, host, longest_record, result)) {
          return result;
        }
      }
      if (batch.end != kOk) {
        TakeEnd(batch.end, host, result);
        return result;
      }
    }
  }

  LineReader reader(sizes.reader_first_size, sizes.reader_growth_step, *settings.files);
  reader.SetMost(most);
  std::string record;  // kept across lines for its capacity
  for (std::int64_t line_number = 1;; ++line_number, ++index) {
    std::string_view line;
    Status s = reader.ReadLine(request.path, line);
    while (s == kReadNeedsRoom) {
      reader.Grow();
      s = reader.ReadLine(request.path, line);
    }
    if (s != kOk) {
      TakeEnd(s, host, result);
      break;
    }
    make(line, line_number, record);
    if (!StoreRecord(record, index, store, host, longest_record, result)) break;
  }
  reader.Close();
  return result;
}

}  // namespace parvex
