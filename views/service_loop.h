// The service loop after a browse or a comparison: the Function Bar with its pick box, from
// which the user opens the first view (window 2: the Composite, or File1) and the second
// (window 3: the Delta, or File2), shows both at once in a split view, changes options, and
// saves or prints. The user can jump between the two views; each keeps its position and its
// window image while the other is in front.
//
// RunServices is the dispatch around Service: it runs Service again in the new line mode
// whenever the options asked for the large mode to be switched on or off.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/ui_context.h"
#include "views/function_bar.h"
#include "views/line_source.h"
#include "views/service_actions.h"
#include "views/view_search.h"
#include "views/view_state.h"

namespace parvex {

// Help topics of the two views.
constexpr HelpTopic kFirstViewHelp{142, 11};
constexpr HelpTopic kSecondViewHelp{155, 14};
constexpr int kMessageRow = 2;  // the viewer's messages are shown here
constexpr int kCompareStartOffset = 3;
constexpr int kBrowseStartOffset = 1;

struct LineRange {
  std::int64_t first = 1;
  std::int64_t last = 0;
  std::int64_t count() const { return last - first + 1; }
};

// What the views show: the ranges of the source (the record array) for windows 2 and 3.
struct ServiceListing {
  bool browsing = false;
  std::string file1;  // as entered (with their folders)
  std::string file2;  // empty when one file is browsed
  LineRange first;    // window 2: the Composite, or File1's records
  LineRange second;   // window 3: the Delta, or File2's records
  int longest_line = kStartLongestLine;
  bool ignore_case = false;  // the comparison ignored case (the word highlight and search do)
  int record_width = 5;      // number width W of the comparison's records (5 up to 9999 lines)
};

enum class ServiceEnd { kEsc, kLineModeChange };

// One run of Service, and the views it drives.
class ServiceLoop {
 public:
  ServiceLoop(UiContext& ui, const ServiceListing& listing, const LineSource& source,
              ServiceActions& actions);
  ServiceLoop(const ServiceLoop&) = delete;
  ServiceLoop& operator=(const ServiceLoop&) = delete;

  ServiceEnd Run();

 private:
  struct ViewRun {
    bool saved = false;      // the state and window image are saved for a return
    bool suspended = false;  // left by a switch: it can be taken up again
    ViewState state;
  };

  // DoService (which 0, window 2) and DoService1 (which 1, window 3): the number of the view
  // to go to, or 0 after Esc.
  int RunView(int which);
  void EnterView(int which);
  int ViewKeys(int which);
  void LeaveWithEsc(int which);
  void LeaveForOther(int which);
  ViewState FreshState(int which, const ScreenRect& window) const;

  void StartSplit();
  void EndSplit();
  void FitViewWindows();
  bool LineModeChangeWanted() const;

  // The fatal-error box for a screen-stack failure of step label.
  void ReportStack(Status status, const char* label);
  void SaveRect(int slot, const ScreenRect& rect, int frame, const char* label);
  void RestoreRect(int slot, const ScreenRect& rect, const char* label);

  UiContext& ui_;
  const ServiceListing& listing_;
  const LineSource& source_;
  ServiceActions& actions_;
  BarNames names_;
  std::array<ViewRun, 2> views_;
  std::array<int, 16> slots_{};  // screen-stack slot per window number, 0 until first used
  bool split_view_ = false;
  bool split_setup_ = false;
  SearchState search_;  // the last text searched for, in either view
};

// The dispatch around Service.
void RunServices(UiContext& ui, const ServiceListing& listing, const LineSource& source,
                 ServiceActions& actions);

}  // namespace parvex
