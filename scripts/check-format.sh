#!/usr/bin/env bash
# Fails when clang-format (the root .clang-format) would change any C++ file of the repository, and names the files.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing (scripts/install-deps.sh installs it)"; exit 1; }

out="$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run -Werror 2>&1 || true)"
bad="$(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)"
if [ -n "$bad" ]; then
    echo "check-format: files not formatted (run clang-format -i on them):"
    printf '  %s\n' $bad
    exit 1
fi
echo "check-format: $(git ls-files '*.cpp' '*.h' | wc -l) files formatted"
