# The pagers and the video-memory demonstrations, with their screens written
# by the machine (MACHINE_SCREENS): the text of each screen as it stood at each
# wait and at the end, and the same as a picture. Each newline fed answers one
# wait. Their standard output goes to /dev/null here, so the "--pgview--"
# prompt goes there too and the screen shows the pages alone, as the PC's did
# for the same redirection. On a terminal the pagers show their pages in place.
screen() {  # the text of a screen, its blanks at the line ends cut off
  sed 's/ *$//' "$1" | cat -s
}
for prog in pgviewk pgview pgviewv; do
  rm -rf "$DEMO_OUT/$prog"
  echo "\$ printf '\\n' | MACHINE_SCREENS=\$DEMO_OUT/$prog $prog pgsample.txt"
  printf '\n' | MACHINE_SCREENS="$DEMO_OUT/$prog" "$BIN/$prog" "$SAMPLES/pgsample.txt" >/dev/null
  echo "--- $prog/001.txt, the first page at its wait"
  if [ "$prog" = pgviewk ]; then
    screen "$DEMO_OUT/$prog/001.txt"
  else
    screen "$DEMO_OUT/$prog/001.txt" | head -6
  fi
  echo
done
echo "(pgview writes each byte as a cell, so its kanji show as the PC-9801's graphic"
echo " characters; pgviewv's DOS/V screen pairs the bytes again.)"
echo
for prog in vram98 vramdosv; do
  rm -rf "$DEMO_OUT/$prog"
  echo "\$ MACHINE_SCREENS=\$DEMO_OUT/$prog $prog"
  MACHINE_SCREENS="$DEMO_OUT/$prog" "$BIN/$prog" >/dev/null
  screen "$DEMO_OUT/$prog/001.txt" | head -3
done
echo
echo "The pictures: $DEMO_OUT/pgviewk/001.png and 002.png, $DEMO_OUT/vramdosv/001.png (colours)."
echo
