BEGIN { RS = "\r\n" }
{ printf "行番号:%d ﾌｨｰﾙﾄﾞ数:%d 行長さ:%2d [%s]\r\n", NR, NF, length($0), $0 }
END { printf "使用した読込ﾌｧｲﾙ:%s\r\n", FILENAME }
