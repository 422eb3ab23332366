#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# manpages.sh VERSION PAGE...: each page renders without a warning from man or
# groff, and names the program's version (one version text in all of them).
set -u
version=$1
shift
status=0
for page in "$@"; do
  th=$(sed -n '1{/^\.TH /p}' "$page")
  case $th in
    *"\"revo $version\""*) ;;
    *) echo "$page: version is not \"revo $version\": $th"; status=1 ;;
  esac
  for width in 80 100; do
    warnings=$(LANG=C.UTF-8 MANWIDTH=$width man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "$page at $width columns:"; echo "$warnings"; status=1
    fi
  done
  if ! LANG=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q .; then
    echo "$page renders nothing"; status=1
  fi
done
exit $status
