#!/usr/bin/env bash
# Makes the Debian package afresh: build_package.sh CPACK CPACK_CONFIG DIR.
set -euo pipefail
cpack=$1 config=$2 dir=$3
rm -rf "$dir"
"$cpack" -G DEB --config "$config" -B "$dir"
