#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/) from the fixtures of the tests:
the files of the line reader, verification and comparison tests, the argument lists of the
command-line tests and the response files of the response-file tests. Run it from anywhere; it
replaces the seed files it writes."""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def dos(*lines):
    return b"".join(line.encode("latin-1") + b"\r\n" for line in lines)


def read(*path):
    with open(os.path.join(ROOT, *path), "rb") as f:
        return f.read()


def sample(name):
    return read("samples", name)


LINE_READER = {
    "empty": b"",
    "ab": b"ab",
    "ab_crlf": b"ab\r\n",
    "end_byte": b"\x1a",
    "end_byte_in_middle": b"one\r\ntwo\x1athree\r\n",
    "no_last_line_end": b"one\r\ntwo",
    "three_empty_lines": b"\r\n\r\n\r\n",
    "unix_text": b"one\ntwo\nthree\n",
    "carriage_return_alone": b"one\rtwo\r\nthree\r\n",
    "trailing_carriage_return": b"one\r\ntwo\r",
    "first_line_300": b"x" * 300 + b"\r\nnext\r\n",
    "first_line_256": b"x" * 256 + b"\r\nnext\r\n",
    "long_second_line": b"first\r\n" + b"y" * 5000 + b"\r\nlast\r\n",
    "nul_bytes": b"a\x00b\r\n\x00\x00\r\nc\r\n",
    "binary": bytes(range(256)),
    "master": sample("master.txt"),
}

COMMAND_LINE = [
    "", "a b", "a b /d", "a b /d /c", "/d a b", "a /d", "a b c", "a b /d/d/d/d/d/d/d/d/d",
    "a a", "a A", "a b /E", "a b /E0", "a b /E12", "a b /E4", "a b /B7", "a b /SB /B7", "a b /SB",
    "a b /NC /L /NE", "a b /B-3 /E2.5", "/tmp/a.txt ../b.txt /d /c", "A.TXT / B.TXT",
    "a.txt b.txt /d", "a\tb\t/d", "a b /dc", "x@resp", "@res*p", "a gone", "gone1 gone2",
    "a b / /d // c", "a.txt\x00x b.txt",
]

# Response files (the bytes are also tried as a command tail, hence the ones with an "@"). The
# fuzz target runs them among old.txt, new.txt and notes, the names of the response-run fixture.
RESPONSE_FILE = {
    "fixture_jobs": read("cli", "testdata", "response_run", "input", "JOBS"),
    "fixture_error_file": read("cli", "testdata", "error_file", "three_lines.Err"),
    "one_command": dos("old.txt new.txt /d"),
    "several_commands": dos("old.txt new.txt /d /c", "new.txt old.txt /B2", "notes old.txt /E4 /NE",
                            "old.txt notes /L /SB /NC"),
    "failed_checks": dos("old.txt", "old.txt gone.txt", "old.txt new.txt x", "old.txt old.txt",
                         "old.txt new.txt /Q", "old.txt new.txt /E12"),
    "empty_first_line": dos("", "old.txt new.txt"),
    "blank_first_line": dos("   ", "old.txt new.txt"),
    "empty_lines_later": dos("old.txt new.txt", "", "   ", "new.txt old.txt"),
    "end_byte_first": b"\x1a\r\n" + dos("old.txt new.txt"),
    "end_byte_inside": dos("old.txt new.txt") + b"\x1a" + dos("new.txt old.txt"),
    "unix_line_ends": b"old.txt new.txt\nnew.txt old.txt /d\n",
    "no_last_line_end": b"old.txt new.txt\r\nnew.txt old.txt",
    "nul_in_names": b"old.txt\x00x new.txt\r\nold.txt new\x00.txt /d\r\nold\x00.txt new.txt\r\n",
    "tabs_and_blanks": b"  old.txt\tnew.txt  /d \r\n\told.txt new.txt\r\n",
    "long_line": dos("old.txt new.txt /d" + " " * 5000 + "/c", "new.txt old.txt"),
    "long_name": dos("x" * 300 + " new.txt", "old.txt " + "y" * 4500),
    "binary": bytes(range(256)),
    "hundred_fifty_lines": dos(*["old.txt new.txt /d"] * 150),
    "outputs_as_inputs": dos("old.txt new.txt", "old.AAA new.txt", "old.txt old.AAC", "jobs new.txt",
                             "jobs.Err old.txt", "notes.AAG notes"),
    "paths": dos("./old.txt new.txt", "old.txt ../new.txt", "/old.txt /new.txt"),
    "tail_at_start": b"@jobs",
    "tail_glued": b"x@resp",
    "tail_bad_character": b"@res*p",
    "tail_after_blank": b"old.txt @Jobs/list.rsp",
    "tail_blank_after_at": b"@ jobs",
    "tail_tab_and_nul": b"@jobs\tx\x00y",
    "tail_at_alone": b"@",
}

COMPARISONS = {
    "identical": ("", ["a", "b", "c"], ["a", "b", "c"]),
    "move_to_end": ("/d /c", ["P1", "P2", "A", "B", "C"], ["A", "B", "C", "P1", "P2"]),
    "blank_line_hold": ("", ["a", "", "b"], ["c", " ", "d"]),
    "gap_leftovers": ("/d /c", ["A", "x1", "x2", "x3"], ["A", "y1"]),
    "was_line": ("", ["A", "a", "", "c", "Z"], ["A", "x", "y", "Z"]),
    "ambiguous_leftover": ("", ["X", "a b c d", "u1", "Y", "a b c d"], ["X", "v1", "v2", "Y", "a b c d"]),
    "text_ends_in_digits": ("", ["x", "x"] + ["a%d" % i for i in range(3, 10)] + ["x", "x"],
                            ["x", "x"] + ["b%d" % i for i in range(3, 10)] + ["x", "x", "x   1"]),
    "gap_two_against_six": ("", ["a", "x1", "x2", "z"], ["a", "y1", "y2", "y3", "y4", "y5", "y6", "z"]),
    "blank_significant": ("/SB /d", ["a", "", "b"], ["a", "b"]),
    "not_case_sensitive": ("/NC", ["Begin", "x"], ["BEGIN", "x"]),
    "line_numbers": ("/L /d /c", ["100 PRINT X", "0 PRINT X", " 100 PRINT X", "250"],
                     ["110 PRINT X", "0 PRINT Y", "250"]),
    "tabs": ("/E4 /NE", ["a\tb", "1234567\tb", "abc\t"], ["a\tb", "12345678\tb", "abc"]),
    "block_size": ("/B2 /d", ["a", "x1", "x2", "x3", "z"], ["a", "y1", "y2", "y3", "z"]),
    "unrelated": ("/d /c", ["a", "b"], ["c", "d"]),
}


def related_pair(seed, lines):
    """File1 of words from a small vocabulary, and File2 with a few blocks deleted, inserted,
    changed and moved: large enough for the second memory attempt of the comparison target."""
    rng = random.Random(seed)
    file1 = [" ".join("w%d" % rng.randrange(40) for _ in range(rng.randrange(1, 5))) for _ in range(lines)]
    file2 = list(file1)
    for _ in range(6):
        at = rng.randrange(len(file2))
        kind = rng.randrange(4)
        if kind == 0:
            del file2[at:at + 3]
        elif kind == 1:
            file2[at:at] = ["new %d" % rng.randrange(1000) for _ in range(2)]
        elif kind == 2:
            file2[at] += " changed"
        else:
            block = file2[at:at + 4]
            del file2[at:at + 4]
            to = rng.randrange(len(file2) + 1)
            file2[to:to] = block
    return file1, file2


# key_storm_fuzz: the first byte picks the start (bits 0-2: 0 the main menu, 1 a.txt b.txt,
# 2 the same browsed, 3 c.txt t.txt, 4 sub/a.txt sub/d.txt, 5 e.txt a.txt; bit 3: a display
# of 50 rows; bit 4: a per-user profile); every further byte is the index of a key in key_storm_fuzz.cc's KeyTable, whose
# order this list follows.
KEY_NAMES = (["F%d" % n for n in range(1, 11)] +
             ["Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home", "End", "ShiftTab", "AltF10",
              "CtrlLeft", "CtrlRight", "CtrlHome", "CtrlEnd", "Ins", "Del",
              "Enter", "Esc", "Tab", "Backspace", "Space"] +
             ["Ctrl%s" % c for c in "ACDEFKLNPRSTUWXY"] +
             list("YNAaBbCcDdRrSsPpIiOoQqXx0123456789"))

KEY_STORMS = {
    "menu_escape": (0, []),
    "menu_compare_first_pair": (0, ["Down", "Enter", "Enter", "Right", "Enter", "Enter", "Enter",
                                    "PgDn", "End", "Esc", "Down", "Enter", "Home", "Esc"]),
    "menu_browse": (0, ["Enter", "Enter", "Enter", "Down", "PgDn", "Right", "End", "Esc"]),
    "menu_options": (16, ["Down", "Down", "Down", "Enter", "Down", "Space", "5", "Enter", "F1",
                         "Esc", "PgDn", "Space", "Esc"]),
    "menu_assumptions_help": (0, ["Down", "Down", "Down", "Down", "Enter", "F1", "PgDn", "Esc",
                                  "Esc", "F1", "Esc"]),
    "menu_file_typed": (8, ["Down", "Enter", "Tab", "a", "Backspace", "Enter", "ShiftTab",
                            "Enter", "AltF10", "Esc"]),
    "compare_views": (1, ["Enter", "PgDn", "Down", "Right", "CtrlEnd", "CtrlHome", "Esc", "Right",
                          "Enter", "End", "Up", "Esc", "Right", "Right", "Enter", "Tab", "Esc"]),
    "compare_print_then_save": (1, ["F6", "Enter", "Enter", "Enter", "Enter", "Y", "Enter", "Esc", "F6",
                         "Down", "Enter", "Enter", "Enter", "Y", "Enter"]),
    "compare_save": (1, ["F6", "Down", "Enter", "Enter", "Enter", "Enter", "Esc"]),
    "compare_save_both_twice": (1, ["F6", "Down", "Enter", "Down", "Down", "Enter", "Enter",
                                    "F6", "Down", "Enter", "Down", "Down", "Enter", "Y", "Y",
                                    "Enter", "Esc"]),
    "compare_split_large": (9, ["F3", "Enter", "Tab", "PgDn", "AltF10", "Esc", "F4", "Down",
                                "Space", "Esc", "Enter"]),
    "browse_tabs": (11, ["Enter", "Right", "Right", "End", "CtrlRight", "Tab", "Enter", "Esc"]),
    "browse_pair": (2, ["F2", "Enter", "PgDn", "Esc", "F3", "Enter", "Esc"]),
    "refused_empty": (5, ["Enter"]),
    "subfolder_pair": (4, ["Enter", "Down", "Enter", "F6", "Enter", "Enter", "Y", "Esc"]),
}


# A storm as long as the key cap (160), so that the fuzzer's inputs may grow to it: the same
# keys every time, drawn from the whole table with a fixed seed.
def long_storm():
    rng = random.Random(15)
    return [rng.choice(KEY_NAMES) for _ in range(160)]


def key_storm(start, keys):
    return bytes([start] + [KEY_NAMES.index(k) for k in keys])


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    for name, data in LINE_READER.items():
        write("line_reader_fuzz", name, data)
    for i, command in enumerate(COMMAND_LINE):
        write("command_line_fuzz", "command_%02d" % i, command.encode("latin-1"))
    for name, data in RESPONSE_FILE.items():
        write("response_file_fuzz", name, data)
    for name, (options, file1, file2) in COMPARISONS.items():
        write("comparison_fuzz", name, options.encode() + b"\n" + dos(*file1) + b"\xff" + dos(*file2))
    write("comparison_fuzz", "samples", b"/d /c\n" + sample("master.txt") + b"\xff" + sample("clone.txt"))
    file1, file2 = related_pair(6, 120)
    write("comparison_fuzz", "related_120_lines", b"/d /c\n" + dos(*file1) + b"\xff" + dos(*file2))
    for name, (start, keys) in KEY_STORMS.items():
        write("key_storm_fuzz", name, key_storm(start, keys))
    write("key_storm_fuzz", "long_storm", key_storm(1, long_storm()))
    write("key_storm_fuzz", "long_storm_from_the_menu", key_storm(0x18, long_storm()))


if __name__ == "__main__":
    main()
