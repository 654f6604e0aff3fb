#!/usr/bin/env bash
# Includes point down only: every header the project's sources read, as the
# compiler found it (whatever the spelling in the source), is one their
# folder's rule in layers.txt allows. Reads the compiler's own record of what
# each object read: Ninja's dependency log, or the depfiles the Makefile
# generators keep beside the objects.
#   layer_walls.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
rules=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/layers.txt

# One line "@ SOURCE" per object, then one line per header it read. The
# source is the first source file the compiler records: a sanitizer's ignore
# list may come before it.
source_file='\.(c|cc|cpp|cxx|mm)$'
recorded() {
    if [ -f "$build/.ninja_deps" ]; then
        ninja -C "$build" -t deps | awk -v sourceFile="$source_file" '
            /^[^ \t]/ { first = 1; next }
            NF && first { if ($1 ~ sourceFile) { print "@ " $1; first = 0 }; next }
            NF { print $1 }'
    else
        find "$build" -name '*.o.d' -o -name '*.obj.d' | while read -r depfile; do
            # "object: source header \" on continued lines.
            tr -s ' \\\n' '\n' <"$depfile" | awk -v sourceFile="$source_file" '
                NR == 1 { first = 1; next }
                first { if ($0 ~ sourceFile) { print "@ " $0; first = 0 }; next }
                { print }'
        done
    fi
}

deps=$(cd "$build" && recorded)
if ! grep -q '^@ ' <<<"$deps"; then
    echo "FAIL: no record of what the compiler read in $build: build it first, with Ninja or a" \
        "Makefile generator (both keep the compiler's record)" >&2
    exit 1
fi

# Every path once, with its "..", "." and links resolved, beside the path as
# recorded.
resolved=$(sed 's/^@ //' <<<"$deps" | sort -u)
resolved=$(paste <(cat <<<"$resolved") <(cd "$build" && xargs -r -d '\n' realpath -m <<<"$resolved"))

awk -v source="$source/" -v build="$build/" -v rulesFile="$rules" '
    BEGIN {
        FS = "\t"
        while ((getline line < rulesFile) > 0) {
            if (line ~ /^[ \t]*(#|$)/)
                continue
            n = split(line, words, /[ \t]+/)
            folders[++nFolders] = words[1]
            allowed[words[1]] = ""
            for (i = 2; i <= n; ++i)
                allowed[words[1]] = allowed[words[1]] " " words[i]
        }
    }
    # The folder a path belongs to, as the rules name folders; "" for the
    # system and for what the build makes from a source (moc).
    function folderOf(path,    i, best, relative, parts, rest) {
        if (match(path, /\/(include|qt6)\/Qt[A-Za-z0-9]+\//)) {
            rest = substr(path, RSTART + 1, RLENGTH - 2)
            sub(/^[^\/]*\//, "", rest)
            return "Qt/" rest
        }
        if (index(path, build "generated/") == 1)
            return "shell"
        if (index(path, build) == 1)
            return ""
        if (index(path, source) == 1) {
            relative = substr(path, length(source) + 1)
            best = ""
            for (i = 1; i <= nFolders; ++i) {
                if (index(relative, folders[i] "/") == 1 && length(folders[i]) > length(best))
                    best = folders[i]
            }
            if (best == "")
                best = relative ~ /\// ? substr(relative, 1, index(relative, "/") - 1) : relative
            return best
        }
        return ""
    }
    function allows(rule, folder,    n, i, words) {
        n = split(allowed[rule], words, " ")
        for (i = 1; i <= n; ++i) {
            if (folder == words[i] || index(folder, words[i] "/") == 1)
                return 1
        }
        return 0
    }
    NR == FNR { real[$1] = $2; next }
    $0 == "" { next }
    /^@ / {
        path = real[substr($0, 3)]
        rule = folderOf(path)
        current = (rule in allowed) ? rule : ""
        if (current != "") {
            objects[current]++
            sourceFile = substr(path, length(source) + 1)
        }
        next
    }
    current != "" {
        folder = folderOf(real[$0])
        if (folder != "" && !allows(current, folder)) {
            line = "FAIL: " sourceFile " reads " real[$0] " (" current "/ may include:" allowed[current] ")"
            if (!(line in seen)) {
                seen[line] = 1
                print line > "/dev/stderr"
                broken[current] = 1
            }
        }
    }
    END {
        failed = 0
        for (i = 1; i <= nFolders; ++i) {
            rule = folders[i]
            if (rule in broken) {
                print "FAIL: the rule of " rule "/ is broken" > "/dev/stderr"
                failed = 1
            } else if (rule in objects) {
                print "PASS: " rule "/ (" objects[rule] (objects[rule] == 1 ? " source" : " sources") \
                    ") includes only" allowed[rule]
            }
        }
        if (!("core" in objects)) {
            print "FAIL: no recorded object of core/" > "/dev/stderr"
            failed = 1
        }
        exit failed
    }' <(cat <<<"$resolved") <(cat <<<"$deps")
