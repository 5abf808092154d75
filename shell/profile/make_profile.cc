// Builds the binary profile Parvex.prf from its readable sources: options.txt (the option box
// and the records) and help.txt (the help lines and their topics). Run by the build; any fault
// in the sources stops the build with the file and line at fault.
//
//   make_profile OPTIONS HELP OUTPUT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "shell/profile_layout.h"

namespace layout = parvex::profile_layout;

namespace {

struct Topic {
  int first = 0;
  int count = 0;
};

// The line already contains the current value, which is kept apart as well because the file stores
// it twice. The topic is still a name here; Build looks it up, and uses source_line to report a
// name that help.txt does not define.
struct Record {
  std::string line;  // 42 characters
  std::string other;
  std::string current;
  std::string topic;
  int tab_stop = 0;
  int source_line = 0;
};

struct Box {
  int top = 0, left = 0, bottom = 0, right = 0;
};

[[noreturn]] void Stop(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
  std::exit(1);
}

// Reads in binary and drops a carriage return at the end of a line itself, so sources with either
// kind of line ending give the same profile on every platform.
std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Stop(file, 0, "cannot be read");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Splits a source line into words; a word in double quotes keeps its blanks ("" is empty).
std::vector<std::string> Words(const std::string& text, const std::string& file, int number) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '"') {
      // The search starts after the opening quote, and the word is taken without its quotes. For
      // "" the end is i + 1, so the length is 0 and an empty word is added.
      std::size_t end = text.find('"', i + 1);
      if (end == std::string::npos) Stop(file, number, "unclosed quote");
      words.push_back(text.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // A quote inside an unquoted word is an ordinary character, since only a word's first
      // character is tested for one.
      std::size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      words.push_back(text.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// Takes whole decimal numbers from 0 to 32767. The end pointer must reach the end of the word,
// which refuses "12x"; the empty word needs its own test because there the end is reached at once.
// A number too large for long comes back as the largest long and fails the range test.
int Number(const std::string& word, const std::string& file, int line) {
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || value < 0 || value > 32767) {
    Stop(file, line, "not a number: " + word);
  }
  return static_cast<int>(value);
}

// Tabs and other control characters are refused, as are all bytes above 0x7E, so one character is
// one byte and the fixed field widths hold.
bool PlainAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Pads to the three characters that ApplyOptions compares: "On" becomes "On ". An empty quoted
// word becomes three blanks, which stands for no value.
std::string Value(const std::string& word, const std::string& file, int line) {
  if (word.size() > static_cast<std::size_t>(layout::kValueLength)) {
    Stop(file, line, "a value has at most 3 characters: " + word);
  }
  return word + std::string(layout::kValueLength - word.size(), ' ');
}

// An option's line: the label, a leader of dots (when there is a value), and the current value
// in characters 40-42.
std::string OptionLine(const std::string& label, const std::string& value,
                       const std::string& file, int line) {
  const std::size_t label_room = layout::kLineValueOffset - 1;  // a blank before the value
  if (label.size() > label_room) Stop(file, line, "label longer than 38 characters: " + label);
  std::string text = label;
  bool has_value = value != std::string(layout::kValueLength, ' ');
  // The leader needs room for its blank and at least two dots within 38 characters. A label of 20
  // gets a blank and 17 dots; one of 35 gets a blank and 2 dots; from 36 on there are only blanks.
  if (has_value && text.size() + 2 < label_room) {
    text += ' ';
    while (text.size() < label_room) text += '.';
  }
  // Fills up to character 39, so the value starts at character 40 whatever the length of the
  // label.
  text.resize(layout::kLineValueOffset, ' ');
  return text + value;
}

// options.txt: "box TOP LEFT BOTTOM RIGHT", "heading TEXT TOPIC" and
// "option LABEL VALUE OTHER TOPIC [tab N]" lines; "@" lines and empty lines are comments.
void ReadOptions(const std::string& file, Box& box, std::vector<Record>& records) {
  bool have_box = false;
  std::vector<std::string> lines = ReadLines(file);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    int number = i + 1;
    // Comments are passed over before the ASCII check, so they may hold other characters.
    if (lines[i].empty() || lines[i][0] == '@') continue;
    if (!PlainAscii(lines[i])) Stop(file, number, "only plain ASCII characters");
    std::vector<std::string> w = Words(lines[i], file, number);
    if (w.empty()) continue;
    if (w[0] == "box" && w.size() == 5) {
      box = {Number(w[1], file, number), Number(w[2], file, number), Number(w[3], file, number),
             Number(w[4], file, number)};
      have_box = true;
    } else if (w[0] == "heading" && w.size() == 3) {
      if (w[1].size() > static_cast<std::size_t>(layout::kLineLength)) {
        Stop(file, number, "heading longer than 42 characters");
      }
      Record r;
      r.line = w[1] + std::string(layout::kLineLength - w[1].size(), ' ');
      // Blank values mark a heading; the check of records 1 and 2 at the end goes by them.
      r.other = r.current = std::string(layout::kValueLength, ' ');
      r.topic = w[2];
      r.source_line = number;
      records.push_back(r);
    } else if (w[0] == "option" && (w.size() == 5 || (w.size() == 7 && w[5] == "tab"))) {
      Record r;
      r.current = Value(w[2], file, number);
      r.other = Value(w[3], file, number);
      r.line = OptionLine(w[1], r.current, file, number);
      r.topic = w[4];
      r.source_line = number;
      // Without "tab N" the stop stays 0, which ApplyOptions reads as the default of 8.
      if (w.size() == 7) r.tab_stop = Number(w[6], file, number);
      records.push_back(r);
    } else {
      Stop(file, number, "not a box, heading or option line");
    }
  }
  if (!have_box) Stop(file, 0, "no box line");
  int n = static_cast<int>(records.size());
  // The reader's arrays have fixed room for kMaxRecords, so a longer list is stopped here.
  if (n < layout::kMinRecords || n > layout::kMaxRecords) {
    Stop(file, 0, "3 to 12 records are needed, not " + std::to_string(n));
  }
  // Records 1 and 2 must show no value, because ApplyOptions and KeepLoadedValues start at the
  // first option after them.
  for (int k = 0; k < layout::kHeadingRecords; ++k) {
    if (records[k].current != std::string(layout::kValueLength, ' ')) {
      Stop(file, records[k].source_line, "records 1 and 2 are headings");
    }
  }
}

// help.txt: one help line per source line (at most 66 characters), and directives:
//   "@topic NAME FIRST COUNT"  a topic; FIRST is the line that follows ("+" takes it as it is)
//   "@at LINE"                 blank help lines up to LINE
//   "@ ..."                    a comment
void ReadHelp(const std::string& file, std::vector<std::string>& help,
              std::map<std::string, Topic>& topics) {
  std::vector<std::string> lines = ReadLines(file);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    int number = i + 1;
    const std::string& text = lines[i];
    // The number the next help line will get, counted from 0.
    int here = static_cast<int>(help.size());
    // The two directives are tested before the general "@" branch below, which would otherwise
    // skip them as comments.
    if (text.rfind("@topic ", 0) == 0) {
      std::vector<std::string> w = Words(text, file, number);
      if (w.size() != 4) Stop(file, number, "@topic NAME FIRST COUNT");
      int first = w[2] == "+" ? here : Number(w[2], file, number);
      // A written FIRST only checks the position and does not move it. If lines added further up
      // shift the text, the build stops here and the topic does not open at the wrong line.
      if (first != here) {
        Stop(file, number, "topic " + w[1] + " is to start at line " + w[2] +
                               " but the next line is " + std::to_string(here));
      }
      if (topics.count(w[1]) != 0) Stop(file, number, "topic named twice: " + w[1]);
      topics[w[1]] = {first, Number(w[3], file, number)};
    } else if (text.rfind("@at ", 0) == 0) {
      int line = Number(text.substr(4), file, number);
      if (line < here) Stop(file, number, "help line " + std::to_string(line) + " is passed");
      help.resize(line, "");
    } else if (!text.empty() && text[0] == '@') {
      continue;
    } else {
      // An empty source line comes this way too and becomes a blank help line.
      if (text.size() > static_cast<std::size_t>(layout::kHelpLineLength)) {
        Stop(file, number, "help line longer than 66 characters");
      }
      if (!PlainAscii(text)) Stop(file, number, "only plain ASCII characters");
      help.push_back(text);
    }
  }
  // The lines of a topic follow its directive, so the counts can only be checked when the whole
  // file has been read. First 10 with count 3 needs at least 13 help lines.
  for (const auto& [name, topic] : topics) {
    if (topic.count < 1 || topic.first + topic.count > static_cast<int>(help.size())) {
      Stop(file, 0, "topic " + name + " reaches past the last help line");
    }
  }
}

// Lays out the file as header, n records and help text, in that order. The base is the offset
// where the help begins, and it goes into the header so that a reader can find the help whatever
// the number of records. Bytes that no field covers stay zero.
std::string Build(const Box& box, const std::vector<Record>& records,
                  const std::vector<std::string>& help, const std::map<std::string, Topic>& topics,
                  const std::string& options_file) {
  const int n = static_cast<int>(records.size());
  const int base = layout::kHeaderLength + n * layout::kRecordLength;
  std::string bytes(base, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  layout::WriteWord(data + layout::kWordHeaderLength, layout::kHeaderLength);
  layout::WriteWord(data + layout::kWordHelpBase, base);
  layout::WriteWord(data + layout::kWordRecordCount, n);
  layout::WriteWord(data + layout::kWordBoxTop, box.top);
  layout::WriteWord(data + layout::kWordBoxLeft, box.left);
  layout::WriteWord(data + layout::kWordBoxBottom, box.bottom);
  layout::WriteWord(data + layout::kWordBoxRight, box.right);
  layout::WriteWord(data + layout::kWordRecordLength, layout::kRecordLength);
  for (int k = 0; k < n; ++k) {
    const Record& r = records[k];
    // Uses find, since indexing the map would quietly add a missing topic.
    auto found = topics.find(r.topic);
    if (found == topics.end()) Stop(options_file, r.source_line, "no help topic " + r.topic);
    std::uint8_t* record = data + layout::kHeaderLength + k * layout::kRecordLength;
    // The order is fixed by the record's layout: 42 characters of line, then the other value at
    // offset 42 and the current one at 45. Each part must have its full width, or the parts after
    // it would shift.
    std::string text = r.line + r.other + r.current;
    std::copy(text.begin(), text.end(), record);
    layout::WriteWord(record + layout::kHelpFirstOffset, found->second.first);
    layout::WriteWord(record + layout::kHelpCountOffset, found->second.count);
    layout::WriteWord(record + layout::kTabStopOffset, r.tab_stop);
  }
  for (const std::string& line : help) {
    // Each help line is stored at 66 characters with no line end, so line i begins at base + i *
    // 66. ReadHelp has refused longer lines; with one, the subtraction would wrap round to a huge
    // count.
    bytes += line + std::string(layout::kHelpLineLength - line.size(), ' ');
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_profile OPTIONS HELP OUTPUT\n");
    return 2;
  }
  Box box;
  std::vector<Record> records;
  std::vector<std::string> help;
  std::map<std::string, Topic> topics;
  ReadOptions(argv[1], box, records);
  ReadHelp(argv[2], help, topics);
  // The bytes are complete before the output is opened, so a fault in the sources leaves an
  // existing profile as it was.
  std::string bytes = Build(box, records, help, topics, argv[1]);
  // Binary mode matters: a text stream on Windows would turn each byte 0x0A into two and shift
  // everything behind it.
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, so that one check catches a failed open, a failed write and a failed flush
  // of the last bytes.
  if (!out) Stop(argv[3], 0, "cannot be written");
  return 0;
}
