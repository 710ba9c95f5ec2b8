# Quarter and range reports, filtered lists, the monthly report and the
# column printers, on the sample tables.
show qtrsum -r"$SAMPLES/quarterly.txt"
show rangedemo -r"$SAMPLES/markers.txt"
show pickrows -r"$SAMPLES/persons.txt"
show monthsum -r"$SAMPLES/monthly.txt"
show fixcols -r"$SAMPLES/fixedwidth.txt"
show csvcols -r"$SAMPLES/comma.csv"
show tabcols -r"$SAMPLES/tabs.txt"
show colpick -r"$SAMPLES/monthly.txt"
