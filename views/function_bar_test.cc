// The bars of the service loop and of the two views, in compare and browse mode.
#include "views/function_bar.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Checks the bar builders against whole expected strings, so a shift of one column fails. Three
// shared name sets drive the tests: a comparison, a browse of two files and a browse with File1
// alone. Cases that need other names, such as an empty file1 or names too long for the bar, build
// their own set.
const BarNames kCompared{false, "master.txt", "clone.txt"};
const BarNames kBrowsedTwo{true, "samples/master.txt", "/tmp/clone.txt"};
const BarNames kBrowsedOne{true, "samples/master.txt", ""};

// Covers the templates as well as the padded texts, since only the browse bars pass through
// Padded.
TEST(FunctionBar, EveryBarIsEightyCharacters) {
  for (const BarNames& names : {kCompared, kBrowsedTwo, kBrowsedOne}) {
    EXPECT_EQ(ServiceBar(names).size(), 80u);
    EXPECT_EQ(ViewBar(names, 2).size(), 80u);
    EXPECT_EQ(ViewBar(names, 3).size(), 80u);
  }
}

TEST(FunctionBar, ServiceBars) {
  EXPECT_EQ(ServiceBar(kCompared),
            "F1< Help >, F2< Composite >, F3< Delta >, F4< Option >, F5< split >, F6< Files >");
  // file2 is empty here and F3 is still offered, because file1 alone decides it.
  EXPECT_EQ(ServiceBar(kBrowsedOne),
            "F1< Help >,      F2< File1 >, F3< File2 >,F4< Option >, F5< Split >             ");
  BarNames no_file1{true, "", ""};
  EXPECT_EQ(ServiceBar(no_file1),
            "F1< Help >,      F2< File1 >,             F4< Option >, F5< Split >             ");
}

TEST(FunctionBar, CompareViewBarsCarryTheNamesEndingInColumn67) {
  std::string first = ViewBar(kCompared, 2);
  EXPECT_EQ(first,
            "F1< Help >,                  F3< Delta >,      master.txt|clone.txt  F6< Files >");
  // find gives an offset from 0; adding the 20 characters of the names (10 + 1 + 9) gives the last
  // column counted from 1: 47 + 20 = 67.
  EXPECT_EQ(first.find("master.txt|clone.txt") + 20, 67u);
  EXPECT_EQ(ViewBar(kCompared, 3),
            "F1< Help >, F2< Composite >,                   master.txt|clone.txt  F6< Files >");
  // Names too long for the bar keep their end.
  BarNames long_names{false, std::string(60, 'a'), std::string(30, 'b')};
  std::string bar = ViewBar(long_names, 2);
  EXPECT_EQ(bar.size(), 80u);
  // The names make 60 + 1 + 30 = 91 characters, so the first 24 are dropped and 36 of the a's
  // remain.
  EXPECT_EQ(bar.substr(0, 67), std::string(36, 'a') + "|" + std::string(30, 'b'));
  EXPECT_EQ(bar.substr(67), "  F6< Files >");
}

TEST(FunctionBar, BrowseViewBarsNameTheOtherFile) {
  // The text takes 33 characters, which leaves 47 blanks up to 80.
  EXPECT_EQ(ViewBar(kBrowsedTwo, 2), "F1< Help >, F3< /tmp/clone.txt >," + std::string(47, ' '));
  EXPECT_EQ(ViewBar(kBrowsedTwo, 3),
            "F1< Help >, F2< samples/master.txt >," + std::string(43, ' '));
  EXPECT_EQ(BrowseTitle(kBrowsedTwo, 2), "<< samples/master.txt >>");
  EXPECT_EQ(BrowseTitle(kBrowsedTwo, 3), "<< /tmp/clone.txt >>");
}

TEST(FunctionBar, NameWithoutFolder) {
  EXPECT_EQ(NameWithoutFolder("samples/master.txt"), "master.txt");
  // A path ending in a slash has nothing after it, so the name is empty.
  EXPECT_EQ(NameWithoutFolder("/a/b/"), "");
  EXPECT_EQ(NameWithoutFolder("plain"), "plain");
}

}  // namespace
}  // namespace parvex
