// Loading a file into line records.
#include "input/loader.h"

#include <string>

#include "input/line_cleaning.h"
#include "input/line_reader.h"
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

LoadResult InputFile(const LoadRequest& request, const LoadSettings& settings, LineStore& store,
                     Host& host, std::int64_t& longest_record) {
  const FlavourSizes sizes = SizesFor(settings.flavour);
  LineReader reader(sizes.reader_first_size, sizes.reader_growth_step, *settings.files);
  if (store.Exists(kRecordArray)) {
    reader.SetMost(static_cast<std::size_t>(store.Budget(kRecordArray) / kLongLineShare));
  }
  LoadResult result;
  result.last_index = request.first_index - 1;
  host.ShowStatus(LoadingText(request.label.empty() ? request.path : request.label));

  std::int64_t index = request.first_index;
  std::string expanded;
  std::string record;  // kept across lines for its capacity
  for (std::int64_t line_number = 1;; ++line_number, ++index) {
    std::string_view line;
    Status s = reader.ReadLine(request.path, line);
    while (s == kReadNeedsRoom) {
      reader.Grow();
      s = reader.ReadLine(request.path, line);
    }
    if (s == kReadEndOfFile) break;
    if (s == kReadTooLong) {
      result.store_full = true;
      break;
    }
    if (s != kOk) {
      host.Fail(s, kStep);
      break;
    }
    std::string_view text = CleanLine(line, settings, expanded);
    settings.layout.MakeRecordInto(record, request.file_digit, line_number, text);
    if (static_cast<std::int64_t>(record.size()) > longest_record) {
      longest_record = static_cast<std::int64_t>(record.size());
    }
    if (!settings.compare.case_sensitive) UpperCaseLetters(record);
    s = store.Store(kRecordArray, index, record);
    if (s == kStoreBeyondCount || s == kStoreNoRoom) {
      result.store_full = true;
      break;
    }
    if (s != kOk) {
      host.Fail(s, kStep);
      break;
    }
    result.last_index = index;
    if (host.CheckAbort()) break;
  }
  reader.Close();
  return result;
}

}  // namespace parvex
