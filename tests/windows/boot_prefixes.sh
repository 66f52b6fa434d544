#!/usr/bin/env bash
# Boots the Wine prefixes of this run's Windows tests, FOLDER/ID for each ID: the first with
# wineboot --init, with no offer to install Mono or Gecko, the others as copies of it. Each test
# that runs at the same time as others runs its programs in a prefix of its own, since Wine's
# programs of one prefix share one desktop and one keyboard focus. Every prefix's server has
# ended when this ends, so that each test starts Wine's desktop anew on its own display.
#   bash boot_prefixes.sh FOLDER ID...
set -euo pipefail
folder=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Ends the server of prefix $1 with all its processes, as a test killed midway may leave one.
stop_server() {
    [ -d "$1" ] || return 0
    WINEPREFIX=$1 wineserver --kill 2>/dev/null || true
    WINEPREFIX=$1 wineserver --wait 2>/dev/null || true
}

boot_prefix() {
    # wineboot needs no display: with DISPLAY unset it sets up the prefix without a window.
    WINEPREFIX=$1 env -u DISPLAY wineboot --init
    WINEPREFIX=$1 wineserver --wait
    test -f "$1/system.reg"
}

# A booted prefix is some 700 MB, nearly all of it the program files of Wine's DLLs and
# programs, which nothing writes once they are in place: a copy shares those with the first
# prefix (hard links) and has its own of every other file (the registry, settings, caches).
copy_prefix() {
    local from=$1 to=$2 file
    cp -al "$from" "$to"
    find "$to" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
        -o -iname '*.nls' \) -print0 |
        while IFS= read -r -d '' file; do
            cp -p --remove-destination "$from/${file#"$to"/}" "$file"
        done
}

mkdir -p "$folder"
for id in "$@"; do
    stop_server "$folder/$id"
    rm -rf "${folder:?}/$id"
done
first=$folder/$1
boot_prefix "$first"
for id in "${@:2}"; do
    copy_prefix "$first" "$folder/$id"
done
echo "Wine prefixes ready in $folder: $*"
