# Sourced by run.sh and test.sh: buildablepath DIR fails, saying why, where
# CMake (3.25) and Ninja cannot build under DIR. They read a few characters
# of a path as their own syntax whatever the project does: a double quote
# ends a string in CMake's own compiler check, a backslash becomes a slash, a
# semicolon splits a list, a bar is a Ninja dependency marker, $( and ${
# are variables to them, and a line end ends a line. Every other character,
# quotes and backticks included, builds and is never run.
buildablepath() {
    local bad
    case "$1" in
        *'"'*) bad='a double quote (")' ;;
        *\\*) bad='a backslash (\)' ;;
        *';'*) bad='a semicolon (;)' ;;
        *'|'*) bad='a bar (|)' ;;
        *'$('* | *'${'*) bad='$( or ${' ;;
        *$'\n'* | *$'\r'*) bad='a line end' ;;
        *) return 0 ;;
    esac
    echo "${0##*/}: $(printf '%q' "$1") holds $bad, which CMake and Ninja cannot build under;" \
         "clone or move the repository to a path without it" >&2
    return 1
}
