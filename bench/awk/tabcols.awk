BEGIN { RS = "\r\n"; FS = "\t" }
{ printf "[%4s][%8s][%8s][%8s]\r\n", $1, $2, $3, $4 }
