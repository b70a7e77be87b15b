#!/bin/bash
# Installs the missing packages of the named sections of packages.txt, and fetches Squirrel's sources.
# When everything is there it does nothing and needs no network.
#
# usage: tools/setup.sh SECTION...
set -euo pipefail

readonly package_list=$(dirname "$0")/packages.txt
readonly squirrel_dir=${SQUIRREL_SOURCE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/torvane/squirrel-3.1}

packages_of() {
    awk -v wanted=" $* " '/^#/ { next } /^\[/ { on = index(wanted, " " substr($0, 2, length($0) - 2) " "); next } on' \
        "$package_list" | xargs
}

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "$ID ${VERSION_ID:-}" = "debian 12" ])
}

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local installed package missing=()
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in "$@"; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

debian_mirror() {
    apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' 'Identifier: Packages' | sed -n 1p
}

# Debian 12 has no Squirrel, Debian 13 has. Its signed source package is fetched from this machine's own
# mirror, through a private apt state that leaves the system's configuration alone.
fetch_squirrel() (
    echo "Fetching Squirrel into $squirrel_dir"
    [ -n "$(debian_mirror)" ] || as_root apt-get update -qq
    mkdir -p "$(dirname "$squirrel_dir")"
    work=$(mktemp -d "$squirrel_dir.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    mkdir -p lists/partial cache parts source
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(debian_mirror) trixie main" >sources.list
    apt=(apt-get -qq -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User="$(id -un)"
        -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/parts")
    "${apt[@]}" update
    "${apt[@]}" source --tar-only squirrel3
    "${apt[@]}" source --diff-only squirrel3
    tar -xf squirrel3_*.orig.tar.* -C source --strip-components=1
    tar -xf squirrel3_*.debian.tar.* -C source
    grep -vE '^(#|$)' source/debian/patches/series | while read -r name; do
        patch -s -d source -p1 <"source/debian/patches/$name"
    done
    mv -T source "$squirrel_dir" 2>/dev/null || has_squirrel # Another build may have been faster.
)

has_squirrel() {
    [ -f "$squirrel_dir/include/squirrel.h" ]
}

if is_debian_12; then
    install_missing $(packages_of "$@")
    has_squirrel || fetch_squirrel
elif ! has_squirrel; then
    echo "This is not Debian 12, so nothing is installed for you. Install your system's equivalents of"
    packages_of "$@" | fold -sw 100 | sed 's/^/    /'
    echo "and set SQUIRREL_SOURCE_DIR to a folder with the sources of Squirrel 3.1."
    exit 1
fi
