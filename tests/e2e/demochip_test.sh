# The demo chip that the build writes beside the program, toured with the
# keys the README gives, read from it: read as a 27c32, the viewer opens on
# its last page, the closing text; its first page holds the opening text;
# compared with the erased former image, only the erased stretch matches; the
# ramp and the walking ones follow; quitting asks first, then ends. The same
# keys again with --lang=en: English at every step, and the same register
# accesses and chips as in French.
source "$(dirname "$0")/lib.sh"

chip="$(dirname "$program")/demo-27c32.bin"
[ -f "$chip" ] || fail "no demo chip beside the program: $chip"
[ "$(stat -c %s "$chip")" = 4096 ] || fail "the demo chip is no 27c32"

line() { screen | sed -n "$1p"; }
expect() { [ "$(line "$1")" = "$2" ] || fail "line $1: expected '$2'"; }
# The 128 characters of the ASCII page on the screen, in order, without the
# blanks at its end: each byte is the second of its two cells.
pagetext() {
    local l k text=""
    while IFS= read -r l; do
        for (( k = 0; k < 8; k++ )); do text+=${l:22+5*k:1}; done
    done < <(screen | sed -n 2,17p)
    printf '%s' "${text%"${text##*[! ]}"}"
}
expecttext() { [ "$(pagetext)" = "$1" ] || fail "page text: expected '$1', got '$(pagetext)'"; }

# The tour of the README: its keys, one step per line, in the fenced block
# after its marker line; a line that begins with a blank goes on with the
# step before, and "space" is the space bar.
readme=$(dirname "$0")/../../README.md
mapfile -t steps < <(awk '/^<!-- The keys of the tour/ { marked = 1; next }
                          marked && /^```/ { if (inside) exit; inside = 1; next }
                          inside && /^[^ ]/ { sub(/  .*/, ""); print }' "$readme")
[ "${#steps[@]}" -gt 0 ] || fail "no tour in the README"
keys=()
for step in "${steps[@]}"; do
    read -ra words <<< "$step"
    for key in "${words[@]}"; do
        [ "$key" = space ] && key=" "
        keys+=("$key")
    done
done

lastpage() { expect 2 "             [ F80]  46 - 69 - 6E - 20 - 64 - 65 - 20 - 6C  [ F87]"; }
closingtext() {
    expecttext "Fin de l'EPROM de démonstration. Le menu 6 grave cette image dans la puce vierge du graveur, le menu 3 la sauve dans un fichier."
}
openingtext() {
    expecttext "Bonjour ! Voici l'EPROM de démonstration du KT63 : une 27c32 de 4096 octets. Suivent une rampe, un motif, puis la fin."
}
# Compared with the former image, 4,096 erased bytes: the erased stretch
# matches, every other byte but the ramp's last differs.
comparedend() { expect 2 "         [ F80]  ERR - ERR - ERR - ERR - ERR - ERR - ERR - ERR  [ F87]"; }
erasedsame() { expect 2 "         [ F00]   ·  -  ·  -  ·  -  ·  -  ·  -  ·  -  ·  -  ·   [ F07]"; }
ramp() { expect 2 "             [  80]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [  87]"; }
# The page's last line ends on the image's size, after the language's "of".
rampend() { expect 17 "             [ 178]  F8 - F9 - FA - FB - FC - FD - FE - FF  [ 17F] $of 1000"; }
walkingones() { expect 17 "             [ 1F8]  01 - 02 - 04 - 08 - 10 - 20 - 40 - 80  [ 1FF] $of 1000"; }
ended() {
    [ "$(waitexit 10)" = 0 ] || fail "exit status"
    checkterminal
}
# No French on an English screen, but in the chip's own bytes (the viewer's
# rows) and the device's labels.
english() {
    local french
    french=$(screen | grep -v '^ *\[' | grep -owiE "$frenchwords" | head -n 1) || true
    [ -z "$french" ] || fail "a French word on an English screen: $french"
}
frenchwords='oui|non|tapez|appuyez|touche|lecture|lire|fichier|disque|voulez|vous|quitter|octets?|données|mémoire|logiciel|affichage|erreurs?|adresse|début|ligne|aide|retour|eprom à|les|des|une|pour|est'

# What each key of the tour shows, in order, and the check made there: in
# French, then in English.
shows_fr=(
    # The read.
    "Voulez-vous continuer et lire une erpom ?"
    "Lecture d'une eprom"
    "Quelle est le type de l'eprom à lire ?"
    "choisi qui est <27c32>"
    "INSEREZ L'EPROM à lire (27c32) dans"
    "ALLUMEZ ALORS LE KT63"
    "Lecture terminée !"
    "Quitter"
    # After a read the viewer stands at the end of the image.
    "Retour menu [0] :: lastpage"
    "Affichage actuel : DECIMAL"
    "Affichage actuel : ASCII (DOS) :: closingtext"
    "[   0] :: openingtext"
    "Il y a 3967 erreurs (différences données courantes précédantes)."
    "Affichage actuel : <COMPARAISON> :: comparedend"
    "[ F00] :: erasedsame"
    # The ramp and the walking ones, in hexadecimal.
    "Affichage actuel : HEXADECIMAL"
    "[   0]"
    "[  80] :: ramp"
    "[ 100] :: rampend"
    "[ 180] :: walkingones"
    # Read and not saved: quitting asks first.
    "Quitter"
    "Voulez-vous quitter ?"
    "FIN DU PROGRAMME  -  EXECUTION TERMINEE :: ended"
)
shows_en=(
    "Do you want to go on and read an EPROM?"
    "Reading an EPROM"
    "Which type is the EPROM to read?"
    "chosen, which is <27c32>"
    "INSERT THE EPROM to read (27c32) into"
    "THEN SWITCH THE KT63 ON"
    "Reading complete!"
    "Quit"
    "Main menu   [0] :: lastpage"
    "Now showing: DECIMAL"
    "Now showing: ASCII (DOS) :: closingtext"
    "[   0] :: openingtext"
    "There are 3967 errors (bytes where the current and former data differ)."
    "Now showing: <COMPARISON> :: comparedend"
    "[ F00] :: erasedsame"
    "Now showing: HEXADECIMAL"
    "[   0]"
    "[  80] :: ramp"
    "[ 100] :: rampend"
    "[ 180] :: walkingones"
    "Quit"
    "Do you want to quit?"
    "END OF THE PROGRAM  -  RUN COMPLETE :: ended"
)
[ "${#keys[@]}" = "${#shows_fr[@]}" ] && [ "${#keys[@]}" = "${#shows_en[@]}" ] \
    || fail "the README's tour has ${#keys[@]} keys, this test knows what ${#shows_fr[@]} of them show"

# tour LANGUAGE: the keys typed into the program in that language, each step
# checked; the trace of its register accesses and its programmer socket's
# chip kept under $work/LANGUAGE.
tour() {
    local lang=$1 i row
    local -n shows="shows_$lang"
    of=$([ "$lang" = en ] && echo of || echo sur)
    mkdir -p "$work/$lang"
    # The status of the run before is no status of this one.
    rm -f "$work/status" "$work/stty.after"
    start KT63SIM_READER="$chip" KT63SIM_WRITER="$work/$lang/writer.bin" KT63SIM_TRACE="$work/$lang/trace" \
        -- $([ "$lang" = en ] && echo --lang=en)
    waitfor "${shows[7]}"
    for i in "${!keys[@]}"; do
        row=${shows[i]}
        text "${keys[i]}"
        # The read takes about 7 s.
        waitfor "${row%% :: *}" 90
        [ "$lang" = en ] && english
        [[ $row == *" :: "* ]] && "${row#* :: }"
    done
}

tour fr
tour en
# The same accesses to the device and the same chips, whatever the language.
cmp -s "$work/fr/trace" "$work/en/trace" || fail "the English tour's register accesses are not the French one's"
cmp -s "$work/fr/writer.bin" "$work/en/writer.bin" || fail "the English tour's programmer chip is not the French one's"
[ -s "$work/fr/trace" ] || fail "no register access traced"
echo "demochip: ok"
