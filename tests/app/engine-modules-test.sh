#!/usr/bin/env bash
# The engine modules the executable opens at run time take the platform from
# it: neither the executable nor a module needs a shared library of ours, every
# platform symbol a module leaves open the executable exports, and whatever a
# module would define for itself that the executable has too (inline
# singletons, class data) the executable exports, so that the module binds to
# the one copy rather than its own.
#   engine-modules-test.sh EXECUTABLE MODULE...
set -euo pipefail
app=$1
shift
failed=0
ours='^(typeinfo for |typeinfo name for |vtable for |guard variable for )?(fnd|ui|net|web|media)::'

# Mangled names, one a line, of the symbols whose demangled names are ours.
ours_only() {
    local names
    names=$(grep . || true)
    paste -d ' ' <(echo "$names") <(c++filt <<<"$names") |
        awk -v re="$ours" '{ mangled = $1; $1 = ""; sub(/^ /, ""); if ($0 ~ re) print mangled }' | sort -u
}

needs_ours() { readelf -d "$1" | grep -o 'Shared library: \[libqd_[^]]*\]' || true; }

exported=$(nm -D --defined-only "$app" | awk '{print $3}' | sort -u)
defined=$(nm --defined-only "$app" | awk '{print $3}' | sort -u)
if [[ -n "$(needs_ours "$app")" ]]; then
    echo "$app needs our shared libraries: $(needs_ours "$app")" >&2
    failed=1
fi
for module in "$@"; do
    if [[ -n "$(needs_ours "$module")" ]]; then
        echo "$module carries its own platform: $(needs_ours "$module")" >&2
        failed=1
    fi
    missing=$(nm -D --undefined-only "$module" | awk '{print $2}' | sed 's/@.*//' | ours_only |
        comm -23 - <(echo "$exported"))
    if [[ -n "$missing" ]]; then
        echo "$module needs what the executable does not export:" >&2
        c++filt <<<"$missing" >&2
        failed=1
    fi
    doubled=$(nm -D --defined-only "$module" | awk '{print $3}' | ours_only | comm -12 - <(echo "$defined") |
        comm -23 - <(echo "$exported"))
    if [[ -n "$doubled" ]]; then
        echo "$module would keep its own copy of what the executable does not export:" >&2
        c++filt <<<"$doubled" >&2
        failed=1
    fi
done
exit $failed
