# Shift-JIS code tools and byte demonstrations.
show jisround
show leadbyte
show charpos
show bytepos
show strfind
show halfcopy
show oneline

echo "# yenfix doubles every 5Ch that is the second byte of a character (表 ソ 十 予 能)"
od -An -tx1 "$SAMPLES/yenfix-in.txt"
show yenfix "$SAMPLES/yenfix-in.txt" yenfix-out.txt
od -An -tx1 yenfix-out.txt
iconv -f CP932 -t UTF-8 yenfix-out.txt | tr -d '\r'
cp yenfix-out.txt "$DEMO_OUT/"

echo "# mbtype under code page 932 (a Shift-JIS locale) and under a single-byte code page"
if locale -a 2>/dev/null | grep -qix 'ja_JP.sjis'; then
  echo "# LC_ALL=ja_JP.SJIS"
  LC_ALL=ja_JP.SJIS show mbtype
else
  echo "(ja_JP.SJIS is not installed: scripts/install-deps makes it)"
fi
echo "# LC_ALL=C"
LC_ALL=C show mbtype
