#!/usr/bin/env bash
# Installs the game the way users and packagers do and plays a level from what was installed.
#   package_test.sh install <build dir>   cmake --install into a temporary prefix
#   package_test.sh deb <build dir>       cpack -G DEB, its file list, lintian, the desktop entry and
#                                         the AppStream metadata checked, then the unpacked package
set -uo pipefail
mode=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# Plays one level of each mode headless from an installed tree whose binary is $1.
play_from() {
  local binary=$1
  local log="$work/autoplay.log"
  # Away from the source and build trees, so only the installed assets can be found.
  (cd "$work" && "$binary" --headless --autoplay --levels 1 --data-dir "$work/data") >"$log" 2>&1
  local status=$?
  tail -1 "$log"
  [[ $status -eq 0 ]] || { tail -20 "$log"; fail "the installed game's autoplay exited $status"; }
  grep -q '"complete":true' "$log" || fail "the installed game's autoplay did not complete"
  # The ad configuration came from the installed remote folder through the embedded server.
  grep -q 'Ad configuration: fetched http://127.0.0.1:[0-9]*/ads_config.json?t=[0-9]' "$log" ||
    fail "the installed game did not fetch its ad configuration from the content server"
}

case "$mode" in
  install)
    prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
    for file in games/shuttle-trails share/shuttle-trails/config/settings.json share/shuttle-trails/levels/mission/levels.json \
                share/shuttle-trails/remote/ads_config.json share/shuttle-trails/remote/README.md \
                share/applications/shuttle-trails.desktop share/icons/hicolor/256x256/apps/shuttle-trails.png \
                share/icons/hicolor/48x48/apps/shuttle-trails.png share/metainfo/com.shuttletrails.game.metainfo.xml \
                share/man/man6/shuttle-trails.6.gz share/doc/shuttle-trails/copyright \
                share/doc/shuttle-trails/changelog.Debian.gz; do
      [[ -e "$prefix/$file" ]] || fail "the install has no $file"
    done
    play_from "$prefix/games/shuttle-trails"
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
    deb=$(ls "$work"/package/shuttle-trails_*.deb 2>/dev/null | head -1)
    [[ -n "$deb" ]] || fail "cpack made no .deb"
    dpkg -c "$deb" >"$work/contents" || fail "dpkg -c"
    for file in ./usr/games/shuttle-trails ./usr/share/shuttle-trails/config/settings.json ./usr/share/shuttle-trails/remote/ads_config.json \
                ./usr/share/applications/shuttle-trails.desktop ./usr/share/icons/hicolor/256x256/apps/shuttle-trails.png \
                ./usr/share/man/man6/shuttle-trails.6.gz ./usr/share/doc/shuttle-trails/copyright \
                ./usr/share/doc/shuttle-trails/changelog.Debian.gz ./usr/share/metainfo/com.shuttletrails.game.metainfo.xml; do
      grep -q " $file\$" "$work/contents" || fail "dpkg -c lists no $file"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ "$depends" == *libbullet* && "$depends" == *fonts-dejavu-core* && "$depends" == *libgl1-mesa-dri* ]] ||
      fail "Depends lacks its libraries: $depends"
    # Debian's policy, as lintian reads it: no error and no warning (its info notes are shown).
    if command -v lintian >/dev/null; then
      lintian --tag-display-limit 0 --display-info "$deb" >"$work/lintian" 2>&1
      cat "$work/lintian"
      ! grep -qE '^[EW]: ' "$work/lintian" || fail "lintian reports errors or warnings"
    else
      fail "lintian is not installed (scripts/setup-deps installs it)"
    fi
    echo "$(basename "$deb"): $(wc -l <"$work/contents") entries; Depends: $depends"
    dpkg -x "$deb" "$work/root" || fail "dpkg -x"
    desktop-file-validate "$work/root/usr/share/applications/shuttle-trails.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/com.shuttletrails.game.metainfo.xml" ||
      fail "appstreamcli validate"
    if file "$work/root/usr/games/shuttle-trails" | grep -q 'not stripped'; then fail "the packaged binary is not stripped"; fi
    play_from "$work/root/usr/games/shuttle-trails"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "package_test $mode: installed and played"
