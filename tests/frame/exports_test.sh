#!/usr/bin/env bash
# The library exports what mox.h declares and nothing else, a DLL undecorated and in ASCII order.
# Usage: exports_test.sh INCLUDE_DIR LIBRARY OBJDUMP
set -euo pipefail
export LC_ALL=C
include=$1 library=$2 objdump=$3

declared() {
  cc -std=c99 -E -P -I "$include" "$include/mox/mox.h" | grep -oE '\bmoxs[A-Za-z0-9_]+' | sort
}

exported() {
  if [[ $library == *.dll ]]; then
    "$objdump" -p "$library" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\t\[ *[0-9]*\] //p'
  else
    nm -D --defined-only --format=just-symbols "$library" | sort
  fi
}

names=$(declared)
diff --label declared <(echo "$names") --label exported <(exported) --unified=0
echo "$(wc -l <<<"$names") exports"
