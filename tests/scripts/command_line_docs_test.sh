#!/usr/bin/env bash
# The command line's documents as shipped: docs/command-line.md is what the options table
# writes now, the manual page reads cleanly with man -l, and it lists exactly the options
# `shuttle-trails --help` lists.
#   command_line_docs_test.sh <shuttle-trails> <shuttle-trails-docs> <shuttle-trails.6.gz> <docs/command-line.md>
set -uo pipefail
game=$1
docs=$2
manual=$3
markdown=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$docs" markdown "$work/command-line.md" || fail "shuttle-trails-docs markdown"
diff -u "$markdown" "$work/command-line.md" ||
  fail "docs/command-line.md is out of date: run build/shuttle-trails-docs markdown docs/command-line.md"

MANWIDTH=80 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/warnings" || fail "man -l $manual"
[[ ! -s "$work/warnings" ]] || { cat "$work/warnings"; fail "man -l warns about the page"; }
grep -q '^NAME' "$work/manual.txt" && grep -q '^OPTIONS' "$work/manual.txt" || fail "the page has no NAME or OPTIONS"

"$game" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort >"$work/help-options"
sed -n '/^OPTIONS/,/^FILES/p' "$work/manual.txt" | grep -oE '^       --[a-z-]+' | tr -d ' ' | sort >"$work/manual-options"
[[ $(wc -l <"$work/help-options") -gt 10 ]] || fail "--help lists too few options"
diff -u "$work/help-options" "$work/manual-options" || fail "--help and the manual page list different options"
echo "command line docs: $(wc -l <"$work/help-options") options, the same in --help, the manual page and the markdown"
