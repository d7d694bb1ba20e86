# Sourced by test.sh: skipreasons JUNIT prints, from the JUnit file of a
# ctest run, the tests that did not run, each with the reason it printed in
# one line, and the parts of passing tests that said they were not tried.
# A skipped test that gave no reason fails the run: it would pass unseen.
#
# The reason of a test skipped by GTEST_SKIP is its message, the line after
# "Skipped"; a script skipped with status 77 prints its reason last. A test
# that cannot try a part of its cases says so in a line holding
# "not tried: ".
skipreasons() {
    [ -r "$1" ] || { echo "${0##*/}: no test report $1" >&2; return 1; }
    awk '
        function text(s) {
            gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
            gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
            return s
        }
        function closecase() {
            if (name == "") return
            if (skipped) {
                if (reason == "") { reason = last; sub(/^([^ :]+: )?(skipped|SKIPPED): /, "", reason) }
                if (reason == "") { silent = silent "  " name "\n"; reason = "(no reason given)" }
                skips = skips "  " name ": " reason "\n"
            }
            name = ""
        }
        /^\t<testcase / {
            closecase()
            name = $0; sub(/^[^"]*"/, "", name); sub(/".*/, "", name); name = text(name)
            skipped = 0; reason = ""; last = ""; aftergtest = 0; inside = 0
            next
        }
        name != "" && /^\t\t<skipped / { skipped = 1; next }
        name != "" && /<system-out>/ { inside = 1; sub(/.*<system-out>/, "") }
        name != "" && inside {
            end = sub(/<\/system-out>.*/, "")
            line = text($0)
            if (aftergtest && reason == "" && line != "") reason = line
            aftergtest = line ~ /: Skipped$/
            if (line ~ /not tried: /) {
                sub(/.*not tried: /, "", line)
                if (!((name, line) in said)) parts = parts "  " name ": " line "\n"
                said[name, line] = 1
            }
            else if (line != "") last = line
            if (end) inside = 0
            next
        }
        END {
            closecase()
            if (skips != "") printf "test.sh: not run here, each with its reason:\n%s", skips
            if (parts != "") printf "test.sh: not tried here, in tests that passed:\n%s", parts
            if (silent != "") { printf "test.sh: skipped without a reason:\n%s", silent; exit 1 }
        }
    ' "$1"
}
