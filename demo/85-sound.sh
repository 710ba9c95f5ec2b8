# The music player and the beeps. play echoes its score as it plays it; the
# speaker's sound goes to WAV files of the tour's output (MACHINE_AUDIO), on
# the virtual clock (MACHINE_CLOCK=virtual), so the melody takes no time here
# and comes out on its timer ticks exactly.
seconds() {  # the length of a WAV file of the machine (44100 16-bit samples a second)
  local size
  size=$(stat -c %s "$1")
  echo "# $(basename "$1"): $(( (size - 44) * 1000 / 88200 )) ms"
}

export MACHINE_CLOCK=virtual
MACHINE_AUDIO="$DEMO_OUT/kaeru.wav" show play "$SAMPLES/kaeru.mml"
seconds "$DEMO_OUT/kaeru.wav"

# A music string: "*" and the score, Shift-JIS as on the original machine.
scale='T120ﾄ#ﾄﾚ#ﾚﾐﾌ#ﾌｿ#ｿﾗ#ﾗｼ^ﾄ/ｼ-ｼﾗ-ﾗｿ-ｿﾌﾐ-ﾐﾚ-ﾚﾄ'
echo "\$ play '*$scale'"
MACHINE_AUDIO="$DEMO_OUT/scale.wav" "$BIN/play" "*$(printf '%s' "$scale" | iconv -f UTF-8 -t CP932)" |
  iconv -c -f CP932 -t UTF-8 | tr -d '\r'
echo
seconds "$DEMO_OUT/scale.wav"

# A wrong character ends the score with a message and a bell.
show play '*T200x'
show play

# The beeps are timed by a counting loop, so they last as long as this
# processor takes for it: a few milliseconds for beepat's ten million passes,
# a fraction of one for beep98's hundred thousand.
unset MACHINE_CLOCK
MACHINE_AUDIO="$DEMO_OUT/beepat.wav" show beepat
seconds "$DEMO_OUT/beepat.wav"
MACHINE_AUDIO="$DEMO_OUT/beep98.wav" show beep98
seconds "$DEMO_OUT/beep98.wav"
