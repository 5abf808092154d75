// The menu table of the pick boxes, with its texts as the screens show them.
#include "views/pick_menus.h"

#include "shell/view_port.h"
#include "toolbox/screen/keys.h"

namespace parvex {

namespace {

// Holds the fixed data of the menus and finds a menu by its number. The item tables give a text,
// the place of the hot key in it and a help topic; the menu tables join them with the hot keys,
// the box, the help lines and the last function key taken. FindPickMenu hands out pointers to
// these tables, so the texts, the columns and the order of the rows are what the user sees and
// what item numbers mean.
constexpr HelpTopic kNoTopic{0, 0};

// The second value is the place of the hot key in the text, counted from 1: 2 is the digit in both
// "F1" and " 2". Changing the blanks in front of a text means changing this number too. The topic
// is a first help line and a line count.
constexpr PickItem kMainItems[] = {
    {"F1  Help                   ", 2, {1, 14}},
    {" 2  Browse File            ", 2, {87, 4}},
    {" 3  Compare File           ", 2, {91, 7}},
    {" 4  Select Options         ", 2, {101, 5}},
    {" 5  Read Assumptions       ", 2, {108, 4}},
};

// Nine blanks put the P at 10 and six put the S at 7.
constexpr PickItem kPrintOrSaveItems[] = {
    {"         Print          ", 10, {62, 4}},
    {"      Save Files        ", 7, {66, 4}},
};

// A hot key place of 0 means that no character is marked. Items 4 to 6 are one statement broken
// over three lines, so they share a topic.
constexpr PickItem kAssumptionItems[] = {
    {"        List of Assumptions      ", 0, {112, 7}},
    {"                                 ", 0, {112, 7}},
    {"  1) There are no Line Numbers   ", 0, {112, 8}},
    {"  2) The Files are relative      ", 0, {121, 8}},
    {"     i.e., one is a decendent of ", 0, {121, 8}},
    {"     the other.                  ", 0, {121, 8}},
    {"  3) The Files are ASCII (TEXT)  ", 0, {130, 10}},
};

// The heading and the blank line are items too, so the F1 line is item 3 and the F6 line item 8.
// Callers start the highlight at 3 to keep it off the first two.
constexpr PickItem kFunctionBarItems[] = {
    {"         Function Bar         ", 0, {184, 3}},
    {"                              ", 0, {184, 3}},
    {"     F1   < Help >            ", 7, {1, 7}},
    {"     F2   < File1/Composite > ", 7, {194, 14}},
    {"     F3   < File2/Delta >     ", 7, {194, 14}},
    {"     F4   < Option >          ", 7, {214, 5}},
    {"     F5   < Split >           ", 7, {209, 5}},
    {"     F6   < Files >           ", 7, {189, 4}},
};

// Seven items for a box of six rows: Lpt4 goes to a second page. The instructions come first, so
// the ports are items 4 to 7.
constexpr PickItem kPrinterItems[] = {
    {" 1) Ensure printer is on       ", 0, kNoTopic},
    {" 2) Set printer to Top Of Page ", 0, kNoTopic},
    {" 3) Select printer address     ", 0, kNoTopic},
    {"          Lpt1:                ", 14, kNoTopic},
    {"          Lpt2:                ", 14, kNoTopic},
    {"          Lpt3:                ", 14, kNoTopic},
    {"          Lpt4:                ", 14, kNoTopic},
};

// The question is item 1 and has no hot key; a first selectable item of 2 keeps the highlight off
// it.
constexpr PickItem kWhichListingItems[] = {
    {" Select the file to print or save: ", 0, kNoTopic},
    {"               Composite           ", 16, {219, 6}},
    {"               Delta               ", 16, {219, 6}},
    {"               Both                ", 16, {219, 6}},
};

constexpr std::string_view kServiceHelp[] = {
    " Use the up/down arrows to select an item and ",
    " then press <Enter>, OR press the key for the ",
    " highlited character.                         ",
    " Press 'Esc' to exit screen.                  ",
};

constexpr std::string_view kMainHelp[] = {
    " Use the up/down arrows to select an item and ",
    " then press <Enter>, OR press the key for the ",
    " highlited character.  Press 'Esc' to exit    ",
    " Parvex and return to DOS.                    ",
};

constexpr std::string_view kAssumptionsHelp[] = {
    " The Cursor Arrows are active--Esc to Quit ",
};

constexpr std::string_view kFunctionBarHelp[] = {
    " Press the Function key of the desired function or  ",
    " use the up/down keys to select an item and then    ",
    " press <Enter>, OR press the key for the highlited  ",
    " Character.  Press 'Esc' to Quit.                   ",
};

constexpr int kFilesHotKey = 6;  // "6": the Files line of the Function Bar

// Function keys up to F9 are let through here, but the menu has five items, and F9 is ignored. The
// 27 characters of an item fill the box width 56 - 26 - 3 exactly.
const PickMenu kMainMenuTable{.items = kMainItems,
                              .hot_keys = "12345",
                              .box = {4, 26, 10, 56},
                              .help_lines = kMainHelp,
                              .last_function_key = kScanF9,
                              .title = "<< Function Select >>"};
// A key's place in hot_keys is the item it answers: P is first, S second.
const PickMenu kPrintOrSaveTable{.items = kPrintOrSaveItems,
                                 .hot_keys = "PS",
                                 .box = {1, 51, 4, 80},
                                 .help_lines = kServiceHelp,
                                 .last_function_key = kScanF6};
const PickMenu kAssumptionsTable{.items = kAssumptionItems,
                                 .hot_keys = "",
                                 .box = {4, 23, 12, 59},
                                 .help_lines = kAssumptionsHelp,
                                 .last_function_key = kScanF6};
// The keys 1 to 6 answer their own number, not the line they stand on: 3 answers item 3, though
// the F3 line is item 5. F2 likewise answers 2, below the first selectable item 3.
const PickMenu kFunctionBarTable{.items = kFunctionBarItems,
                                 .hot_keys = "123456",
                                 .box = {4, 24, 13, 57},
                                 .help_lines = kFunctionBarHelp,
                                 .last_function_key = kScanF6,
                                 .answers_function_numbers = true};
// Browsing has no Files line: seven items, F2 to F5, and the key 6 is not taken.
const PickMenu kBrowseFunctionBarTable{.items = std::span(kFunctionBarItems).first(7),
                                       .hot_keys = "123456",
                                       .box = {4, 24, 13, 57},
                                       .help_lines = kFunctionBarHelp,
                                       .last_function_key = kScanF5,
                                       .answers_function_numbers = true,
                                       .ignored_hot_key = kFilesHotKey};
// Keys 1 to 4 answer the ports, items 4 to 7.
const PickMenu kPrinterTable{.items = kPrinterItems,
                             .hot_keys = "   1234",
                             .box = {1, 46, 8, 80},
                             .help_lines = kServiceHelp,
                             .last_function_key = kScanF6};
// The leading blank keeps the place of the question, so that C, D and B answer items 2, 3 and 4.
// Typing a blank does not pick item 1.
const PickMenu kWhichListingTable{.items = kWhichListingItems,
                                  .hot_keys = " CDB",
                                  .box = {1, 42, 6, 80},
                                  .help_lines = kServiceHelp,
                                  .last_function_key = kScanF6};

}  // namespace

// Returns the table for a menu number, or null for a number without a menu, such as 9; test the
// result before using it. The tables last as long as the program, so the pointer can be kept and
// must not be deleted.
const PickMenu* FindPickMenu(int menu) {
  switch (menu) {
    case kMainMenu:
    case 2:  // two more numbers of the main menu
    case 3:
      return &kMainMenuTable;
    case kPrintOrSaveMenu:
      return &kPrintOrSaveTable;
    case kAssumptionsMenu:
      return &kAssumptionsTable;
    case kFunctionBarMenu:
      return &kFunctionBarTable;
    case kBrowseFunctionBarMenu:
      return &kBrowseFunctionBarTable;
    case kPrinterMenu:
      return &kPrinterTable;
    case kWhichListingMenu:
      return &kWhichListingTable;
    default:
      return nullptr;
  }
}

}  // namespace parvex
