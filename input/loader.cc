// Loading a file into line records.
#include "input/loader.h"

#include <limits>
#include <new>
#include <memory>
#include <system_error>
#include <string>

#include "input/line_cleaning.h"
#include "input/line_reader.h"
#include "input/record_feed.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex {
namespace {

// Turns the lines of a text file into records stored at consecutive elements of the record array.
// InputFile takes them from a RecordFeed, given by the caller or started here, and otherwise reads
// on its own thread; RecordMakingFor gives both ways the same cleaning, layout and upper-casing.
// Store results go through TakeStored and ends of reading through TakeEnd, so both ways end alike:
// a full store or a line too long sets store_full, while other failures go to Host::Fail.
constexpr std::string_view kStep = "InputFile";

bool HoldsTab(std::string_view line) { return line.find(kTab) != std::string_view::npos; }

// The record text of one line: its number removed, its tabs expanded, as the settings say.
std::string_view CleanLine(std::string_view line, const LoadSettings& settings,
                           std::string& expanded) {
  if (settings.compare.ignore_line_numbers && !line.empty()) line = StripLineNumber(line);
  // Lines without a tab bypass ExpandTabs, which can drop blanks at the end of a line in the
  // command-line flavour.
  if (settings.compare.expand_tabs && HoldsTab(line)) {
    const FlavourSizes sizes = SizesFor(settings.flavour);
    expanded = ExpandTabs(line, settings.compare.tab_length, sizes.tab_field_size, sizes.tab_rule);
    // The result now views expanded instead of the caller's line, so it holds only until the next
    // line reuses that string.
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

// How one stored record went; false when the load ends here.
bool TakeStored(Status s, std::size_t length, std::int64_t index, Host& host,
                std::int64_t& longest_record, LoadResult& result) {
  if (static_cast<std::int64_t>(length) > longest_record) {
    longest_record = static_cast<std::int64_t>(length);
  }
  // Either status means the array can take no more. That is an ordinary end of the load, told by
  // store_full and not passed to Fail.
  if (s == kStoreBeyondCount || s == kStoreNoRoom) {
    result.store_full = true;
    return false;
  }
  if (s != kOk) {
    host.Fail(s, kStep);
    return false;
  }
  // Set before the poll, so the record just stored still counts when Esc ends the load.
  result.last_index = index;
  return !host.CheckAbort();
}

// Stores one record; false when the load ends here.
bool StoreRecord(std::string_view record, std::int64_t index,
                 LineStore& store, Host& host, std::int64_t& longest_record, LoadResult& result) {
  return TakeStored(store.Store(kRecordArray, index, record), record.size(), index, host,
                    longest_record, result);
}

// Stores a batch's records from index on, where they lie when the store takes the batch's
// block over (else as copies); false when the load ends here.
bool StoreBatch(RecordBatch& batch, std::int64_t& index, LineStore& store, Host& host,
                std::int64_t& longest_record, LoadResult& result) {
  // A batch may bring nothing but the end of the reading; no block is then offered to the store.
  if (batch.ends.empty()) return true;
  const bool held = store.HoldBlock(kRecordArray, batch.bytes, batch.size) == kOk;
  std::size_t begin = 0;
  for (std::size_t end : batch.ends) {
    // Records lie end to end, so each end is the next begin: ends of 21, 37 and 57 give lengths of
    // 21, 16 and 20.
    const std::size_t length = end - begin;
    const Status s = held ? store.StoreHeld(kRecordArray, index, begin, length)
                          : store.Store(kRecordArray, index, batch.Record(begin, end));
    // TakeStored gets the element just written, while index moves on to the next; being a
    // reference, it carries over to the following batch.
    if (!TakeStored(s, length, index++, host, longest_record, result)) return false;
    begin = end;
  }
  return true;
}

// How the reader's end of the file ends the load.
void TakeEnd(Status s, Host& host, LoadResult& result) {
  if (s == kReadTooLong) {
    result.store_full = true;
  } else if (s != kReadEndOfFile) {
    host.Fail(s, kStep);
  }
}

// How the records of a file are made: lines cleaned, laid out, upper-cased as the settings
// say.
RecordMaking RecordMakingFor(const LoadSettings& settings, char digit) {
  RecordMaking making{settings.layout, digit, nullptr, !settings.compare.case_sensitive};
  if (settings.compare.ignore_line_numbers || settings.compare.expand_tabs) {
    // The settings are captured by value because a feed can run this on its worker after the
    // caller's settings are gone.
    making.clean = [settings](std::string_view line, std::string& scratch) {
      return CleanLine(line, settings, scratch);
    };
  }
  return making;
}

// Loads the feed's records from index on.
void LoadFromFeed(RecordFeed& feed, std::int64_t index, LineStore& store, Host& host,
                  std::int64_t& longest_record, LoadResult& result) {
  for (;;) {
    RecordBatch batch = feed.Next();
    // Running out of memory on the worker is raised again here, on the loading thread, before
    // anything of this batch is stored.
    if (batch.out_of_memory) throw std::bad_alloc();
    if (!StoreBatch(batch, index, store, host, longest_record, result)) return;
    // Looked at only after the batch is stored, so lines read before an error or the end of the
    // file are kept.
    if (batch.end != kOk) {
      TakeEnd(batch.end, host, result);
      return;
    }
  }
}

}  // namespace

std::vector<LineStart> PiecesAt(const std::vector<LineStart>& starts, std::size_t most) {
  if (starts.size() <= most) return starts;
  std::vector<LineStart> pieces;
  // With more starts than pieces the quotient is at least 1 and grows at each step, so no start is
  // taken twice. For 100 starts and most = 3, k * 101 / 4 - 1 gives elements 24, 49 and 74.
  for (std::size_t k = 1; k <= most; ++k) pieces.push_back(starts[k * (starts.size() + 1) / (most + 1) - 1]);
  return pieces;
}

std::size_t MostLine(const LineStore& store) {
  if (!store.Exists(kRecordArray)) return std::numeric_limits<std::size_t>::max();
  // A budget of 60000 allows lines of 15000 bytes.
  return static_cast<std::size_t>(store.Budget(kRecordArray) / kLongLineShare);
}

std::unique_ptr<RecordFeed> ReadAhead(const LoadRequest& request, const LoadSettings& settings,
                                      const LineStore& store, std::size_t batches_ahead) {
  return ReadAhead(request, settings, MostLine(store), batches_ahead);
}

std::unique_ptr<RecordFeed> ReadAhead(const LoadRequest& request, const LoadSettings& settings,
                                      std::size_t most_line, std::size_t batches_ahead) {
  // The file systems are compared by address: only the very object PosixFileSystem() returns is
  // read on a worker.
  if (!settings.read_ahead || settings.files != &PosixFileSystem()) return nullptr;
  const FlavourSizes sizes = SizesFor(settings.flavour);
  try {
    // The path is copied into a string since the request only views it and the feed may outlive
    // the caller's text.
    return std::make_unique<RecordFeed>(std::string(request.path), sizes.reader_first_size,
                                        sizes.reader_growth_step, most_line,
                                        RecordMakingFor(settings, request.file_digit), batches_ahead,
                                        request.pieces);
  } catch (const std::system_error&) {
    return nullptr;  // no thread to be had (an address-space or process limit)
  }
}

LoadResult InputFile(const LoadRequest& request, const LoadSettings& settings, LineStore& store,
                     Host& host, std::int64_t& longest_record, std::unique_ptr<RecordFeed> feed) {
  const FlavourSizes sizes = SizesFor(settings.flavour);
  LoadResult result;
  // Stays so if nothing is stored, which lets the caller continue from last_index + 1 even after
  // an empty file.
  result.last_index = request.first_index - 1;
  host.ShowStatus(LoadingText(request.label.empty() ? request.path : request.label));

  // Null again when no worker may or can be used; the loop below then does the reading.
  if (!feed) feed = ReadAhead(request, settings, store, RecordFeed::kBatchesAhead);
  if (feed) {
    LoadFromFeed(*feed, request.first_index, store, host, longest_record, result);
    return result;
  }

  // Without a worker: read on this thread.
  const RecordMaking making = RecordMakingFor(settings, request.file_digit);
  std::string scratch;
  std::int64_t index = request.first_index;
  LineReader reader(sizes.reader_first_size, sizes.reader_growth_step, *settings.files);
  reader.SetMost(MostLine(store));
  std::string record;  // kept across lines for its capacity
  // Line numbers start at 1 for each file, while index goes on from first_index: File2's first
  // line can be element 4.
  for (std::int64_t line_number = 1;; ++line_number, ++index) {
    std::string_view line;
    Status s = reader.ReadLine(request.path, line);
    // Growing once may not be enough, so the line is asked for again until it fits or another
    // status, such as kReadTooLong, comes back.
    while (s == kReadNeedsRoom) {
      reader.Grow();
      s = reader.ReadLine(request.path, line);
    }
    if (s != kOk) {
      TakeEnd(s, host, result);
      break;
    }
    const std::string_view text = making.clean ? making.clean(line, scratch) : line;
    settings.layout.MakeRecordInto(record, request.file_digit, line_number, text);
    // Done on the finished record, so the number fields pass through it as well as the text.
    if (making.upper_case) UpperCaseLetters(record);
    if (!StoreRecord(record, index, store, host, longest_record, result)) break;
  }
  reader.Close();
  return result;
}

}  // namespace parvex
