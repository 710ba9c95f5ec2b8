BEGIN { RS = "\r\n" }
{
    printf "%s", $0
    if ($1 == "月度") printf "      合計\r\n"
    else printf "%10.f\r\n", $2 + $3 + $4
    t2 += $2; t3 += $3; t4 += $4
}
END { printf "総計%10.f%10.f%10.f%10.f\r\n", t2, t3, t4, t2 + t3 + t4 }
