// The results of a command: relatedness, warnings, Delta and Composite.
#include "cli/results_writer.h"

#include <functional>
#include <vector>

#include "listing/listing_walk.h"
#include "toolbox/screen/cp437.h"

namespace parvex {
namespace {

class Writer {
 public:
  Writer(EngineContext& ctx, ListingDestination& out) : ctx_(ctx), out_(out) {}

  bool Line(std::string_view text, std::size_t mark_columns = 0) {
    if (ctx_.aborted()) return false;
    Status s = out_.WriteLine(text, mark_columns);
    // An output file that cannot be written ends its own command: the caller reports it.
    if (s != kOk && out_.IsFile()) return false;
    if (s != kOk) ctx_.host.Fail(s, "PrntThem");
    return !ctx_.aborted();
  }
  bool FieldLine(std::string_view text) { return Line(Field80(text)); }

  // One listing line, then the Esc check.
  bool Listed(std::string_view line) {
    return Line(line, MarkColumns(ctx_.rec)) && !ctx_.host.CheckAbort();
  }

  // The lines of one piece of a listing, written as Listed writes them one by one: each line
  // only while the run goes on, and the Esc check after each.
  bool ListedBlock(std::string_view bytes, const std::vector<std::size_t>& ends) {
    std::size_t let_through = 0;
    bool go_on = true;
    for (std::size_t end : ends) {
      if (ctx_.aborted()) {
        go_on = false;
        break;
      }
      let_through = end;
      if (ctx_.host.CheckAbort()) {
        go_on = false;
        break;
      }
    }
    Status s = out_.WriteListingBytes(bytes.substr(0, let_through));
    if (!s.ok() && out_.IsFile()) return false;
    if (!s.ok()) ctx_.host.Fail(s, "PrntThem");
    return go_on && !ctx_.aborted();
  }

  BlockSink BlockSinkOf() {
    return [this](std::string_view b, const std::vector<std::size_t>& e) { return ListedBlock(b, e); };
  }

  bool BeginDelta() {
    if (!FieldLine(" << Beginning of Deltas >> ")) return false;
    ctx_.host.ShowStatus(" << Printing Deltas >> ");
    return true;
  }
  // whole: the Delta was listed to its end.
  bool EndDelta(bool whole) {
    if (whole && !FieldLine(" << End of Deltas >> ")) return false;
    ctx_.host.ProgressStep();
    return whole;
  }
  bool BeginComposite() {
    if (!FieldLine(" << Beginning of Composite >>")) return false;
    ctx_.host.ShowStatus(" << Printing Composite >>");
    return true;
  }
  bool EndComposite(bool whole) {
    const char* end = " << End of Composite >>";
    if (whole) {
      if (!FieldLine(end)) return false;
    } else if (out_.IsFile()) {
      ctx_.host.PrintLine(Field80(end));
    } else {
      (void)out_.WriteLine(Field80(end));  // the listing stopped already; its end goes as far as it can
    }
    ctx_.host.ProgressStep();
    return whole;
  }

  // Whether the destination takes whole pieces, and in what form.
  bool BlockForm(LineFormat& format) const {
    bool utf8 = false;
    if (!out_.ListingBytesForm(utf8)) return false;
    format.mark_columns = MarkColumns(ctx_.rec);
    format.append_marks = utf8 ? &AppendCp437AsUtf8 : nullptr;
    return true;
  }

  bool Delta() {
    if (!BeginDelta()) return false;
    LineFormat format;
    bool whole = BlockForm(format)
                     ? ListDeltaBlocks(ctx_, format, BlockSinkOf())
                     : ListDelta(ctx_, [this](std::string_view l) { return Listed(l); });
    return EndDelta(whole);
  }

  bool Composite() {
    if (!BeginComposite()) return false;
    LineFormat format;
    bool whole = BlockForm(format)
                     ? ListCompositeBlocks(ctx_, CommandLineStyle(ctx_), format, BlockSinkOf())
                     : ListComposite(ctx_, CommandLineStyle(ctx_), [this](std::string_view l) { return Listed(l); });
    return EndComposite(whole);
  }

  // Both listings, the Composite's first pieces made while the Delta's last are written.
  bool DeltaThenComposite() {
    LineFormat format;
    if (!BlockForm(format)) return Delta() && Composite();
    if (!BeginDelta()) return false;
    bool composite_begun = false;
    const std::function<bool()> between = [this, &composite_begun] {
      if (!EndDelta(true)) return false;
      composite_begun = BeginComposite();
      return composite_begun;
    };
    const BothListed listed =
        ListDeltaThenCompositeBlocks(ctx_, CommandLineStyle(ctx_), format, BlockSinkOf(), between, BlockSinkOf());
    if (listed == BothListed::kNeither) return EndDelta(false);
    if (!composite_begun) return false;
    return EndComposite(listed == BothListed::kBoth);
  }

 private:
  EngineContext& ctx_;
  ListingDestination& out_;
};

}  // namespace

bool WriteResults(EngineContext& ctx, const ResultsRequest& request, ListingDestination& out) {
  Writer w(ctx, out);
  if (!request.relatedness.empty() && !w.Line(request.relatedness)) return false;
  for (const std::string& warning : ctx.warnings) {
    if (!w.FieldLine(warning)) return false;
  }
  if (ctx.too_many_warnings && !w.FieldLine("Too many warnings for reliability")) return false;
  if (request.delta_wanted && request.composite_wanted) {
    if (!w.DeltaThenComposite()) return false;
  } else {
    if (request.delta_wanted && !w.Delta()) return false;
    if (request.composite_wanted && !w.Composite()) return false;
  }
  return !ctx.aborted();
}

}  // namespace parvex
