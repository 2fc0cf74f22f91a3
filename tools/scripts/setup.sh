# Sourced by ./run, ./test, ./bench and ./package: installs the missing Debian packages, then
# configures and builds.
# Usage: setup_project [build-dir] [build-type]

setup_packages() {
    local root missing=()
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    while read -r pkg; do
        [ -n "$pkg" ] || continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root/tools/scripts/debian-packages")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

setup_build() {
    local root dir type
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    dir="${1:-$root/build}"
    type="${2:-RelWithDebInfo}"
    # Options after the type (-DNAME=VALUE) are the tree's own, set also in a tree made before.
    local options=(-DWINDOWS_WERROR=ON "${@:3}") option stale=0
    for option in "${options[@]}"; do
        option="${option#-D}"
        grep -q "^${option%%=*}:[A-Z]*=${option#*=}\$" "$dir/CMakeCache.txt" 2>/dev/null || stale=1
    done
    # The build type is chosen once, when the directory is made. Warnings fail the build here,
    # where the project checks itself, also in a tree made before that was so.
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
    elif [ "$stale" = 1 ]; then
        cmake -S "$root" -B "$dir" "${options[@]}" >/dev/null
    fi
    # One build at a time on this machine, whoever starts it.
    flock /tmp/windows-build.lock cmake --build "$dir"
}

setup_project() {
    setup_packages
    setup_build "$@"
}
