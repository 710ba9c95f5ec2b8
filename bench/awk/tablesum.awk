function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
BEGIN { RS = "\r\n" }
index($0, "行") || index($0, "--") { printf "%s\r\n", $0; next }
{
    label = trim(substr($0, 2, 4))
    if (label == "計") {
        printf "| 計 |%10.f|%10.f|%10.f|%10.f|%10.f|\r\n", t2, t3, t4, t5, t2 + t3 + t4 + t5
        next
    }
    v2 = trim(substr($0, 7, 10)); v3 = trim(substr($0, 18, 10))
    v4 = trim(substr($0, 29, 10)); v5 = trim(substr($0, 40, 10))
    t2 += v2; t3 += v3; t4 += v4; t5 += v5
    printf "|%3s |%10s|%10s|%10s|%10s|%10.f|\r\n", label, v2, v3, v4, v5, v2 + v3 + v4 + v5
}
