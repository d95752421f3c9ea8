# The charts in a real terminal: xterm as a VT340 (sixel) or kitty (kitty graphics) on a virtual
# X display runs a copy of the program directory with a restored ration; keys go in through
# xdotool, screenshots come out through ImageMagick's import. Each chart on the screen must
# match the frame that the program draws for the same ration and keys (made headlessly by
# dietix_chart_frames), and after the charts the text screen must be back pixel for pixel.
#
#   sh real_terminal_charts.sh xterm [BORDER] | kitty   (DIST: program directory, FRAMES: the helper)
# xterm runs as users start it, with its own internal border (2 pixels), unless BORDER gives
# another (0 for none). Exit 77 (skipped) when Xvfb, the terminal or the X tools are missing.
set -eu

: "${DIST:?DIST must name the built program directory}"
: "${FRAMES:?FRAMES must name dietix_chart_frames}"
TERMINAL=$1
BORDER=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool import convert python3 "$TERMINAL"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

WORK=$(mktemp -d)
XVFB_PID=""
TERM_PID=""
# KEEP=DIR keeps the screenshots and the expected frames there.
cleanup() {
  if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP" && cp "$WORK"/*.png "$KEEP"/ 2>/dev/null || true
  fi
  # Each server ends before the next run starts its own, which may get the same display number.
  for pid in $TERM_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($TERMINAL): $*" >&2
  exit 1
}

# The ration, then a copy for the headless run, which must not touch the terminal's files.
cp -rp "$DIST" "$WORK/run"
"$FRAMES" ration "$WORK/run" || fail "no ration file"
cp -rp "$WORK/run" "$WORK/headless"
"$FRAMES" frames "$WORK/headless" "$WORK/expected" || fail "no frames from the headless run"

# Xvfb picks a free display itself and writes its number, so that runs side by side (both
# terminals, or several checkouts) never share one. Without -noreset the server resets when its
# last client leaves, and a terminal connecting during the reset (right after the check below)
# fails with "Failed to open display".
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" \
  >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
n=0
until [ -s "$WORK/display" ]; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' < "$WORK/display")"
n=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "Xvfb did not answer on $DISPLAY"
  sleep 0.1
done

program="cd '$WORK/run' && ./dietix.exe; echo \$? > '$WORK/run/exit_code'; sleep 60"
start_terminal() {
case "$TERMINAL" in
  xterm)
    # 10 x 20 cells (the Unicode face of 10x20, which has the Cyrillic and frame glyphs): 800 x
    # 500 pixels of text inside the internal border; no blinking cursor.
    LC_ALL=C.UTF-8 xterm -u8 -ti vt340 -fn -misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1 \
      -geometry 80x25+0+0 ${BORDER:+-b "$BORDER"} -xrm 'XTerm*cursorBlink: false' \
      -e sh -c "$program" >"$WORK/terminal.log" 2>&1 &
    ;;
  kitty)
    LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o initial_window_width=80c \
      -o initial_window_height=25c -o remember_window_size=no -o window_padding_width=0 \
      -o placement_strategy=top-left -o cursor_blink_interval=0 -o font_size=11 \
      -o enable_audio_bell=no sh -c "$program" >"$WORK/terminal.log" 2>&1 &
    ;;
  *)
    fail "unknown terminal $TERMINAL"
    ;;
esac
TERM_PID=$!
}

# The terminal's window; a terminal that ends before it shows one (it could not reach the
# display) is started once more, up to three times.
tries=1
start_terminal
n=0
while :; do
  WINDOW=$(xdotool search --onlyvisible --pid "$TERM_PID" 2>/dev/null | head -n 1 || true)
  [ -z "$WINDOW" ] && WINDOW=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1 || true)
  [ -n "$WINDOW" ] && break
  if ! kill -0 "$TERM_PID" 2>/dev/null; then
    [ $tries -ge 3 ] && fail "the terminal ended without a window: $(cat "$WORK/terminal.log")"
    echo "the terminal ended without a window, starting it again: $(cat "$WORK/terminal.log")"
    tries=$((tries + 1))
    start_terminal
    n=0
  fi
  n=$((n + 1))
  [ $n -gt 150 ] && fail "no terminal window: $(cat "$WORK/terminal.log")"
  sleep 0.1
done
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
WIN_WIDTH=$WIDTH
WIN_HEIGHT=$HEIGHT

compare() { python3 "$HERE/compare_images.py" "$@"; }

shot() { import -window "$WINDOW" "$WORK/$1.png"; }

# settle NAME [UNLIKE]: screenshots until three in a row 0.3 s apart are equal (and differ from
# the picture UNLIKE, the screen before the key); the last is kept as NAME.
settle() {
  n=0
  shot "$1"
  cp "$WORK/$1.png" "$WORK/settle-prev.png"
  same=0
  while [ $same -lt 2 ]; do
    n=$((n + 1))
    [ $n -gt 100 ] && fail "the screen did not settle for $1${2:+ or still shows $2}"
    sleep 0.3
    shot "$1"
    if compare same "$WORK/$1.png" "$WORK/settle-prev.png" >/dev/null &&
       { [ -z "${2:-}" ] || compare differ "$WORK/$1.png" "$WORK/$2.png"; }; then
      same=$((same + 1))
    else
      same=0
    fi
    cp "$WORK/$1.png" "$WORK/settle-prev.png"
  done
}

key() { xdotool key --window "$WINDOW" --clearmodifiers "$1" 2>/dev/null || xdotool key "$1"; }

# Where the chart must appear: the sixel frame keeps its 640 x 480 pixels (it fits above the
# last row of 20-pixel cells) at the top-left corner of the text inside xterm's border; kitty
# stretches it over the 80 x 25 cells, which fill the window but for a spare pixel or so.
case "$TERMINAL" in
  xterm)
    IMAGE_WIDTH=640 IMAGE_HEIGHT=480
    IMAGE_LEFT=$(((WIN_WIDTH - 800) / 2)) IMAGE_TOP=$(((WIN_HEIGHT - 500) / 2))
    ;;
  kitty)
    IMAGE_WIDTH=$((WIN_WIDTH / 80 * 80)) IMAGE_HEIGHT=$((WIN_HEIGHT / 25 * 25))
    IMAGE_LEFT=0 IMAGE_TOP=0
    ;;
esac
chart() { compare chart "$WORK/$1.png" "$WORK/expected-$1.png" "$IMAGE_WIDTH" "$IMAGE_HEIGHT" "$IMAGE_LEFT" "$IMAGE_TOP"; }

# The title screen: a picture of more than one colour that stays.
n=0
until shot title && [ "$(convert "$WORK/title.png" -format %k info:)" -gt 1 ]; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "the title screen did not appear"
  sleep 0.1
done
settle title
key space
settle main title

# Alt+F9: the energy chart alone; a key brings the main screen back.
key alt+F9
settle energy main
chart energy ||
  fail "the energy chart is not on the screen"
key space
settle after-energy energy
compare same "$WORK/main.png" "$WORK/after-energy.png" ||
  fail "the main screen is not back exactly after the energy chart"

# F9: the norm window, then a key for the three charts, a key after each.
key F9
settle norm main
key space
settle coverage norm
chart coverage ||
  fail "the coverage chart is not on the screen"
key space
settle ratio coverage
chart ratio ||
  fail "the ratio screen is not on the screen"
key space
settle energy2 ratio
chart energy2 ||
  fail "the energy chart after F9 is not on the screen"
key space
settle after-charts energy2
compare same "$WORK/main.png" "$WORK/after-charts.png" ||
  fail "the main screen is not back exactly after the charts"

key Escape
n=0
while [ ! -f "$WORK/run/exit_code" ]; do
  n=$((n + 1))
  [ $n -gt 100 ] && fail "the program did not end on Esc"
  sleep 0.1
done
[ "$(cat "$WORK/run/exit_code")" = 0 ] || fail "exit code $(cat "$WORK/run/exit_code")"
echo "PASS ($TERMINAL)"
