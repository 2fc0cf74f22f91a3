#!/usr/bin/env bash
# kinds_named.sh SOURCE-DIR
# A kind is named where it is defined, where it is made and where it is used, and nowhere else:
# a list of kinds kept beside the table's drifts from it the day a kind is added. The table's
# rows give the names; the form is left out, as every window's class derives from it. A window's
# own code (the examples') uses the kinds it is made of. The factory lives beside the kinds but
# makes them from the table, so it names none.
set -euo pipefail
cd "$1"
mapfile -t kinds < <(sed -n '/^#define DESC_KINDS(X)/,/^$/p' description/Table.h |
                     grep -o 'X(T[A-Za-z0-9_]*' | cut -c3- | grep -vx TForm)
[ ${#kinds[@]} -ge 10 ] || { echo "found only ${#kinds[@]} kinds in description/Table.h" >&2; exit 1; }
words=()
for k in "${kinds[@]}"; do words+=(-e "$k"); done
allowed='(description/Table\.h|toolkit/CMakeLists\.txt|toolkit/kinds/[A-Za-z]*\.(h|cpp)|toolkit/form/T[A-Za-z]*\.(h|cpp)|tests/.*|docs/.*|examples/.*|README\.md|.*\.window|.*\.layer)'
mapfile -t naming < <(git ls-files -z | xargs -0 grep -lw "${words[@]}" -- 2>/dev/null |
                      grep -Evx "$allowed|toolkit/kinds/Factory\.(h|cpp)" || true)
mapfile -t -O ${#naming[@]} naming < <(grep -lw "${words[@]}" toolkit/kinds/Factory.* || true)
status=0
bench=()
for f in "${naming[@]}"; do
    case "$f" in
        benchmark/*) bench+=("$f") ;;
        toolkit/kinds/Factory.*) echo "$f names a kind; its cases and includes come from the table" >&2; status=1 ;;
        *) echo "$f names a kind; take it from the table (description/Kinds.h) instead" >&2; status=1 ;;
    esac
done
# The benchmark's peers are Qt's own widgets, which one table of the benchmark's maps to kinds.
if [ ${#bench[@]} -gt 1 ]; then
    echo "more than one file of benchmark/ names kinds: ${bench[*]}" >&2
    status=1
fi
exit $status
