# The PC-9801 graphics BIOS through its binding: liotest's nineteen pictures,
# one at each "hit any key " (fan lines in the four screen modes, a view, the
# colours, palettes, points, boxes, a filled ellipse, paint and tile paint, a
# kanji put and copied with get and put, two rolls, the point reads), and
# hilbertlio's six Hilbert curves drawn with the BIOS's lines. Each newline
# fed answers one wait; the machine writes each screen as a PNG file.
rm -rf "$DEMO_OUT/liotest" "$DEMO_OUT/hilbertlio"
echo "\$ yes '' | head -19 | MACHINE_SCREENS=\$DEMO_OUT/liotest liotest"
yes '' | head -19 | MACHINE_SCREENS="$DEMO_OUT/liotest" "$BIN/liotest" | tr -d '\r' | sed 's/\x1b\[2J/\n/g; s/hit any key /./g'
echo
echo "\$ printf '\\n' | MACHINE_SCREENS=\$DEMO_OUT/hilbertlio hilbertlio"
printf '\n' | MACHINE_SCREENS="$DEMO_OUT/hilbertlio" "$BIN/hilbertlio" >/dev/null
ls "$DEMO_OUT/hilbertlio" | grep png | tr '\n' ' '
echo
echo "liotest's screens are $DEMO_OUT/liotest/001.png to 020.png (each dot of \"hit any key\" above"
echo "is one of them); the curves are in $DEMO_OUT/hilbertlio/001.png."
echo
