# Sourced by the shell scripts that drive the real games under an X server of their own: the
# server, waits with a time limit, the game's window found by its title, and its picture read
# back. The sourcing script sets $work, a folder of its own, and calls stopAll when it ends.
# Needs Xvfb, xdotool, xwd (x11-apps) and netpbm.

limit=60  # seconds that any one wait may take, generous for a busy machine
pids=()

# Asks every process started here to end, and kills what is still there after 10 seconds.
stopAll() {
  local pid deadline=$((SECONDS + 10))
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}

# Runs its arguments until they succeed; gives up after $limit seconds.
waitFor() {
  local what=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "gave up after ${limit}s waiting for $what" >&2
      return 1
    fi
    sleep 0.05
  done
}

displayReady() { [ -s "$work/display" ]; }
# Starts an X server and points DISPLAY at it. Xvfb picks a free display itself and writes its
# number, so it never meets another server.
startXvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >/dev/null 2>&1 </dev/null &
  pids+=($!)
  waitFor "Xvfb to start" displayReady
  export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
}

windowOf() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p; }
windowShown() { [ -n "$(windowOf "$1")" ]; }
# The picture of $window.
grab() { xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$1"; }
# How many pixels of the picture FILE have each channel in its range: pixels FILE R G B, each
# a range LOW-HIGH of 0 to 255.
pixels() {
  ppmhist -noheader "$1" | awk -v r="$2" -v g="$3" -v b="$4" '
    function within(value, range,  ends) {
      split(range, ends, "-")
      return value >= ends[1] && value <= ends[2]
    }
    within($1, r) && within($2, g) && within($3, b) { n += $5 }
    END { print n + 0 }'
}
# A drawn frame shows every game's green ball, red paddle and yellow bricks (the ball waits on
# the paddle until launched). The 3D and 4D scenes shade their faces, hence ranges; at the
# window's size the first frame has some 50 pixels of ball, 1,500 of paddle and 15,000 of
# bricks. Leaves the picture in $work/rest.ppm.
drawn() {
  local shot=$work/rest.ppm
  grab "$shot" &&
    [ "$(pixels "$shot" 0-59 100-255 0-59)" -ge 10 ] &&
    [ "$(pixels "$shot" 100-255 0-59 0-59)" -ge 200 ] &&
    [ "$(pixels "$shot" 100-255 100-255 0-59)" -ge 2000 ]
}
