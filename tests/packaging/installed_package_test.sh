#!/usr/bin/env bash
# The Debian package as a person gets it: unpacked into a scratch root with dpkg -x, it
# holds everything it promises, lintian finds no error in it, and both programs run the
# demo station from there without a display. Skipped (status 77) until the package is
# built (make deb, or make test). Usage: installed_package_test.sh PACKAGE.deb
set -euo pipefail
deb=$1
if [ ! -f "$deb" ]; then
  echo "no package at $deb: make deb builds it"
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dpkg -x "$deb" "$root/pkg"
usr=$root/pkg/usr
for f in bin/tovarek2 bin/tovarek2-sim \
  share/applications/tovarek2.desktop share/icons/hicolor/scalable/apps/tovarek2.svg \
  share/metainfo/io.github.tovarek2.tovarek2.metainfo.xml \
  share/man/man1/tovarek2.1.gz share/man/man1/tovarek2-sim.1.gz \
  share/doc/tovarek2/station-file.md share/doc/tovarek2/copyright \
  share/doc/tovarek2/changelog.gz "share/Tovarek２/駅ファイル/星見台.CSV"; do
  [ -e "$usr/$f" ] || fail "the package lacks /usr/$f"
done

# The libraries come from dpkg-shlibdeps, the fonts are recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libsdl2 libsndfile1 libsamplerate0 libicu libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q fonts-noto-cjk <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "fonts are not recommended"

# Each manual page is the program's own help.
zcat "$usr/share/man/man1/tovarek2.1.gz" | grep -q 'snapshot FILE.png' || fail "tovarek2.1 lacks --snapshot"
zcat "$usr/share/man/man1/tovarek2-sim.1.gz" | grep -q 'snapshot FILE' || fail "tovarek2-sim.1 lacks its commands"

appstreamcli validate --no-net "$usr/share/metainfo/io.github.tovarek2.tovarek2.metainfo.xml" \
  >"$root/appstream.txt" 2>&1 || { cat "$root/appstream.txt"; fail "appstreamcli validate"; }

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian reports errors"
fi

# Run from the scratch root: the programs find the demo beside themselves, and nothing of
# the user's own is read or written.
export XDG_DATA_HOME=$root/data XDG_CONFIG_HOME=$root/config SDL_AUDIODRIVER=dummy
[ "$("$usr/bin/tovarek2-sim" --version)" = "tovarek2-sim $(dpkg-deb -f "$deb" Version)" ] ||
  fail "tovarek2-sim --version is not the package's version"
printf 'run 5\nsnapshot %s\n' "$root/view.bmp" |
  "$usr/bin/tovarek2-sim" --start 07:59:00 --station 星見台 >"$root/sim.jsonl"
grep -q '"ev":"load"' "$root/sim.jsonl" ||
  fail "the simulator did not board the demo: $(head -3 "$root/sim.jsonl")"
[ -s "$root/view.bmp" ] || fail "the simulator kept no picture"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/tovarek2" --station 星見台 \
  --at 08:00 --snapshot "$root/shot.png" --quit-after 2
[ -s "$root/shot.png" ] || fail "tovarek2 drew no snapshot"
echo "the package installs, validates and runs the demo"
