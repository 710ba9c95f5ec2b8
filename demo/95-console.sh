# The console, device and system demonstrations. The control sequences that
# the programs write are shown as ESC; the machine's screens are written with
# MACHINE_SCREENS. casefilter and caseswap read the console itself, so they
# run on a pseudo-terminal that script(1) makes, the answers fed to it.
visible() {  # Shift-JIS to UTF-8, the escape byte as ESC, no CRs
  iconv -c -f CP932 -t UTF-8 | tr -d '\r' | sed 's/\x1b/ESC/g'
}
screen() {  # the text of a screen, its blanks at the line ends cut off
  sed 's/ *$//' "$1" | cat -s
}

rm -rf "$DEMO_OUT/escmenu"
echo "\$ printf '12\\n' | escmenu"
printf '12\n' | "$BIN/escmenu" | visible
echo
echo "(12 chose green text: ESC[32m after the prompt. On a terminal the colour takes effect.)"
echo
echo "\$ printf '3\\n' | MACHINE_SCREENS=\$DEMO_OUT/escmenu escmenu   # fk_on"
printf '3\n' | MACHINE_SCREENS="$DEMO_OUT/escmenu" "$BIN/escmenu" | visible | tail -1
echo
echo "--- escmenu/002.txt, its last lines: the function-key line in line 25"
sed 's/ *$//' "$DEMO_OUT/escmenu/002.txt" | tail -8
echo

echo "\$ outdirect | cmp - <(outstdio) && echo same bytes"
"$BIN/outdirect" | cmp - <("$BIN/outstdio") && echo "same bytes: $("$BIN/outdirect" | wc -c) of them"
rm -rf "$DEMO_OUT/outdirect"
MACHINE_SCREENS="$DEMO_OUT/outdirect" "$BIN/outdirect" >/dev/null
echo "--- outdirect's last screen, first and last lines of the hyphens"
screen "$DEMO_OUT/outdirect/001.txt" | sed -n '1p;20p'
echo

for prog in keyint86 keyintdos; do
  echo "\$ printf 'x' | $prog"
  printf 'x' | "$BIN/$prog"
  echo
done
echo

if command -v script >/dev/null; then
  printf 'Hello, World! 123\r\nMixed Case Line\r\n' >in.txt
  echo "\$ casefilter <in.txt >out.txt   # the menu on standard error, 1 typed at the console"
  (sleep 0.5; printf '1\n') | script -qec "'$BIN/casefilter' <in.txt >out.txt" /dev/null | tr -d '\r'
  echo
  echo "--- out.txt"
  tr -d '\r' <out.txt
  echo
  echo "\$ caseswap </dev/null >/dev/null   # the keyboard to the screen whatever the redirections"
  (sleep 0.5; printf 'Hello, World\n'; sleep 0.3; printf '\004') |
    script -qec "'$BIN/caseswap' </dev/null >/dev/null" /dev/null | tr -d '\r'
  echo
fi
echo "\$ casefilter <in.txt   # with no console at all"
setsid -w "$BIN/casefilter" <in.txt 2>&1 | tr -d '\r'
echo
