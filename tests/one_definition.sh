#!/bin/sh
# Fails when two members of a static library define the same external name. The linker takes the first
# member that defines a name it needs and never looks at the second, so a stand-in left beside the real
# code could silently win. Members are told apart by their place in the archive (two folders may hold
# files of one name); a name defined twice inside one member (a constructor's complete and base
# variants demangle alike) is no fault.
set -eu
lib="$1"
symbols=$(nm --defined-only "$lib")
twice=$(printf '%s\n' "$symbols" | awk '
    /:$/ { member++; name[member] = substr($0, 1, length($0) - 1); next }
    NF == 3 && $2 ~ /^[TDBRGSC]$/ {
        if (!($3 in first)) { first[$3] = member; next }
        if (first[$3] != member && !($3 in told)) {
            told[$3] = 1
            printf "%s is defined in %s (member %d) and again in %s (member %d)\n", $3, name[first[$3]],
                   first[$3], name[member], member
        }
    }
    END { if (member == 0) print "no members read from the library" }
')
if [ -n "$twice" ]; then
    printf '%s\n' "$twice" | c++filt
    exit 1
fi
echo "every external name of $(basename "$lib") is defined once"
