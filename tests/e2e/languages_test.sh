# The menu's language: French whatever the locale says, the same screens in
# the C locale and an English one; KT63SOFT_LANG and --lang switch it to
# English, --lang=fr back; Y answers yes in English as O does; a language
# without a catalogue is refused before the screen is touched, as --lang is
# with a command.
source "$(dirname "$0")/lib.sh"

# screens VAR=value...: the menu and the first read-me page, as drawn.
screens() {
    start "$@"
    waitfor "Quitter"
    screen > "$work/menu"
    text "7"
    waitfor "LisezMoi 1/2"
    screen >> "$work/menu"
    text "ab"
    waitfor "Quitter"
    quit
    cat "$work/menu"
}

c=$(screens LC_ALL=C LANG=C)
english=$(screens LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 LC_MESSAGES=en_US.UTF-8 LANGUAGE=en:fr)
[ "$c" = "$english" ] || fail "the screens in an English locale are not the French ones of the C locale"
[[ $c == *"Visualiser le contenu memoire logiciel"* ]] || fail "no French menu"

# englishmenu VAR=value... -- ARG...: the menu is English.
englishmenu() {
    start "$@"
    waitfor "View the contents of the software memory"
    text "0"
    waitfor "END OF THE PROGRAM  -  RUN COMPLETE"
    [ "$(waitexit 10)" = 0 ] || fail "exit status"
}
englishmenu -- --lang=en
englishmenu KT63SOFT_LANG=en
englishmenu KT63SOFT_LANG=fr -- --lang=en

# --lang=fr, and an empty variable, are French.
for args in "KT63SOFT_LANG=en -- --lang=fr" "KT63SOFT_LANG="; do
    read -ra words <<< "$args"
    start "${words[@]}"
    waitfor "Quitter"
    quit
done

# In English Y and y answer yes, as O does; N is no.
start -- --lang=en
waitfor "Quit"
text "5"; waitfor "Do you want to go on and read an EPROM?"
text "Y"; waitfor "Are these conditions met?"
text "y"; waitfor "Which type is the EPROM to read?"
text "0"; waitfor "Quit"
text "6"; waitfor "There are no data loaded in memory."
text " "; waitfor "Quit"
text "5"; waitfor "Are these conditions met?"
text "N"; waitfor "Quit"
text "0"; waitfor "END OF THE PROGRAM  -  RUN COMPLETE"
[ "$(waitexit 10)" = 0 ] || fail "exit status"

# Refused before anything is drawn: status 2, the reason and the languages.
refused() {
    local want=$1 got status=0
    shift
    got=$(env "$@" 2>&1 < /dev/null) || status=$?
    [ "$status" = 2 ] || fail "$*: status $status"
    [ "$got" = "$want" ] || fail "$*: said '$got', expected '$want'"
}
name=$(basename "$program")
refused "$name: KT63SOFT_LANG=de: no such language; the languages are fr, en" KT63SOFT_LANG=de "$program"
refused "$name: --lang=de: no such language; the languages are fr, en
Try '$name --help' for more information." "$program" --lang=de
refused "$name read: --lang applies to the menu only
Try '$name read --help' for more information." "$program" read --lang=en --chip=27c32 -o x.bin
# The commands speak English, whatever the variable says.
KT63SOFT_LANG=de "$program" chips > /dev/null || fail "chips with KT63SOFT_LANG=de"
echo "languages: ok"
