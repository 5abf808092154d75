// For tests: a small model of a VT100-style terminal that renders the bytes the terminal
// console writes into rows of text, so that tests can check what the user would see. It knows
// what the console uses: printable bytes (a UTF-8 sequence fills one cell), CR, LF, BEL, cursor
// position (CSI row;col H), erase display (CSI 2 J), scroll region (CSI top;bottom r), the
// cursor's visibility (CSI ? 25 l/h), attributes (CSI ... m, ignored), save and restore of
// the cursor (ESC 7, ESC 8), and the pending wrap at the right edge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvex {

class VtScreen {
 public:
  VtScreen(int rows, int columns)
      : rows_(rows), columns_(columns), bottom_(rows), cells_(Blank()) {}

  void Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = Step(bytes, i);
  }

  // Row n (from 1) without its trailing blanks.
  std::string Row(int n) const {
    std::string text;
    for (const std::string& cell : cells_[static_cast<std::size_t>(n - 1)]) text += cell;
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool whole_screen_scrolls() const { return top_ == 1 && bottom_ == rows_; }
  int bells() const { return bells_; }

 private:
  using Grid = std::vector<std::vector<std::string>>;
  Grid Blank() const {
    return Grid(static_cast<std::size_t>(rows_),
                std::vector<std::string>(static_cast<std::size_t>(columns_), " "));
  }

  std::size_t Step(std::string_view bytes, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) return Escape(bytes, i + 1);
    if (c == '\r') {
      column_ = 1;
      wrap_pending_ = false;
    } else if (c == '\n') {
      LineFeed();
    } else if (c == '\a') {
      ++bells_;
    } else {
      std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      Put(std::string(bytes.substr(i, length)));
      return i + length;
    }
    return i + 1;
  }

  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i >= bytes.size()) return i;
    if (bytes[i] == '7') {
      saved_row_ = row_;
      saved_column_ = column_;
      return i + 1;
    }
    if (bytes[i] == '8') {
      row_ = saved_row_;
      column_ = saved_column_;
      wrap_pending_ = false;
      return i + 1;
    }
    if (bytes[i] != '[') return i + 1;
    std::size_t end = i + 1;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
    if (end >= bytes.size()) return end;
    Control(bytes.substr(i + 1, end - i - 1), bytes[end]);
    return end + 1;
  }

  static std::vector<int> Numbers(std::string_view params) {
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        numbers.push_back(any ? value : 0);
        value = 0;
        any = false;
      }
    }
    if (any) numbers.push_back(value);
    return numbers;
  }

  void Control(std::string_view params, char final_byte) {
    std::vector<int> n = Numbers(params);
    auto at = [&](std::size_t k, int fallback) {
      return k < n.size() && n[k] > 0 ? n[k] : fallback;
    };
    if (!params.empty() && params[0] == '?') {
      if (params == "?25" && final_byte == 'l') cursor_visible_ = false;
      if (params == "?25" && final_byte == 'h') cursor_visible_ = true;
    } else if (final_byte == 'H') {
      row_ = Clamp(at(0, 1), rows_);
      column_ = Clamp(at(1, 1), columns_);
      wrap_pending_ = false;
    } else if (final_byte == 'J' && at(0, 0) == 2) {
      cells_ = Blank();
    } else if (final_byte == 'r') {
      top_ = at(0, 1);
      bottom_ = at(1, rows_);
      row_ = 1;
      column_ = 1;
      wrap_pending_ = false;
    }
  }

  static int Clamp(int value, int highest) { return value < 1 ? 1 : value > highest ? highest : value; }

  void LineFeed() {
    wrap_pending_ = false;
    if (row_ == bottom_) {
      for (int r = top_; r < bottom_; ++r) {
        cells_[static_cast<std::size_t>(r - 1)] = cells_[static_cast<std::size_t>(r)];
      }
      cells_[static_cast<std::size_t>(bottom_ - 1)].assign(static_cast<std::size_t>(columns_), " ");
    } else if (row_ < rows_) {
      ++row_;
    }
  }

  void Put(std::string cell) {
    if (wrap_pending_) {
      column_ = 1;
      LineFeed();
    }
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
        std::move(cell);
    if (column_ == columns_) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
  }

  int rows_;
  int columns_;
  int top_ = 1;
  int bottom_;
  Grid cells_;
  int row_ = 1;
  int column_ = 1;
  int saved_row_ = 1;
  int saved_column_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
};

}  // namespace parvex
