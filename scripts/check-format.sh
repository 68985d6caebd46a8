#!/bin/sh
# Checks that every C++ file in src/, tests/ and bench/ is laid out as .clang-format says.
#
#   scripts/check-format.sh          print the files that differ; fail if there are any
#   scripts/check-format.sh --fix    rewrite those files in place
#
# Needs clang-format 14 (Debian 12's): other versions break some lines differently, and the
# check would then fail on code nobody touched. CLANG_FORMAT names another binary.
set -eu
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
    --fix) fix=1 ;;
    "") ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "check-format.sh: unknown argument $1" >&2; exit 2 ;;
esac

cf="${CLANG_FORMAT:-}"
if [ -z "$cf" ]; then
    for c in clang-format-14 clang-format; do
        if command -v "$c" >/dev/null 2>&1; then cf=$c; break; fi
    done
fi
if [ -z "$cf" ]; then
    echo "check-format.sh: clang-format not found (scripts/setup.sh installs it)" >&2
    exit 2
fi
if ! "$cf" --version | grep -q 'version 14\.'; then
    echo "check-format.sh: $cf is not version 14: $("$cf" --version)" >&2
    exit 2
fi

# Tracked and new files alike, never build trees; find when this is no git checkout.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files --cached --others --exclude-standard -- \
        'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
else
    files=$(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

differ=0
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for f in $files; do
    [ -f "$f" ] || continue # deleted but not yet committed
    "$cf" --style=file "$f" >"$tmp"
    if ! cmp -s "$tmp" "$f"; then
        differ=$((differ + 1))
        if [ "$fix" = 1 ]; then
            # Through a temporary file in the same folder, so a file is never half written.
            cp "$tmp" "$f.fmt.tmp" && mv "$f.fmt.tmp" "$f"
            echo "formatted $f"
        else
            echo "$f"
        fi
    fi
done
if [ "$fix" = 0 ] && [ "$differ" -gt 0 ]; then
    echo "check-format.sh: $differ file(s) differ from .clang-format; run scripts/check-format.sh --fix" >&2
    exit 1
fi
exit 0
