#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of ours differs from what clang-format makes of it
# (.clang-format at the top); `--fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/korvel-format.$$; then
    grep -E '^[^ ].*: (error|warning):' /tmp/korvel-format.$$ | cut -d: -f1 | sort -u \
        | sed 's/^/not formatted: /'
    rm -f /tmp/korvel-format.$$
    echo "Run: bash scripts/check-format.sh --fix" >&2
    exit 1
fi
rm -f /tmp/korvel-format.$$
