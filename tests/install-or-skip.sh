# Sourced by the checks that ./test.sh runs after the unit tests (printing, the screen reader,
# the window systems). Not run on its own.

# install_or_skip NAME LOG PACKAGE...: installs the Debian packages of the list that are
# missing (through sudo when not root, each apt-get step with a time limit, its output in
# LOG), or calls the caller's skip() with the reason where they cannot be installed.
install_or_skip() {
    local name=$1 log=$2
    shift 2
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null || skip "no apt-get to install ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null && sudo -n true 2>/dev/null || skip "${missing[*]} missing, and no sudo to install them"
        sudo=(sudo -n)
    fi
    echo "$name: installing ${missing[*]}"
    timeout 600 "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null >"$log" 2>&1 \
        && timeout 900 "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >>"$log" 2>&1 \
        || skip "could not install ${missing[*]}: $(tail -n 1 "$log")"
}
