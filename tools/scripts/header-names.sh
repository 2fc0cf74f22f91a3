#!/usr/bin/env bash
# header-names.sh BUILD_DIR — writes description/HeaderNames.cpp to standard output: the names a
# window's generated class cannot take because the headers it includes already use them, as clang
# reads those headers with the flags the build gives the form's own source:
#   - every public and protected member of the form and of each of its bases, the bases' own
#     names included (a derived class sees each base's name as a member);
#   - every name declared at global scope, where the window's class and its reference live;
#   - every macro.
# Names reserved to the implementation (two underscores, or an underscore and a capital) are left
# out: a rule of their own refuses them. Needs clang++ and jq, and a configured and built BUILD_DIR
# (its compile_commands.json, and the kinds' header the build makes from the table).
set -euo pipefail

build=$(cd "${1:?usage: header-names.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The form's own compile command: its definitions, include paths and language level.
command=$(jq -r '.[] | select(.file | endswith("/toolkit/form/TForm.cpp")) | .command' "$build/compile_commands.json")
[ -n "$command" ] || { echo "header-names.sh: no compile command for toolkit/form/TForm.cpp in $build" >&2; exit 1; }
flags=()
read -r -a words <<< "$command"
for ((i = 0; i < ${#words[@]}; ++i)); do
    case ${words[i]} in
    # Whether assertions and Qt's debugging are on is the build type's to say; both ways are
    # read below, so that every build type gets the same lists.
    -DNDEBUG | -DQT_NO_DEBUG) ;;
    -D* | -I* | -std=*) flags+=("${words[i]}") ;;
    -isystem) flags+=(-isystem "${words[i + 1]}"); i=$((i + 1)) ;;
    esac
done

# What a window's class and the program around it include: the form, every kind, the application
# and the shell that runs it, from the shell's own include root.
flags+=(-I "$build/include/shell")
cat > "$work/probe.cpp" <<'EOF'
#include "toolkit/form/TForm.h"
#include "KindHeaders.h"
#include "toolkit/form/TApplication.h"
#include "shell/Shell.h"
EOF

release=(-DNDEBUG -DQT_NO_DEBUG)
clang() { clang++ "${flags[@]}" "${release[@]}" -fsyntax-only -Wno-everything "$@" "$work/probe.cpp"; }

# A name C++ leaves to the implementation anywhere.
unreserved() { grep -E '^[A-Za-z_][A-Za-z0-9_]*$' | grep -Ev '__|^_[A-Z]' | LC_ALL=C sort -u; }

# Each class's public and protected members, then the classes it derives from, as "base NAME"
# lines. Access follows the access specifiers in order from the class key's default.
members_and_bases() {
    clang -Xclang -ast-dump=json -Xclang -ast-dump-filter="$1" > "$work/class.json"
    jq -r --arg name "$1" '
      def names:
        if .kind == "EnumDecl" then
          (.name // empty), (if .scopedEnumTag then empty else (.inner // [])[] | select(.kind == "EnumConstantDecl") | .name end)
        elif .kind == "CXXConstructorDecl" or .kind == "CXXDestructorDecl" or .kind == "CXXConversionDecl"
          or .kind == "FriendDecl" or .kind == "StaticAssertDecl" or .kind == "AccessSpecDecl" then empty
        elif .isImplicit then empty
        else .name // empty end;
      select(.kind == "CXXRecordDecl" and .name == $name and .completeDefinition)
      | $name,
        ((.bases // [])[] | "base " + .type.qualType),
        (reduce (.inner // [])[] as $d ({access: (if .tagUsed == "class" then "private" else "public" end), out: []};
           if $d.kind == "AccessSpecDecl" then .access = $d.access
           elif .access == "private" then .
           else .out += [$d | names] end) | .out[])
    ' "$work/class.json"
}

pending=(TForm)
seen=" "
: > "$work/members"
while [ ${#pending[@]} -gt 0 ]; do
    class=${pending[0]}
    pending=("${pending[@]:1}")
    case $seen in *" $class "*) continue ;; esac
    seen="$seen$class "
    while read -r first second; do
        if [ "$first" = base ]; then
            pending+=("$second")
        else
            echo "$first" >> "$work/members"
        fi
    done < <(members_and_bases "$class")
done

# The global scope's lookup table: the first table clang prints is the translation unit's. The
# kinds are the table's to name (a rule of their own refuses them): each kind's header, which the
# build lists from the table, is named after it.
grep -o 'toolkit/kinds/[A-Za-z0-9_]*\.h' "$build/toolkit/generated/KindHeaders.h" | sed 's|.*/||; s|\.h$||' \
    | LC_ALL=C sort -u > "$work/kinds"
clang -Xclang -ast-dump-lookups \
    | awk '/^StoredDeclsMap/ { if (seen++) exit } /^[|`]-DeclarationName / { name = $2; gsub(/\047/, "", name); print name }' \
    | LC_ALL=C sort -u | LC_ALL=C comm -23 - "$work/kinds" > "$work/globals"

clang -dM -E > "$work/defines"
release=()
clang -dM -E >> "$work/defines"
awk '$1 == "#define" { name = $2; sub(/\(.*/, "", name); print name }' "$work/defines" > "$work/macros"

# Sorted, several names a line, as a C++ array of string views.
array() {
    echo "constexpr std::string_view $1[] = {"
    unreserved < "$2" | awk '{ item = "\"" $0 "\","; if (length(line) + length(item) + 1 > 106) { print "    " line; line = item } else line = line (line == "" ? "" : " ") item }
                            END { if (line != "") print "    " line }'
    echo "};"
}

cat <<EOF
// Made by tools/scripts/header-names.sh from the headers a window's class includes, Qt $(sed -n 's/^#define QT_VERSION_STR "\(.*\)"$/\1/p' "$work/defines" | head -n 1)'s
// among them: do not edit, run the script again when the form, its bases or those headers change.
// A test runs it and holds this file to what it writes.
#include "HeaderNames.h"

namespace desc {

namespace {

EOF
array kFormMembers "$work/members"
echo
array kGlobalNames "$work/globals"
echo
array kMacros "$work/macros"
cat <<'EOF'

}  // namespace

std::span<const std::string_view> formMemberNames()
{
    return kFormMembers;
}

std::span<const std::string_view> globalNames()
{
    return kGlobalNames;
}

std::span<const std::string_view> macroNames()
{
    return kMacros;
}

}  // namespace desc
EOF
