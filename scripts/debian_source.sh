# Debian's source packages, unpacked into a cache: sourced by scripts/web.sh and
# scripts/sqlite_amalgamation.sh (POSIX sh functions; the caller sets -eu).

# Adds a deb-src twin of each of apt's Debian lists (deb822 .sources files and one-line lists)
# when apt knows no source package list yet.
enable_source_lists() {
    if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi
    echo "$(basename "$0"): enabling Debian's source package lists"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        sed -e 's/^Types: deb$/Types: deb-src/' "$list" |
            $SUDO tee "/etc/apt/sources.list.d/tolvan-src-$(basename "$list")" >/dev/null
    done
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list |
            $SUDO tee /etc/apt/sources.list.d/tolvan-src.list >/dev/null
    fi
    $SUDO apt-get update -q >/dev/null
}

# Unpacks Debian's source package $2 (NAME or NAME=VERSION) into $1/NAME (the folder holding
# its orig tarball's tree), once; enables Debian's source lists when apt knows none.
source_of() {
    sources=$1
    package=$2
    folder=$sources/${package%%=*}
    if [ -f "$folder/.unpacked" ]; then
        return
    fi
    rm -rf "$folder"
    mkdir -p "$folder"
    if ! (cd "$folder" && apt-get source --download-only "$package" >/dev/null 2>&1); then
        enable_source_lists
        (cd "$folder" && apt-get source --download-only "$package" >/dev/null)
    fi
    for tarball in "$folder"/*.orig.tar.*; do
        tar -C "$folder" -xf "$tarball"
    done
    touch "$folder/.unpacked"
}

# The one folder the orig tarball of source package $2 unpacked into under $1.
tree_of() {
    for dir in "$1/$2"/*/; do
        case "$dir" in
            */debian/) ;;
            *) echo "${dir%/}" ;;
        esac
    done | head -n 1
}
