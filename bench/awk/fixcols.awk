function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
BEGIN { RS = "\r\n" }
{
    printf "[%4s][%8s][%8s][%8s]\r\n", trim(substr($0, 1, 4)), trim(substr($0, 5, 10)),
        trim(substr($0, 15, 10)), trim(substr($0, 25, 10))
}
