#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed
# application from there: it must find its libraries and its own copy of the
# resources (the copy's version is changed to tell it from the source tree),
# and refuse a bad command line with exit code 2.
#   install-test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
app=$prefix/bin/quorexdurel
info=$prefix/share/quorexdurel/resources/Info.json
sed -i 's/"CFBundleShortVersionString": *"[^"]*"/"CFBundleShortVersionString": "installed-copy"/' "$info"

unset QD_RESOURCES
version=$(HOME=$prefix "$app" --version)
[[ "$version" == "quorexdurel installed-copy "* ]] || { echo "unexpected --version: $version" >&2; exit 1; }

status=0
HOME=$prefix "$app" --launch-options '{bad' 2>"$prefix/err" || status=$?
[[ $status -eq 2 ]] || { echo "bad launch options gave exit $status" >&2; exit 1; }
grep -q -- "--launch-options needs a JSON object" "$prefix/err" || { cat "$prefix/err" >&2; exit 1; }
echo "installed application ran from $prefix"
