# The counts of a ctest run read from its JUnit record (ctest --output-junit), not from its
# English summary; sourced by the scripts that run ctest.
# ctestResults FILE: prints "passed total", one <testcase> a test and "run" for one that
# passed; "0 0" when FILE is missing, empty or not a record.
ctestResults() {
  local total=0 good=0
  if [ -s "$1" ]; then
    total=$(xmllint --xpath 'count(/testsuite/testcase)' "$1" 2>/dev/null) || total=0
    good=$(xmllint --xpath "count(/testsuite/testcase[@status='run'])" "$1" 2>/dev/null) ||
      good=0
  fi
  echo "$good $total"
}
# ctestFailures FILE: the names of the tests that did not pass, one a line, indented.
ctestFailures() {
  xmllint --xpath "/testsuite/testcase[@status!='run']/@name" "$1" |
    sed -E 's/^ *name="(.*)"$/  \1/'
}
