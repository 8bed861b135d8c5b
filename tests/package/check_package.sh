#!/usr/bin/env bash
# Checks the Debian package in DIR as a user's dpkg would see it:
#   check_package.sh DIR VERSION
# its name, its file list and modes, its control fields, and its files
# unpacked into a temporary root: the program answers --version, the man page,
# README and changelog are compressed reproducibly, the copyright is in
# Debian's machine-readable format and grants GPL-3.0-or-later, the
# completion completes.
set -uo pipefail
dir=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect_equal WHAT ACTUAL EXPECTED
expect_equal() {
  [ "$2" == "$3" ] || fail "$1: got '$2', expected '$3'"
}

arch=$(dpkg --print-architecture)
deb=$dir/tavrimon_${version}-1_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $deb; the directory holds: $(ls "$dir" 2>&1)" >&2
  exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# The file list: these files and the folders leading to them, nothing else,
# owned by root, the program executable and the rest read-only.
expected_files="./usr/bin/tavrimon -rwxr-xr-x
./usr/share/bash-completion/completions/tavrimon -rw-r--r--
./usr/share/doc/tavrimon/README.md.gz -rw-r--r--
./usr/share/doc/tavrimon/changelog.Debian.gz -rw-r--r--
./usr/share/doc/tavrimon/copyright -rw-r--r--
./usr/share/doc/tavrimon/examples/qo100.toml -rw-r--r--
./usr/share/doc/tavrimon/examples/region1-hf-outline.toml -rw-r--r--
./usr/share/man/man1/tavrimon.1.gz -rw-r--r--"
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read $deb"
expect_equal "files and modes" "$(awk '$1 !~ /^d/ {print $6, $1}' <<<"$listing" | sort)" "$expected_files"
expect_equal "folders not drwxr-xr-x" "$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' <<<"$listing")" ""
expect_equal "entries not owned by root/root" "$(awk '$2 != "root/root"' <<<"$listing")" ""
expect_equal "entries outside ./usr/" "$(awk '$6 !~ /^\.\/(usr\/.*)?$/' <<<"$listing")" ""

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_equal Package "$(field Package)" tavrimon
expect_equal Version "$(field Version)" "${version}-1"
expect_equal Architecture "$(field Architecture)" "$arch"
expect_equal Section "$(field Section)" hamradio
expect_equal Priority "$(field Priority)" optional
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': $(field Maintainer)"
# Every dependency comes from dpkg-shlibdeps, which writes a lowest version
# for each; the sound and terminfo libraries are there by whatever name the
# release gives them (libasound2 or libasound2t64, libtinfo6 and later).
depends=$(field Depends)
IFS=',' read -ra dependencies <<<"$depends"
for dependency in "${dependencies[@]}"; do
  [[ $dependency =~ ^\ ?[a-z0-9][a-z0-9.+-]+\ \(\>=\ [^\)]+\)$ ]] ||
    fail "Depends entry '$dependency' has no version from dpkg-shlibdeps"
done
[[ $depends =~ (^|,\ )libasound2[a-z0-9]*\  ]] || fail "Depends names no libasound2: $depends"
[[ $depends =~ (^|,\ )libtinfo[0-9][a-z0-9]*\  ]] || fail "Depends names no libtinfo: $depends"
[[ $depends =~ (^|,\ )libc6\  ]] || fail "Depends names no libc6: $depends"
mapfile -t description < <(field Description)
[ ${#description[@]} -ge 3 ] || fail "Description has no longer text: ${description[*]}"
[[ ${description[0]} =~ ^[A-Z][^.]{10,78}$ ]] || fail "Description's summary line: '${description[0]}'"
for mode in --at --watch --follow "plan files"; do
  [[ "${description[*]}" == *"$mode"* ]] || fail "the Description does not name $mode"
done
expect_equal Recommends "$(field Recommends)" bash-completion
for line in "${description[@]:1}"; do
  [[ $line =~ ^\ [^\ ] ]] || fail "Description line not indented by one space: '$line'"
done

# The files themselves.
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x cannot unpack $deb"
expect_equal "--version" "$("$root/usr/bin/tavrimon" --version)" "tavrimon v${version}"
if command -v readelf >/dev/null; then
  grep -q '\.symtab' <<<"$(readelf -S "$root/usr/bin/tavrimon")" && fail "usr/bin/tavrimon is not stripped"
fi

# gzip_reproducible FILE: compressed at -9 with neither a name nor a time stamp.
gzip_reproducible() {
  gzip -t "$1" || fail "$1 is not gzip"
  local header
  header=$(od -An -tx1 -N10 "$1" | tr -d ' \n')
  expect_equal "$1: flags and time stamp" "${header:6:10}" 0000000000
  expect_equal "$1: compression level" "${header:16:2}" 02
}
man_page=$root/usr/share/man/man1/tavrimon.1.gz
readme=$root/usr/share/doc/tavrimon/README.md.gz
changelog=$root/usr/share/doc/tavrimon/changelog.Debian.gz
gzip_reproducible "$man_page"
gzip_reproducible "$readme"
gzip_reproducible "$changelog"
cmp -s <(gzip -dc "$man_page") "$source_root/app/tavrimon.1" || fail "the man page is not app/tavrimon.1"
title=$(gzip -dc "$man_page" | grep -m1 '^\.TH')
[[ $title == *" \"tavrimon v${version}\" "* ]] || fail "the man page's title is not for this version: $title"
cmp -s <(gzip -dc "$readme") "$source_root/README.md" || fail "README.md.gz is not the README"
[[ $(gzip -dc "$changelog" | head -1) == "tavrimon (${version}-1) unstable; urgency="* ]] ||
  fail "changelog.Debian does not start with this version: $(gzip -dc "$changelog" | head -1)"

# The copyright: paragraphs of "Field: value" lines, each continued by lines
# that start with a blank; the header, one paragraph for every file, and the
# licence's grant, pointing at Debian's copy of its full text.
copyright=$root/usr/share/doc/tavrimon/copyright
# copyright_field N FIELD: FIELD's value in the Nth paragraph (from 1).
copyright_field() {
  awk -v n="$1" -v field="$2: " 'BEGIN { RS = ""; FS = "\n" }
    NR == n { for (i = 1; i <= NF; i++) if (index($i, field) == 1) print substr($i, length(field) + 1) }' \
    "$copyright"
}
# copyright_text N: the continuation lines of the Nth paragraph, their blank taken off.
copyright_text() {
  awk -v n="$1" 'BEGIN { RS = ""; FS = "\n" }
    NR == n { for (i = 1; i <= NF; i++) if ($i ~ /^ /) print substr($i, 2) }' "$copyright"
}
expect_equal "copyright lines that are no field or continuation" \
  "$(grep -vxE '|[A-Za-z-]+: .*| .+' "$copyright")" ""
expect_equal "copyright: Format" "$(copyright_field 1 Format)" \
  "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
expect_equal "copyright: Upstream-Name" "$(copyright_field 1 Upstream-Name)" tavrimon
expect_equal "copyright: Files" "$(copyright_field 2 Files)" "*"
expect_equal "copyright: Copyright" "$(copyright_field 2 Copyright)" "1999-2026 the Tavrimon developers"
expect_equal "copyright: the files' License" "$(copyright_field 2 License)" GPL-3.0-or-later
expect_equal "copyright: the grant's License" "$(copyright_field 3 License)" GPL-3.0-or-later
grant=$(copyright_text 3 | tr '\n' ' ')
[[ $grant == *"either version 3 of the License, or (at your option) any later version."* ]] ||
  fail "the copyright's grant is not for version 3 or later: $grant"
[[ $grant == *"/usr/share/common-licenses/GPL-3"* ]] ||
  fail "the copyright does not point at /usr/share/common-licenses/GPL-3: $grant"
cmp -s "$copyright" "$source_root/cmake/debian/copyright" || fail "the copyright is not cmake/debian/copyright"
# LICENSE is the licence's full text, the same as Debian's own copy.
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$source_root/LICENSE" /usr/share/common-licenses/GPL-3 ||
    fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"
fi

gzip -dc "$man_page" >"$root/tavrimon.1"
bash "$here/completion_test.sh" "$root/usr/share/bash-completion/completions/tavrimon" \
  "$root/usr/bin/tavrimon" "$root/tavrimon.1" || fail "the packaged completion"

[ $failures -eq 0 ] && echo "$deb: all checks pass"
[ $failures -eq 0 ]
