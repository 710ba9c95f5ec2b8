# The line copiers and line information on a small text file.
show linecat -r"$SAMPLES/lines.txt"
show lineinfo -r"$SAMPLES/lines.txt"
show linecopy -r"$SAMPLES/lines.txt" -wcopy.txt
show linecat -rcopy.txt
# namedcopy reads adt1.txt and writes out.txt in the current directory.
cp "$SAMPLES/lines.txt" adt1.txt
show namedcopy
show lineinfo -rout.txt
show namedcopy -rout.txt
