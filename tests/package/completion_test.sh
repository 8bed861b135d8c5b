#!/usr/bin/env bash
# Checks the bash completion in bash itself, against the program it completes:
#   completion_test.sh COMPLETION TAVRIMON MAN_PAGE
# It offers the options --help lists and the man page describes, no more and
# no fewer; after --print the plans' names, each of which --print accepts;
# nothing where a frequency goes; and after a mode only what goes with it.
set -uo pipefail
completion=$1 tavrimon=$2 man_page=$3

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# offered LINE: what completing at the end of LINE offers, sorted, one line.
# A trailing blank completes a new, empty word.
offered() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    read -ra COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$2 COMP_POINT=${#2}
    COMPREPLY=(stale)
    _tavrimon tavrimon "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " " -' _ "$completion" "$1"
}
# expect_offered LINE EXPECTED (sorted, blank-separated)
expect_offered() {
  local got
  got=$(offered "$1")
  [ "$got" == "$2" ] || fail "completing '$1': got '$got', expected '$2'"
}
sorted() { tr " " "\n" | sed "/^$/d" | sort | paste -sd " " -; }

registered=$(bash --norc --noprofile -c 'source "$1" && complete -p tavrimon' _ "$completion")
[ "$registered" == "complete -F _tavrimon tavrimon" ] || fail "registered as '$registered'"

# The options, three ways: the completion's, --help's option lines, and the
# items of the man page's OPTIONS section.
options=$(offered "tavrimon ")
help_options=$("$tavrimon" --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(--[a-z-]*\).*/\2/p' | sorted)
man_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /{/^\.TP/{n;p}}' "$man_page" |
  sed 's/\\-/-/g' | grep -o -- '--[a-z-]*' | sorted)
[ -n "$options" ] || fail "no options offered"
[ "$options" == "$help_options" ] || fail "the completion offers '$options', --help lists '$help_options'"
[ "$options" == "$man_options" ] || fail "the completion offers '$options', the man page lists '$man_options'"
for option in --help --version --print --at --list --json --follow --cues; do
  [[ " $options " == *" $option "* ]] || fail "$option is not offered"
done

# The names --print takes: the program's own, each of them a plan it prints;
# or, the name left out, --plan.
plan_names=$(offered "tavrimon --print " | sed 's/--plan *//')
expect_offered "tavrimon --print " "$(echo --plan 1200 144 432 50 70 all hf | sorted)"
for name in $plan_names; do
  # Read whole: a reader that stops early would end the program by SIGPIPE.
  [ -n "$("$tavrimon" --print "$name")" ] || fail "tavrimon --print $name prints nothing"
done
"$tavrimon" --print nowhere >/dev/null 2>&1 && fail "tavrimon --print nowhere succeeds"

# After a mode and its arguments, only the options that go with it: no second mode.
expect_offered "tavrimon --print hf --" "--plan"
expect_offered "tavrimon --at 14.074 --" "--brief --json --licence --mode --plan --quiet --width"
expect_offered "tavrimon --follow " "--cues --json --licence --mode --plan --width"
expect_offered "tavrimon --follow radio:4532 --" "--cues --json --licence --mode --plan --width"
# The formats as the program's table names them, in its message for a format it lacks.
formats=$("$tavrimon" --export nosuch hf 2>&1 | sed -n 's/.*give one of //p' | tr -d ',')
[[ -n $formats ]] || fail "tavrimon --export nosuch names no formats"
expect_offered "tavrimon --export " "$(echo $formats | sorted)"
# After the format, the plans' names.
expect_offered "tavrimon --export gqrx " "$(echo --plan --to-config 1200 144 432 50 70 all hf | sorted)"
expect_offered "tavrimon --export gqrx hf " "$(echo --plan --to-config 1200 144 432 50 70 all hf | sorted)"
# After --help or --version, nothing.
expect_offered "tavrimon --help " ""
expect_offered "tavrimon -h " ""
expect_offered "tavrimon --version --" ""

# Cases: the line so far, then what it offers.
while IFS='|' read -r line expected; do
  expect_offered "$line" "$expected"
done <<'CASES'
tavrimon --pr|--print
tavrimon --print 1|1200 144
tavrimon --print h|hf
tavrimon --print x|
tavrimon --at |
tavrimon --at 14.074 --j|--json
tavrimon --he|--help
tavrimon --v|--version
tavrimon --nothing|
CASES

[ $failures -eq 0 ] && echo "$completion: all checks pass"
[ $failures -eq 0 ]
