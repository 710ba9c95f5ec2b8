# The string library shown on sample strings: every operation, then strope's operators.
show strdemo
show opedemo
