# Sourced by the end-to-end scripts of the window programs, after the X session helper.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 30 s until no visible window has the name $1.
wait_gone() {
    for _ in $(seq 300); do
        [[ -n $(x11_windows_named "^$1\$") ]] || return 0
        sleep 0.1
    done
    return 1
}

# Closes the window as a user does, with Alt+F4; the program must then end, within
# 30 s, with exit code 0.   close_and_expect_exit_zero WINDOW PID TITLE LOG
close_and_expect_exit_zero() {
    local window=$1 pid=$2 title=$3 log=$4 status=0
    x11_activate "$window"
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        still_running_report "$pid" "$log"
        fail "$title: still running after its window was closed"
    fi
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        tail -n 40 "$log" >&2
        fail "$title: exit code $status"
    fi
}

# A result file of one Fibonacci term: exactly the line given.
expect_fibonacci_file() {
    local file=$1 want=$2 content
    [[ -f $file ]] || fail "missing $file"
    content=$(cat "$file")
    [[ $content == "$want" ]] || fail "$file holds '$content'"
}

# A result file of a sorted array: its heading, then 50 values in order.
expect_sorted_array_file() {
    local file=$1 content values count
    [[ -f $file ]] || fail "missing $file"
    content=$(cat "$file")
    [[ $content == "Posortowana tablica: "* ]] || fail "$file lacks its heading"
    values=$(printf '%s' "${content#Posortowana tablica: }" | sed 's/ ,/\n/g' | sed '/^$/d')
    count=$(printf '%s\n' "$values" | wc -l)
    [[ $count -eq 50 ]] || fail "$file holds $count values"
    printf '%s\n' "$values" | sort -n -c || fail "$file is not sorted"
}

# The ten result files of one run of each program with its default choices (terms 15,
# arrays of 50), in the folder $1, and nothing else there.
expect_ten_default_result_files() {
    local folder=$1 prefix slot
    for prefix in WieleWat Watek1; do
        for slot in 1 2 3; do
            expect_fibonacci_file "$folder/${prefix}wynik$slot.txt" \
                "15 wyraz ciagu Fibonacciego to: 610"
        done
        for slot in 1 2; do expect_sorted_array_file "$folder/${prefix}tablica$slot.txt"; done
    done
    [[ $(ls "$folder" | wc -l) -eq 10 ]] || fail "not exactly ten result files"
    echo "all ten result files as expected"
}

# What a program that did not end was doing: its log and where each of its threads was.
still_running_report() {
    local pid=$1 log=$2
    echo "--- the program's log:" >&2
    tail -n 40 "$log" >&2
    echo "--- its threads:" >&2
    if command -v gdb >/dev/null; then
        timeout 60 gdb -p "$pid" -batch -ex 'thread apply all bt 12' 2>/dev/null | grep '^#\|^Thread' >&2 || true
    else
        grep -H . /proc/"$pid"/task/*/wchan >&2 || true
    fi
}

# Closes the Wayland window with id $1 through the compositor; the program (pid $2)
# must then end, within 30 s, with exit code 0.
#   wayland_close_and_expect_exit_zero WINDOW_ID PID TITLE LOG
wayland_close_and_expect_exit_zero() {
    local id=$1 pid=$2 title=$3 log=$4 status=0
    wayland_close "$id"
    if ! timeout 30 tail --pid="$pid" -f /dev/null; then
        still_running_report "$pid" "$log"
        fail "$title: still running after the close"
    fi
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        tail -n 40 "$log" >&2
        fail "$title: exit code $status"
    fi
}
