# Sourced by the scripts that run a window test suite in a session of their own.
# run_suite COMMAND...: runs the suite, and when it fails, says again at the end which
# cases failed and where, so that a shortened log (its first and last lines) still
# names them.
run_suite() {
    local output status=0
    output=$(mktemp)
    "$@" 2>&1 | tee "$output" || status=${PIPESTATUS[0]}
    if ((status != 0)); then
        echo "--- the failed cases again:"
        awk '/^FAIL!/ { print; getline; print }' "$output"
    fi
    rm -f "$output"
    return "$status"
}
