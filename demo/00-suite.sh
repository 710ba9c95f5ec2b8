# The programs of the suite that this build holds.
echo "programs in $BIN:"
ls "$BIN" | column -c 100
