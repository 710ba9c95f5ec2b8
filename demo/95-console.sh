# The console, device and system demonstrations. The control sequences that
# the programs write are shown as ESC; the machine's screens are written with
# MACHINE_SCREENS. The screen shows only what goes to the console, so the
# programs whose screens are shown, and casefilter and caseswap, which read
# the console itself, run on a pseudo-terminal that script(1) makes, the
# answers fed to it; MACHINE_CONSOLE=raw hands on the console's bytes as the
# programs wrote them.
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
if command -v script >/dev/null; then
  echo "\$ MACHINE_SCREENS=\$DEMO_OUT/escmenu escmenu   # at a terminal, 3 typed: fk_on"
  (sleep 0.5; printf '3\n') |
    MACHINE_CONSOLE=raw MACHINE_SCREENS="$DEMO_OUT/escmenu" script -qec "'$BIN/escmenu'" /dev/null >/dev/null
  echo "--- escmenu/002.txt, its last lines: the function-key line in line 25"
  sed 's/ *$//' "$DEMO_OUT/escmenu/002.txt" | tail -8
  echo
fi

echo "\$ outdirect | cmp - <(outstdio) && echo same bytes"
"$BIN/outdirect" | cmp - <("$BIN/outstdio") && echo "same bytes: $("$BIN/outdirect" | wc -c) of them"
if command -v script >/dev/null; then
  rm -rf "$DEMO_OUT/outdirect"
  MACHINE_CONSOLE=raw MACHINE_SCREENS="$DEMO_OUT/outdirect" script -qec "'$BIN/outdirect'" /dev/null </dev/null >/dev/null
  echo "--- outdirect's last screen at a terminal, first and last lines of the hyphens"
  screen "$DEMO_OUT/outdirect/001.txt" | sed -n '1p;20p'
  echo
fi

for prog in keyint86 keyintdos; do
  echo "\$ printf 'x' | $prog"
  printf 'x' | "$BIN/$prog"
  echo
done
echo

if command -v script >/dev/null; then
  printf 'Hello, World! 123\r\nMixed Case Line\r\n' >in.txt
  echo "\$ casefilter <in.txt >out.txt   # the menu on standard error, 1 typed at the console"
  (sleep 0.5; printf '1\n') | MACHINE_CONSOLE=raw script -qec "'$BIN/casefilter' <in.txt >out.txt" /dev/null | visible
  echo
  echo "--- out.txt"
  tr -d '\r' <out.txt
  echo
  echo "\$ caseswap </dev/null >/dev/null   # the keyboard to the screen whatever the redirections"
  (sleep 0.5; printf 'Hello, World\n'; sleep 0.3; printf '\004') |
    MACHINE_CONSOLE=raw script -qec "'$BIN/caseswap' </dev/null >/dev/null" /dev/null | visible
  echo
fi
echo "\$ casefilter <in.txt   # with no console at all"
setsid -w "$BIN/casefilter" <in.txt 2>&1 | tr -d '\r'
echo
