#!/usr/bin/env bash
# The layers of src/, read from the #include lines: fails, naming the file and the line, where
#   1. a file of the platform folders (platform/, widgets/, pictures/) includes a subsystem
#      folder or programwide/;
#   2. a file of the RTF reader (rtf/) includes a file of src/ outside rtf/;
#   3. a subsystem folder (browser/, library/, output/, documents/, startup/) includes another
#      subsystem's folder, or a file of mainwindow/ other than the controls (Form1Controls.h);
#      they meet in mainwindow/ and programwide/;
#   4. a file outside mainwindow/ other than a subsystem's events file (*Events.cpp) or the
#      start-up's hand-over (startup/HandOver.cpp) includes mainwindow/Form1.h;
#   5. a header of mainwindow/ includes a subsystem folder;
#   6. a file of programwide/ includes a subsystem folder or mainwindow/.
# ARCHITECTURE.md draws the same map.
#
#     tests/layering-check.sh [SRC_DIR]
set -uo pipefail

src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
[ -d "$src" ] || { echo "layering-check: no folder $src" >&2; exit 2; }
cd "$src"

subsystems="browser library output documents startup"
platform_folders="platform widgets pictures"
violations=0

violation() {
    echo "layering-check: $1:$2: includes \"$3\": $4"
    violations=$((violations + 1))
}

is_subsystem() {
    local s
    for s in $subsystems; do
        [ "$1" = "$s" ] && return 0
    done
    return 1
}

# Every project include of every file: FILE LINE TARGET, where TARGET is the path the include
# names (relative to src/). Includes in angle brackets are the system's and Qt's.
includes() {
    find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\n' | sort | while read -r file; do
        grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" \
            | sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1 \2/' \
            | while read -r line target; do echo "$file $line $target"; done
    done
}

while read -r file line target; do
    from=${file%%/*}
    to=${target%%/*}
    [ "$file" = "$from" ] && from=""      # a file at the top of src/ (main.cpp)
    [ "$target" = "$to" ] && to=""        # an include by a bare name: the same folder

    # 1. The platform folders know no subsystem and nothing program-wide.
    for p in $platform_folders; do
        if [ "$from" = "$p" ] && { is_subsystem "$to" || [ "$to" = mainwindow ] || [ "$to" = programwide ]; }; then
            violation "$file" "$line" "$target" "the platform folders include no subsystem and nothing of programwide/"
        fi
    done

    # 2. The RTF reader stands alone.
    if [ "$from" = rtf ] && [ -n "$to" ] && [ "$to" != rtf ]; then
        violation "$file" "$line" "$target" "the RTF reader includes nothing outside rtf/"
    fi

    # 3. Subsystems meet in mainwindow/ and programwide/, not in each other's folders.
    if is_subsystem "$from"; then
        if is_subsystem "$to" && [ "$to" != "$from" ]; then
            violation "$file" "$line" "$target" "a subsystem includes no other subsystem's folder"
        elif [ "$to" = mainwindow ] && [ "$target" != mainwindow/Form1Controls.h ] && [ "$target" != mainwindow/Form1.h ]; then
            violation "$file" "$line" "$target" "a subsystem takes only the controls (Form1Controls.h) from mainwindow/"
        fi
    fi

    # 4. Form1 itself is known to its handlers' files and to the hand-over only.
    if [ "$target" = mainwindow/Form1.h ] && [ "$from" != mainwindow ]; then
        case "$file" in
            */*Events.cpp | startup/HandOver.cpp) ;;
            *) violation "$file" "$line" "$target" "only the events files and the start-up's hand-over include Form1.h" ;;
        esac
    fi

    # 5. The main window's headers name the subsystems' classes without including them.
    if [ "$from" = mainwindow ] && [ "${file##*.}" = h ] && is_subsystem "$to"; then
        violation "$file" "$line" "$target" "a header of mainwindow/ includes no subsystem folder"
    fi
    # 6. What is program-wide serves every subsystem and knows none of them.
    if [ "$from" = programwide ] && { is_subsystem "$to" || [ "$to" = mainwindow ]; }; then
        violation "$file" "$line" "$target" "programwide/ includes no subsystem folder and not mainwindow/"
    fi
done < <(includes)

if [ "$violations" -ne 0 ]; then
    echo "layering-check: FAIL: $violations includes break the layers (see ARCHITECTURE.md)"
    exit 1
fi
echo "layering-check: passed ($(find . -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l) files)"
