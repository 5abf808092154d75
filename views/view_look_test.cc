// How the views look after a comparison of files with their own UTF-8 text: the characters
// (accented letters, a dash, CJK characters over two cells, an invalid byte as its glyph), the
// marks in their kind's colour, the differing words of each "Is"/"Was" pair lit, and the bar
// over them, each cell's own look coming back when the bar moves on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "listing/interactive_comparison.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/scratch_directory_for_test.h"
#include "views/service_loop.h"

namespace parvex {
namespace {

// n normal, F frame, c cursor bar, B bar on a blank line; the marks: g inserted, r deleted,
// y changed new, l changed old; the differing words: G new, R old, and under the bar h, j.
const std::map<Attribute, char> kLookLegend = {
    {0x07, 'n'}, {0x1E, 'F'}, {0x0E, 'c'}, {0x70, 'B'}, {0x0A, 'g'}, {0x0C, 'r'},
    {0x0B, 'C'}, {0x0D, 'm'}, {0x06, 'y'}, {0x09, 'l'}, {0x2F, 'G'}, {0x4F, 'R'},
    {0x2E, 'h'}, {0x4E, 'j'}, {0x7F, 'M'}};

constexpr const char* kMaster =
    "Caf\xC3\xA9 menu \xE2\x80\x93 today\n"
    "soup of the day\n"
    "\xE6\xBC\xA2\xE5\xAD\x97 lesson one\n"
    "plain line\n"
    "price: 10 euros\n"
    "removed line\n"
    "end\n";
constexpr const char* kClone =
    "Caf\xC3\xA9 menu \xE2\x80\x93 today\n"
    "soup of the night\n"
    "\xE6\xBC\xA2\xE5\xAD\x97 lesson two\n"
    "plain line\n"
    "price: 12 euros\n"
    "new line \xFF here\n"
    "end\n";

class ViewLookTest : public ::testing::Test {
 protected:
  void Compare(const char* master, const char* clone) {
    result_ = CompareInteractive({dir_.Write("master.txt", master), dir_.Write("clone.txt", clone), {}},
                                 store_, memory_, host_);
    ASSERT_TRUE(result_.compared);
    listing_.file1 = "master.txt";
    listing_.file2 = "clone.txt";
    listing_.first = {result_.listings.composite_first, result_.listings.composite_last};
    listing_.second = {1, result_.listings.delta_count};
    listing_.longest_line = static_cast<int>(result_.longest_line);
    listing_.record_width = result_.listings.layout.width;
  }
  void Run(std::initializer_list<std::string> keys) {
    f_.terminal.QueueLateKeys(keys);
    StoreLineSource source(store_);
    NoServiceActions actions;
    RunServices(f_.ui, listing_, source, actions);
  }
  const WatchedTerminal::Sight& Sight(std::size_t n) {
    EXPECT_LT(n, f_.terminal.sights.size());
    return f_.terminal.sights.at(std::min(n, f_.terminal.sights.size() - 1));
  }
  // Rows top to bottom of the view's text area (columns 2 to 40).
  std::string Text(std::size_t sight, int top, int bottom) {
    return Sight(sight).Text({top, 2, bottom, 40});
  }
  std::string Looks(std::size_t sight, int top, int bottom) {
    return Sight(sight).Attributes({top, 2, bottom, 40}, kLookLegend);
  }

  ScratchDirectory dir_;
  FixedMemoryProbe memory_{std::int64_t{1} << 30};
  LineStore store_{memory_};
  RecordingHost host_;
  InteractiveResult result_;
  ServiceListing listing_;
  UiFixture f_;
};

// The text area (columns 2 to 40) of the Composite: the bar on line 1, then on the "Is" line
// of the first pair, then on its "Was" line.
TEST_F(ViewLookTest, CompositeShowsCharactersColoursAndDifferingWords) {
  f_.screen.display.colour_display = true;
  Compare(kMaster, kClone);
  Run({PlainKey('2'), ExtendedKey(kScanDown), ExtendedKey(kScanDown), PlainKey(kKeyEsc),
       PlainKey(kKeyEsc)});
  EXPECT_EQ(Text(1, 3, 13),
            "   1    │Café menu – today             \n"
            "   2µIs ◄soup of the night             \n"
            "   2µWas◄soup of the day               \n"
            "   3µIs ◄漢字 lesson two               \n"
            "   3µWas◄漢字 lesson one               \n"
            "   4    │plain line                    \n"
            "   5µIs ◄price: 12 euros               \n"
            "   5µWas◄price: 10 euros               \n"
            "   6µDel◄removed line                  \n"
            "   6µIns◄new line \u00A0 here               \n"
            "   7    │end                           ");
  EXPECT_EQ(Looks(1, 3, 13),
            "ccccccccccccccccccccccccccccccccccccccc\n"
            "yyyyyyyyynnnnnnnnnnnnGGGGGnnnnnnnnnnnnn\n"
            "lllllllllnnnnnnnnnnnnRRRnnnnnnnnnnnnnnn\n"
            "yyyyyyyyynnnnnnnnnnnnGGGnnnnnnnnnnnnnnn\n"
            "lllllllllnnnnnnnnnnnnRRRnnnnnnnnnnnnnnn\n"
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "yyyyyyyyynnnnnnnGGnnnnnnnnnnnnnnnnnnnnn\n"
            "lllllllllnnnnnnnRRnnnnnnnnnnnnnnnnnnnnn\n"
            "rrrrrrrrrnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "gggggggggnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
  // The bar over the marks' colours; the differing words keep their background under it.
  EXPECT_EQ(Looks(2, 3, 5),
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "ccccccccccccccccccccchhhhhccccccccccccc\n"
            "lllllllllnnnnnnnnnnnnRRRnnnnnnnnnnnnnnn");
  // Moved on, the bar gives the "Is" line its own colours back.
  EXPECT_EQ(Looks(3, 3, 5),
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "yyyyyyyyynnnnnnnnnnnnGGGGGnnnnnnnnnnnnn\n"
            "cccccccccccccccccccccjjjccccccccccccccc");
}

// On a monochrome display the marks stay plain; the differing words are in reverse video.
TEST_F(ViewLookTest, MonochromeKeepsMarksPlainAndShowsWordsReversed) {
  f_.screen.display.colour_display = false;
  Compare(kMaster, kClone);
  Run({PlainKey('2'), PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Looks(1, 4, 5),
            "nnnnnnnnnnnnnnnnnnnnnBBBBBnnnnnnnnnnnnn\n"
            "nnnnnnnnnnnnnnnnnnnnnBBBnnnnnnnnnnnnnnn");
}

// The Delta (fitted to its eight lines at the foot of the screen) pairs its "Is" and "Was"
// lines the same way, though its records have no trailer.
TEST_F(ViewLookTest, DeltaLightsTheSameWords) {
  f_.screen.display.colour_display = true;
  Compare(kMaster, kClone);
  Run({PlainKey('3'), PlainKey(kKeyEsc), PlainKey(kKeyEsc)});
  EXPECT_EQ(Text(1, 18, 19),
            "   2µWas◄soup of the day               \n"
            "   3µIs ◄漢字 lesson two               ");
  EXPECT_EQ(Looks(1, 18, 19),
            "lllllllllnnnnnnnnnnnnRRRnnnnnnnnnnnnnnn\n"
            "yyyyyyyyynnnnnnnnnnnnGGGnnnnnnnnnnnnnnn");
}

// A browsed file: its lines from the first column, the characters shown, no marks to colour
// even where a byte looks like a change flag, Right scrolling by cells.
TEST_F(ViewLookTest, BrowsedFileShowsItsCharactersAndScrollsByCells) {
  f_.screen.display.colour_display = true;
  MemoryLineSource lines({"Caf\xC3\xA9 \xE2\x80\x93 \xE6\xBC\xA2\xE5\xAD\x97 end",
                          "\x1B[2J bell\a tab\t", "123456\xE6Is \x11 not a mark"});
  listing_.browsing = true;
  listing_.file1 = "utf8.txt";
  listing_.first = {1, 3};
  listing_.second = {1, 3};
  listing_.longest_line = 90;
  f_.terminal.QueueLateKeys({PlainKey('2'), ExtendedKey(kScanRight), PlainKey(kKeyEsc),
                             PlainKey(kKeyEsc)});
  NoServiceActions actions;
  RunServices(f_.ui, listing_, lines, actions);
  EXPECT_EQ(Text(1, 3, 5),
            "Café – 漢字 end                        \n"
            "←[2J bell• tab○                        \n"
            "123456µIs ◄ not a mark                 ");
  EXPECT_EQ(Looks(1, 4, 5),
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
            "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
  EXPECT_EQ(Text(2, 3, 3), " – 漢字 end                            ");
}

}  // namespace
}  // namespace parvex
