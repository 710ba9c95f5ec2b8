# The line-numbered listers load a text file and list 20 lines from the line
# number typed at the prompt; "e" ends them. The answers are fed to them here.
echo "(answers: 1, e)"
printf '1\ne\n' | show lnlist "$SAMPLES/listing.txt"
echo "(answers: 21, e)"
printf '21\ne\n' | show lnlistb "$SAMPLES/listing.txt"
echo "(answers: 25, 0 which is refused, e)"
printf '25\n0\ne\n' | show lnlistc "$SAMPLES/listing.txt"
# lnlistd walks on from where its last window ended, and from line 1 again
# for an earlier line.
echo "(answers: 28, 12, e)"
printf '28\n12\ne\n' | show lnlistd "$SAMPLES/listing.txt"
