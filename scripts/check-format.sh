#!/usr/bin/env bash
# Checks that the C++ sources of src/, tests/ and bench/ are formatted as
# .clang-format describes; lists what differs and fails when anything does.
# Reformat with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-format
git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' |
  xargs -0 clang-format --dry-run -Werror
