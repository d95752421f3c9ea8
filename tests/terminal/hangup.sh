#!/bin/sh
# Closing the terminal (SIGHUP, or the terminal itself going away) and SIGTERM end the program
# in order wherever it is: on the main screen, in a question, in the middle of typing an
# amount, in the ration view. Exit code 0, the settings block written (dietix.exe gets its
# fixed time stamp), the ration autosaved, and, when the terminal is still there, the terminal
# given back (normal screen, mouse reporting off, cursor shown).
. "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8

# Brings the program to the main screen with 150 g of the first product of group 1 entered,
# then into the state named by $1.
prepare() {
  enter_first_product
  case $1 in
    main) ;;
    question)
      keys F8
      wait_for "Текущие результаты расчета" ;;
    edit)
      keys F5
      wait_for "Выберите группу"
      keys Enter
      wait_for "Выбор продукта"
      keys Down Enter
      wait_for "Введите массу продукта"
      keys BSpace 4 2 ;;
    view)
      keys M-F5
      wait_for "Доля продукта в рационе" ;;
  esac
  sleep 0.2
}

cases=0
for where in main question edit view; do
  for how in HUP TERM pane; do
    cases=$((cases + 1))
    RUN="$WORK/run$cases"
    mkdir "$RUN"
    cp -r "$DIST"/. "$RUN"/
    case_name="$how in $where"
    start_wrapped
    wait_for "П Р О Г Р А М М А"
    prepare "$where"
    case $how in
      pane) tmux -L "$TMUX_SOCKET" kill-pane -t 0 ;;
      *) kill "-$how" "$(cat "$RUN/pid")" ;;
    esac
    code=$(wait_run_exit "$case_name")
    [ "$code" = 0 ] || fail "$case_name: exit code $code"
    stamp=$(stat -c %y "$RUN/dietix.exe" | cut -c1-19)
    [ "$stamp" = "2000-11-01 02:10:00" ] || fail "$case_name: settings not written (stamp $stamp)"
    [ -s "$RUN/autosave.dtx" ] || fail "$case_name: no autosave written"
    if [ "$how" != pane ]; then
      modes=$(tmux -L "$TMUX_SOCKET" display -p '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}')
      [ "$modes" = "0 0 0 1" ] || fail "$case_name: terminal not restored (alternate, mouse, sgr, cursor: $modes)"
    fi
    stop_tmux
  done
done
echo "hangup: ok ($cases cases)"
