BEGIN { RS = "\r\n" }
{ printf "%4s%10s%10s\r\n", $1, $4, $3 }
