# Shell helpers for checks under a real window manager: a private Xvfb
# screen on a free display (never a fixed number: other runs go on at the
# same time) with openbox, and ways to find and measure the program's
# windows. Source it; call x11_session_start first. Needs xvfb, openbox,
# xdotool and x11-utils.

x11_session_start() { # WIDTHxHEIGHT
  local size=${1:-1920x1080} fifo
  X11_WORK=$(mktemp -d)
  fifo=$X11_WORK/display
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  X11_XVFB=$!
  local number
  if ! read -r -t 10 number <"$fifo"; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
  openbox >/dev/null 2>&1 &
  X11_WM=$!
  # openbox is up once it has claimed the screen's window manager selection.
  local _
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

x11_session_stop() {
  [ -n "${X11_WM:-}" ] && kill "$X11_WM" 2>/dev/null
  [ -n "${X11_XVFB:-}" ] && kill "$X11_XVFB" 2>/dev/null
  wait 2>/dev/null
  [ -n "${X11_WORK:-}" ] && rm -rf "$X11_WORK"
  return 0
}

# The visible window of process $1 whose caption matches the pattern $2,
# waited for up to 10 s.
x11_window() {
  local w _
  for _ in $(seq 1 100); do
    for w in $(xdotool search --pid "$1" --onlyvisible --name . 2>/dev/null); do
      # shellcheck disable=SC2254
      case "$(xdotool getwindowname "$w" 2>/dev/null)" in $2) echo "$w"; return 0;; esac
    done
    sleep 0.1
  done
  return 1
}

# "x,y w h" of the frame openbox draws around client window $1 (the frame
# is the client's parent).
x11_outer() {
  local parent
  parent=$(xwininfo -children -id "$1" | awk '/Parent window id/{print $4}')
  xwininfo -id "$parent" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width:/{w=$2}/Height:/{h=$2}END{print x","y" "w" "h}'
}

# The frame of client window $1.
x11_frame() {
  xwininfo -children -id "$1" | awk '/Parent window id/{print $4}'
}

# "x,y" of client window $1's own top-left corner.
x11_client_pos() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}END{print x","y}'
}

# Waits up to $3 seconds until command $1 (a function name) prints $2;
# prints what it printed last.
x11_wait_for() {
  local got="" _
  for _ in $(seq 1 $(( ${3:-4} * 10 ))); do
    got=$($1)
    [ "$got" = "$2" ] && break
    sleep 0.1
  done
  echo "$got"
}

# Ends the simulator $1 (control panel window $2) through its exit prompt, as
# an operator would: Alt+F4, then Return on はい. False when it did not end.
x11_quit() {
  local box _
  timeout 5 xdotool windowactivate --sync "$2" key --clearmodifiers alt+F4 2>/dev/null || true
  box=$(x11_window "$1" "*終了確認*") || true
  [ -n "$box" ] && { timeout 5 xdotool windowactivate --sync "$box" key Return 2>/dev/null || true; }
  for _ in $(seq 1 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill "$1" 2>/dev/null
  return 1
}
