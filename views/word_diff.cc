// Word difference of two texts: pieces, common start and end, a bounded longest common
// subsequence of the middle, then the ranges of the pieces outside it.
#include "views/word_diff.h"

#include <algorithm>
#include <cstdint>

namespace parvex {
namespace {

// Splits both texts into pieces, finds the pieces they share and reports the byte ranges of the
// others. DiffWords sets the order: Pieces cuts, matching from both ends takes off the common
// start and end, KeepCommonMiddle aligns what remains, and RangesOf turns flags into ranges. The
// two kept vectors, one flag per piece and false at first, carry the result between steps, so a
// piece that no step marks counts as different.
constexpr unsigned char kFirstHighByte = 0x80;

// Words and blanks form runs, but a mark is one byte, so "==" gives two pieces. A newline is a
// mark too.
enum class PieceKind { kWord, kBlanks, kMark };

struct Piece {
  std::size_t begin;
  std::size_t end;
  PieceKind kind;
};

bool IsWordByte(unsigned char c) {
  return c >= kFirstHighByte || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z');
}
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

PieceKind KindOf(unsigned char c) {
  if (IsWordByte(c)) return PieceKind::kWord;
  if (IsBlank(c)) return PieceKind::kBlanks;
  return PieceKind::kMark;
}

// The pieces cover the text without gaps or overlap: "a  b;" gives [0,1), [1,3), [3,4), [4,5).
std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  std::size_t i = 0;
  while (i < text.size()) {
    PieceKind kind = KindOf(static_cast<unsigned char>(text[i]));
    std::size_t end = i + 1;
    if (kind != PieceKind::kMark) {
      while (end < text.size() && KindOf(static_cast<unsigned char>(text[end])) == kind) ++end;
    }
    pieces.push_back({i, end, kind});
    i = end;
  }
  return pieces;
}

unsigned char Folded(unsigned char c, bool ignore_case) {
  return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Holds views and references only, so the texts and piece vectors must outlive it.
struct Sides {
  std::string_view old_text, new_text;
  const std::vector<Piece>& old_pieces;
  const std::vector<Piece>& new_pieces;
  bool ignore_case;

  bool Same(std::size_t i, std::size_t j) const {
    const Piece& a = old_pieces[i];
    const Piece& b = new_pieces[j];
    // Equal lengths keep the index into new_text inside its piece below. Kinds need no check, as
    // equal bytes, folded or not, have the same kind.
    if (a.end - a.begin != b.end - b.begin) return false;
    for (std::size_t k = 0; k < a.end - a.begin; ++k) {
      if (Folded(static_cast<unsigned char>(old_text[a.begin + k]), ignore_case) !=
          Folded(static_cast<unsigned char>(new_text[b.begin + k]), ignore_case)) {
        return false;
      }
    }
    return true;
  }
};

// Marks the pieces of old [o1, o2) and new [n1, n2) that lie on one longest common
// subsequence as kept.
void KeepCommonMiddle(const Sides& s, std::size_t o1, std::size_t o2, std::size_t n1,
                      std::size_t n2, std::vector<bool>& old_kept, std::vector<bool>& new_kept) {
  std::size_t rows = o2 - o1;
  std::size_t columns = n2 - n1;
  // Returning here leaves the whole middle unmarked, hence different. The bound also keeps the
  // shorter side at 300 pieces or fewer, so a length fits in 16 bits.
  if (rows == 0 || columns == 0 || rows * columns > kWordDiffMaxPairs) return;
  // lengths[i][j]: the longest common run of old pieces from o1 + i and new pieces from n1 + j.
  std::vector<std::uint16_t> lengths((rows + 1) * (columns + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
    return lengths[i * (columns + 1) + j];
  };
  // Runs backwards because each cell reads the next row and column; the extra row and column of
  // zeros end the recursion.
  for (std::size_t i = rows; i-- > 0;) {
    for (std::size_t j = columns; j-- > 0;) {
      at(i, j) = s.Same(o1 + i, n1 + j) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                         : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::size_t i = 0, j = 0;
  while (i < rows && j < columns) {
    if (s.Same(o1 + i, n1 + j)) {
      old_kept[o1 + i++] = true;
      new_kept[n1 + j++] = true;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      // On a tie the old piece is skipped first, which settles which of several equally long
      // subsequences is kept.
      ++i;
    } else {
      ++j;
    }
  }
}

// The ranges of the pieces not kept; two ranges with only kept blanks between them join.
std::vector<ByteRange> RangesOf(const std::vector<Piece>& pieces, const std::vector<bool>& kept) {
  std::vector<ByteRange> ranges;
  std::size_t k = 0;
  while (k < pieces.size()) {
    if (kept[k]) {
      ++k;
      continue;
    }
    ByteRange range{pieces[k].begin, pieces[k].end};
    ++k;
    for (;;) {
      if (k < pieces.size() && !kept[k]) {
        range.end = pieces[k++].end;
      } else if (k + 1 < pieces.size() && pieces[k].kind == PieceKind::kBlanks && !kept[k + 1]) {
        // With "a and b" against "c or d" the blanks are kept, yet the old range grows from "a" to
        // "a and" to "a and b".
        range.end = pieces[k + 1].end;
        k += 2;
      } else {
        break;
      }
    }
    ranges.push_back(range);
  }
  return ranges;
}

}  // namespace

WordDifference DiffWords(std::string_view old_text, std::string_view new_text, bool ignore_case) {
  std::vector<Piece> old_pieces = Pieces(old_text);
  std::vector<Piece> new_pieces = Pieces(new_text);
  Sides sides{old_text, new_text, old_pieces, new_pieces, ignore_case};
  std::vector<bool> old_kept(old_pieces.size(), false);
  std::vector<bool> new_kept(new_pieces.size(), false);

  std::size_t o1 = 0, n1 = 0;
  while (o1 < old_pieces.size() && n1 < new_pieces.size() && sides.Same(o1, n1)) {
    old_kept[o1++] = true;
    new_kept[n1++] = true;
  }
  std::size_t o2 = old_pieces.size(), n2 = new_pieces.size();
  // Stopping at o1 and n1 keeps a piece from matching twice: for "a a" against "a", the start
  // takes the only new piece and " a" is reported.
  while (o2 > o1 && n2 > n1 && sides.Same(o2 - 1, n2 - 1)) {
    old_kept[--o2] = true;
    new_kept[--n2] = true;
  }
  KeepCommonMiddle(sides, o1, o2, n1, n2, old_kept, new_kept);
  return {RangesOf(old_pieces, old_kept), RangesOf(new_pieces, new_kept)};
}

}  // namespace parvex
