# Drawing on the VGA through the Graphics Controller: vgadraw's four screens
# (colour bands, nested rectangles, black lines over them, a coloured grid),
# one at each wait, then text mode; and hilbert's six Hilbert curves drawn
# with the vendor graphics library on the PC-9801's 640x400 screen. Each
# newline fed answers one wait; the screens go to PNG files.
rm -rf "$DEMO_OUT/vgadraw" "$DEMO_OUT/hilbert"
echo "\$ printf '\\n\\n\\n\\n' | MACHINE_SCREENS=\$DEMO_OUT/vgadraw vgadraw"
printf '\n\n\n\n' | MACHINE_SCREENS="$DEMO_OUT/vgadraw" "$BIN/vgadraw"
ls "$DEMO_OUT/vgadraw" | grep png | tr '\n' ' '
echo
echo "\$ printf '\\n' | MACHINE_SCREENS=\$DEMO_OUT/hilbert hilbert"
printf '\n' | MACHINE_SCREENS="$DEMO_OUT/hilbert" "$BIN/hilbert" >/dev/null
ls "$DEMO_OUT/hilbert" | grep png | tr '\n' ' '
echo
echo "The curves are in $DEMO_OUT/hilbert/001.png, the VGA screens in $DEMO_OUT/vgadraw/001.png to 004.png."
echo
