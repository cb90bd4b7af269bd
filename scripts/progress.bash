# Shows how far a long step has got, on standard error. On a terminal that is one line, rewritten in place. Anywhere
# else, such as a CI log, a line is printed only when the step enters a new stage, so that the log stays short.
# Sourced by the scripts beside it.

# The width of the terminal that the progress line is drawn on, which is standard error's even when standard input is
# not a terminal at all, as when setup runs with its input from /dev/null.
progress_width=$(if [[ -t 2 ]]; then exec <&2; fi; tput cols 2>/dev/null || echo 80)
progress_stage=
progress_text=

# Usage: progress STAGE TEXT. STAGE is a word that changes only a few times in a step, such as a quarter of the way.
progress() {
  if [[ -t 2 ]]; then
    printf '\r\e[K' >&2
    progress_show "$2"
  elif [[ $1 != "$progress_stage" ]]; then
    printf '%s\n' "$2" >&2
  fi
  progress_stage=$1 progress_text=$2
}

# Prints a line of other output on standard output, with the progress line kept below it.
progress_print() {
  progress_clear
  printf '%s\n' "$1"
  [[ ! -t 2 || -z $progress_text ]] || progress_show "$progress_text"
}

# Takes the progress line away, for a line printed below it or for the line that ends the step.
progress_clear() {
  [[ ! -t 2 ]] || printf '\r\e[K' >&2
}

# Writes a progress line, cut to the terminal's width. It is cut by characters, not bytes, so that a line in another
# language never ends in half a letter.
progress_show() {
  printf '%s' "${1:0:progress_width-1}" >&2
}

# Prints a number with its noun, which is singular for one: "1 file", "2 files".
counted() {
  if (($1 == 1)); then printf '%s %s' "$1" "$2"; else printf '%s %ss' "$1" "$2"; fi
}

# Prints a line that is too long for the terminal on several, each after the first indented by two spaces. A line is
# broken at its last space that fits, or where that would leave less than half a line, at its last dot or slash, so
# that a test's long name breaks between its parts. Lengths are counted in characters whatever the locale, so that a
# path with an accent in it is neither broken early nor cut in the middle of a letter.
wrapped() {
  local LC_ALL=C.UTF-8 width=$((progress_width - 1)) text line after at
  while IFS= read -r text; do
    while ((${#text} > width)); do
      line=${text:0:width}
      after=${line##* } && at=$((width - ${#after}))
      ((at * 2 > width)) || { after=${line##*[ ./]} && at=$((width - ${#after})); }
      ((at > 2)) || at=$width
      line=${text:0:at}
      printf '%s\n' "${line%"${line##*[! ]}"}"
      text=${text:at}
      text="  ${text#"${text%%[! ]*}"}"
    done
    printf '%s\n' "$text"
  done <<<"$1"
}
