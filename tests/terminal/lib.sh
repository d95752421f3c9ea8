# Helpers for the real-terminal tests: the program runs in its own tmux server at 80 x 25
# in a fresh copy of the program directory.
set -eu

: "${DIST:?DIST must name the built program directory}"
TMUX_SOCKET="dietix-test-$$"
WORK=$(mktemp -d)
cp -r "$DIST"/. "$WORK"/
trap 'tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT

# Ends the tmux server and waits until it is gone, so that the next one can start on the
# same socket (a client that meets a dying server fails with "server exited unexpectedly").
stop_tmux() {
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  n=0
  while tmux -L "$TMUX_SOCKET" has-session 2>/dev/null ||
        [ -S "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET" ]; do
    n=$((n + 1))
    [ $n -gt 50 ] && break
    sleep 0.1
  done
}

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  screen_text >&2 || true
  exit 1
}

start_program() {
  tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -x 80 -y 25 \
    "cd '$WORK' && TERM=xterm-256color ./dietix.exe; echo \$? > '$WORK/exit_code'; sleep 30"
}

screen_text() { tmux -L "$TMUX_SOCKET" capture-pane -p; }
screen_colours() { tmux -L "$TMUX_SOCKET" capture-pane -p -e; }
keys() { tmux -L "$TMUX_SOCKET" send-keys "$@"; }
literal() { tmux -L "$TMUX_SOCKET" send-keys -l "$@"; }

# X10 mouse report of a press and a release at a 0-based cell; button 0 left, 2 right.
click() {
  col=$1 row=$2 button=${3:-0}
  press=$(printf "\\033[M$(printf '\\%03o' $((32 + button)) $((33 + col)) $((33 + row)))")
  release=$(printf "\\033[M$(printf '\\%03o' 35 $((33 + col)) $((33 + row)))")
  literal "$press$release"
}

# wait_for TEXT [SECONDS]: until the screen shows the text.
wait_for() {
  n=0
  while ! screen_text | grep -qF -- "$1"; do
    n=$((n + 1))
    [ $n -gt $((${2:-10} * 10)) ] && fail "timed out waiting for: $1"
    sleep 0.1
  done
}

# The text of screen line ROW (1-based) from column COL (1-based), LEN characters.
text_at() {
  screen_text | python3 -c '
import sys
col, row, n = (int(a) for a in sys.argv[1:4])
lines = sys.stdin.read().split("\n")
line = lines[row - 1] if row <= len(lines) else ""
print(line[col - 1:col - 1 + n])' "$1" "$2" "$3"
}

expect_at() {
  len=$(printf %s "$3" | python3 -c 'import sys; print(len(sys.stdin.read()))')
  got=$(text_at "$1" "$2" "$len")
  [ "$got" = "$3" ] || fail "at ($1,$2) expected '$3', got '$got'"
}

wait_exit() {
  n=0
  while [ ! -f "$WORK/exit_code" ]; do
    n=$((n + 1))
    [ $n -gt 100 ] && fail "program did not end"
    sleep 0.1
  done
  cat "$WORK/exit_code"
}
