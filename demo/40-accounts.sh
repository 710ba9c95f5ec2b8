# Household accounts and table recalculation on the sample files. tablefix
# rewrites its table in place, so it works on a copy in this directory.
show acctbook -r"$SAMPLES/kakeibo.txt"
show tablesum -r"$SAMPLES/table.txt"
cp "$SAMPLES/table.txt" table.txt
show tablefix -rtable.txt
for f in table.txt TMP.TXT; do
  echo "--- $f"
  iconv -f CP932 -t UTF-8 "$f" | tr -d '\r'
done
echo
