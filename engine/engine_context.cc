// Record access with failure reporting, and the warning list.
#include "engine/engine_context.h"

namespace parvex {

// Once the run is aborted the store is not asked again and out keeps its earlier content, so
// callers must test the result before using it.
bool EngineContext::Get(std::int64_t i, std::string& out, std::string_view label) {
  if (aborted()) return false;
  Status s = store.Fetch(kRecordArray, i, out);
  if (s == kOk) return true;
  host.Fail(s, label);
  return false;
}

bool EngineContext::View(std::int64_t i, std::string_view& out, std::string_view label) {
  if (aborted()) return false;
  Status s = store.Peek(kRecordArray, i, out);
  if (s == kOk) return true;
  host.Fail(s, label);
  return false;
}

// Repeats the read through View only so that its failure reaches the host under this label; the
// answer is false even if the read succeeds.
bool EngineContext::FailedFetch(std::int64_t i, std::string_view label) {
  std::string_view unused;
  View(i, unused, label);
  return false;
}

// The watcher hears of a record only after the write succeeded, so the walk's index never runs
// ahead of the store. It is null until that index is built.
bool EngineContext::Put(std::int64_t i, std::string_view record, std::string_view label) {
  if (!Write(i, record, label)) return false;
  if (watcher) watcher->Stored(i, record);
  return true;
}

bool EngineContext::PutProcessed(std::int64_t i, std::string_view record, std::string_view label) {
  if (!Write(i, record, label)) return false;
  if (watcher) watcher->Processed(i);
  return true;
}

bool EngineContext::Write(std::int64_t i, std::string_view record, std::string_view label) {
  if (aborted()) return false;
  // The engine's marks keep a record's length: such a record is written over its old bytes,
  // and the store's space stays as the load left it.
  std::string_view old;
  // A failed Peek is not reported here: it merely selects Store, as an empty old record or a
  // different length does.
  bool same_length = store.Peek(kRecordArray, i, old) == kOk && !old.empty() && old.size() == record.size();
  Status s = same_length ? store.Overwrite(kRecordArray, i, 0, record) : store.Store(kRecordArray, i, record);
  if (s == kOk) return true;
  host.Fail(s, label);
  return false;
}

void EngineContext::Warn(std::string text) {
  if (interactive()) {
    host.PrintLine(text);
    return;
  }
  // Past the limit the text is dropped and only the flag records that more warnings came.
  if (static_cast<int>(warnings.size()) < kWarningLimit) {
    warnings.push_back(std::move(text));
  } else {
    too_many_warnings = true;
  }
}

bool EngineContext::StepAbort() {
  if (interactive()) return aborted();
  return host.CheckAbort();
}

}  // namespace parvex
