// Reading and writing the columns of a line record.
#include "engine/line_record.h"

#include <algorithm>


namespace parvex {
std::string_view LineRecord::Prefix(std::string_view record) const {
  // A record shorter than the prefix comes back whole.
  return record.substr(0, std::min(record.size(), static_cast<std::size_t>(layout_.prefix_length())));
}

// Key leaves out prefix and trailer, so line numbers do not count as text. Only the space
// character is blank: a tab makes the record non-blank.
bool LineRecord::IsBlank(std::string_view record) const {
  std::string_view key = Key(record);
  return std::all_of(key.begin(), key.end(), [](char c) { return c == ' '; });
}

// Replaces only as many columns as field has, so a lone tick leaves the partner columns as they
// were. A longer field is cut to the mark width, and the record never changes length.
void LineRecord::SetMarkField(std::string& record, std::string_view field) const {
  std::size_t at = static_cast<std::size_t>(layout_.mark_column() - 1);
  std::size_t n = std::min(field.size(), static_cast<std::size_t>(layout_.mark_width()));
  if (at + n <= record.size()) record.replace(at, n, field.substr(0, n));
}

// Partner 12 at W = 5 gives the tick, two blanks and 12; the digit in the last column is what
// makes Type answer kPaired.
void LineRecord::SetPartner(std::string& record, std::int64_t partner) const {
  std::string field(1, kTick);
  field += layout_.Number(partner, layout_.partner_width());
  SetMarkField(record, field);
}

void LineRecord::SetNumberField(std::string& record, std::int64_t number) const {
  std::size_t at = static_cast<std::size_t>(layout_.number_column() - 1);
  std::size_t n = static_cast<std::size_t>(layout_.number_width());
  if (at + n <= record.size()) layout_.WriteNumber(record.data() + at, number, layout_.number_width());
}

void LineRecord::SetTrailer(std::string& record, std::string_view trailer) const {
  if (!layout_.HasTrailer(record)) return;
  std::size_t n = static_cast<std::size_t>(layout_.trailer_length());
  // The record keeps its length only if trailer fills all n columns.
  if (record.size() >= n) record.replace(record.size() - n, n, trailer.substr(0, n));
}

std::string LineRecord::MarkField(char mark, std::string_view code, char last) const {
  std::string field(static_cast<std::size_t>(layout_.mark_width()), ' ');
  field[0] = mark;
  // At width 5 a last character leaves room for 3 code characters, without one 4, so De!# fits
  // whole.
  std::size_t room = field.size() - 1 - (last ? 1 : 0);
  field.replace(1, std::min(room, code.size()), code.substr(0, room));
  if (last) field.back() = last;
  return field;
}

void LineRecord::WriteMarkField(std::string& record, char mark, std::string_view code, char last) const {
  std::size_t at = static_cast<std::size_t>(layout_.mark_column() - 1);
  std::size_t width = static_cast<std::size_t>(layout_.mark_width());
  if (at + width > record.size()) return;
  char* field = record.data() + at;
  // Blanks go in first, so digits of an earlier partner cannot outlive a shorter code.
  std::fill(field, field + width, ' ');
  field[0] = mark;
  std::size_t room = width - 1 - (last ? 1 : 0);
  std::copy_n(code.data(), std::min(room, code.size()), field + 1);
  if (last) field[width - 1] = last;
}

// 100 gives 34 and 33, the characters "!. From 22200 on the first character stays at 255, so codes
// repeat every hundred.
std::string LineRecord::SeqCode(std::int64_t n) { return std::string{SeqCodeFirst(n), SeqCodeSecond(n)}; }

bool LineRecord::TextOrderLess(std::string_view a, std::string_view b) const {
  int c = Key(a).compare(Key(b));
  if (c != 0) return c < 0;
  // Blank-padded numbers of one width compare as text in numeric order.
  return Trailer(a).compare(Trailer(b)) < 0;
}

bool LineRecord::FinalOrderLess(std::string_view a, std::string_view b) const {
  // The mark column plus two code characters; later ones, such as the !# of De!#, do not affect
  // the order.
  std::size_t key = static_cast<std::size_t>(layout_.mark_column() + 2);
  int c = a.substr(0, std::min(a.size(), key)).compare(b.substr(0, std::min(b.size(), key)));
  if (c != 0) return c < 0;
  return Trailer(a).compare(Trailer(b)) < 0;
}

}  // namespace parvex
