#!/bin/bash
# Installs the build into a scratch prefix and checks what lands where: both programs in bin,
# the profile in share/parvex, both manual pages in share/man/man1, rendered by man without
# a warning. Exit 77 (skipped) when man is missing.
set -u
build=${PARVEX_BINARY_DIR:?}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

[ -x "$prefix/bin/parvexcl" ] || fail "bin/parvexcl missing"
if [ -e "$build/app/parvex" ]; then
  [ -x "$prefix/bin/parvex" ] || fail "bin/parvex missing"
fi
if [ -e "$build/app/Parvex.prf" ]; then
  cmp -s "$build/app/Parvex.prf" "$prefix/share/parvex/Parvex.prf" ||
    fail "share/parvex/Parvex.prf missing or different"
fi
for page in parvex parvexcl; do
  [ -f "$prefix/share/man/man1/$page.1" ] || fail "share/man/man1/$page.1 missing"
done

# The installed parvexcl runs from another folder.
work=$(mktemp -d -p "$prefix")
printf 'a\r\nb\r\nc\r\n' > "$work/old.txt"
printf 'a\r\nB\r\nc\r\n' > "$work/new.txt"
(cd "$work" && "$prefix/bin/parvexcl" old.txt new.txt /d > listing.txt)
[ $? -eq 1 ] || fail "installed parvexcl: exit status $? for differing files"
grep -q "Was" "$work/listing.txt" || fail "installed parvexcl: no Delta"

# The installed parvex, started from another folder, finds its profile under share/parvex.
if [ -x "$prefix/bin/parvex" ] && command -v tmux >/dev/null; then
  socket="parvex-install-$$"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "'$prefix/bin/parvex'; echo status=\$? > '$work/status'; sleep 5" ||
    fail "tmux did not start"
  shown=""
  for _ in $(seq 1 250); do
    screen=$(tmux -L "$socket" capture-pane -p 2>/dev/null)
    if grep -q "<< Function Select >>" <<<"$screen"; then shown=yes; break; fi
    sleep 0.02
  done
  [ -n "$shown" ] || { tmux -L "$socket" kill-server; fail "installed parvex: no main menu: $screen"; }
  tmux -L "$socket" send-keys Escape
  for _ in $(seq 1 250); do
    [ -s "$work/status" ] && break
    sleep 0.02
  done
  tmux -L "$socket" kill-server 2>/dev/null
  [ "$(cat "$work/status" 2>/dev/null)" = "status=0" ] ||
    fail "installed parvex: $(cat "$work/status" 2>/dev/null)"
fi

if ! command -v man >/dev/null; then
  echo "man is not installed: the manual pages were installed but not rendered" >&2
  exit 77
fi
for page in parvex parvexcl; do
  file="$prefix/share/man/man1/$page.1"
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" <<<"$text" || fail "$page.1 has no $section section"
  done
done
echo "installed into a scratch prefix; both manual pages render"
