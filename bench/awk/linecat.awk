BEGIN { RS = "\r\n"; ORS = "\r\n" }
{ print }
