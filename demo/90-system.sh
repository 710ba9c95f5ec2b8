# Environment passing: envparent lists its environment, starts spawnee from the
# current directory with just TST and HOME, and lists its environment again.
# It runs here in a small environment of its own, so the listings stay short.
ln -sf "$BIN/spawnee" spawnee
echo "\$ env -i PATH=/usr/bin:/bin PROMPT='\$P\$G' TST=mine envparent"
env -i PATH=/usr/bin:/bin PROMPT='$P$G' TST=mine "$BIN/envparent" | iconv -c -f CP932 -t UTF-8 | tr -d '\r'
echo
# Run alone, spawnee prints what the shell has; a variable not set is (null).
show spawnee
# A far address wraps within its segment; a huge one carries into the segment.
show farhuge
