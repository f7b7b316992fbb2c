# Sourced by the window's script tests: a work folder, fail(), a private Xvfb display in
# DISPLAY, and a clean-up at exit that stops Xvfb and the game the test started ($player).
work=$(mktemp -d)
xvfb=""
player=""
cleanup() {
  [[ -n "$player" ]] && kill "$player" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x720x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 number <&"$displayfd" || fail "Xvfb did not start"
export DISPLAY=":$number"
