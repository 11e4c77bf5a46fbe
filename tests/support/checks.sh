# shellcheck shell=bash
# The tally of a checking script. Sourced, not run.
#
#   check WHAT COMMAND [ARG...]  runs the command and prints "PASS: WHAT" or
#                                "FAIL: WHAT"; after a failure it runs
#                                explain_failure too, when the script has one
#   checks_passed                prints the tally; fails unless all passed
passed=0
failed=0

check() {
    local what="$1"; shift
    if "$@"; then
        echo "PASS: $what"
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        if declare -F explain_failure >/dev/null; then
            explain_failure
        fi
        failed=$((failed + 1))
    fi
}

checks_passed() {
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ]
}
