#!/usr/bin/env bash
# Boots a fresh Wine prefix for the Windows tests of this run: wineboot --init, with no offer
# to install Mono or Gecko, then waits until Wine's server of the prefix has ended, so that the
# first test starts Wine's desktop anew on its own display.
#   bash boot_prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
# wineboot needs no display: with DISPLAY unset it sets up the prefix without a window.
env -u DISPLAY wineboot --init
wineserver --wait
test -f "$prefix/system.reg"
echo "Wine prefix ready: $prefix"
