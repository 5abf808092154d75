// Word similarity of lines and the change pairing of a gap.
#include "engine/changed_lines.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/composite_marks.h"

namespace parvex {
namespace {

constexpr float kAcceptScore = 0.5f;   // a pair must score above this
// An identical line ends the search at once, so this only has to lie above kAcceptScore; a word
// score can be higher still.
constexpr float kIdenticalScore = 0.5f * 2.0f;
constexpr std::size_t kMaxWords = 40;  // words of a File1 line that count

std::string_view Trim(std::string_view t) {
  std::size_t b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = t.find_last_not_of(' ');
  return t.substr(b, e - b + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The views returned point into padded, not into text, so padded must outlive them and stay
// unchanged while they are used.
std::vector<std::string_view> Words(std::string_view text, std::string& padded) {
  padded.clear();
  for (char c : Trim(text)) {
    if (c == '(' || c == ')') {
      padded += ' ';
      padded += c;
      padded += ' ';
    } else {
      padded += c;
    }
  }
  std::vector<std::string_view> words;
  std::string_view rest(padded);
  while (true) {
    std::size_t b = rest.find_first_not_of(' ');
    if (b == std::string_view::npos) break;
    std::size_t e = rest.find(' ', b);
    words.push_back(rest.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
    if (e == std::string_view::npos) break;
    rest = rest.substr(e);
  }
  return words;
}

int CountWords(std::string_view text) {
  std::string padded;
  return static_cast<int>(Words(text, padded).size());
}

namespace {

// The score is common squared over w1 * w2, with common starting at 1. For "p q r s" against "p q
// t u" it is 3 * 3 / (4 * 4) = 0.5625, enough to pair; with one shared word it is 4 / 16 = 0.25,
// too little.
float ScoreWords(const std::vector<std::string_view>& words1, std::string_view t2) {
  int w1 = static_cast<int>(words1.size());
  int w2 = CountWords(t2);
  if (w1 <= 0 || w2 <= 0) return 0.0f;
  int common = 1;
  for (std::string_view w : words1) {
    if (t2.find(w) != std::string_view::npos) ++common;
  }
  return static_cast<float>(common) * static_cast<float>(common) /
         (static_cast<float>(w1) * static_cast<float>(w2));
}

std::vector<std::string_view> KeptWords(std::string_view t1, std::string& padded) {
  std::vector<std::string_view> words = Words(t1, padded);
  // Only the File1 side is cut; a File2 line's words all count in w2.
  if (words.size() > kMaxWords) words.resize(kMaxWords);
  return words;
}

}  // namespace

float WordScore(std::string_view t1, std::string_view t2) {
  std::string padded;
  return ScoreWords(KeptWords(t1, padded), Trim(t2));
}

// Pairing is greedy in File1 order: an earlier line keeps its pick even if a later one would score
// higher with it. Element first2 must be readable even when the File2 range is empty.
bool GetChngedLines(EngineContext& ctx, std::int64_t first1, std::int64_t first2,
                    std::int64_t end1, std::int64_t end2) {
  // 0 stands for no pick, as elements are numbered from 1. The max keeps a reversed range from
  // becoming a huge size.
  std::vector<std::int64_t> choice(static_cast<std::size_t>(std::max<std::int64_t>(0, end1 - first1)), 0);
  std::unordered_set<std::int64_t> taken;
  bool changed = false;
  std::string last_examined;
  if (!ctx.Get(first2, last_examined, "GetChngedLines")) return false;
  std::string r1, padded;
  for (std::int64_t j = first1; j < end1; ++j) {
    if (!ctx.Get(j, r1, "GetChngedLines")) return false;
    if (ctx.rec.IsProcessed(r1)) continue;
    std::string_view t1 = Trim(ctx.rec.Key(r1));
    std::vector<std::string_view> words1 = KeptWords(t1, padded);
    float best = 0.0f;
    std::int64_t pick = 0;
    for (std::int64_t m = first2; m < end2; ++m) {
      if (taken.count(m)) continue;
      std::string_view peek;
      if (!ctx.View(m, peek, "GetChngedLines")) return false;
      if (ctx.rec.IsProcessed(peek)) continue;
      // Copied because the lent view lasts only until the array changes, while this record's line
      // number is still needed to place the deletions after the marking.
      last_examined.assign(peek);
      std::string_view t2 = Trim(ctx.rec.Key(last_examined));
      if (t2.empty()) continue;
      bool same = ctx.interactive() ? EqualNoCase(t1, t2) : t1 == t2;
      if (same) {
        best = kIdenticalScore;
        pick = m;
        break;
      }
      float score = ScoreWords(words1, t2);
      // Strictly greater, so among equal scores the earliest File2 line wins.
      if (score > best) {
        best = score;
        pick = m;
      }
    }
    if (best > kAcceptScore) {
      choice[static_cast<std::size_t>(j - first1)] = pick;
      taken.insert(pick);
      changed = true;
    }
  }
  // Marks are written only after every choice is made, so the scoring above sees the records as
  // they stood on entry.
  if (changed) {
    std::string old_record, new_record;
    for (std::int64_t j = first1; j < end1; ++j) {
      std::int64_t m = choice[static_cast<std::size_t>(j - first1)];
      if (m == 0) continue;
      if (!ctx.Get(j, old_record, "GetChngedLines") || !ctx.Get(m, new_record, "GetChngedLines")) return false;
      if (!ProcChange(ctx, old_record, new_record, j, m)) return false;
    }
  }
  std::string r;
  for (std::int64_t m = first2; m < end2; ++m) {
    if (!ctx.Get(m, r, "GetChngedLines")) return false;
    // Records just marked Is carry mu and are passed over; Insert itself leaves alone what was
    // processed earlier.
    if (ctx.rec.MarkColumn(r) != ctx.marks.mu) Insert(ctx, m, m, true);
  }
  std::int64_t position = PositionBefore(ctx, last_examined);
  for (std::int64_t j = first1; j < end1; ++j) {
    if (!ctx.Get(j, r, "GetChngedLines")) return false;
    if (ctx.rec.MarkColumn(r) != ctx.marks.mu) Delete(ctx, j, position, j, true);
  }
  // Insert and Delete do not report a failed store in their results, so the abort flag is asked
  // here.
  return !ctx.aborted();
}

}  // namespace parvex
