#!/bin/sh
# unity_batch_compile.sh <list> -- <compile command...>: the compiler launcher of the targets compiled in
# unity batches (cmake/VorlUnityBatches.cmake). It runs the compile unchanged; when a batch fails on a name
# that two of its sources define (a helper of the same name in two anonymous namespaces, say), it adds
# what to do, naming <list>, the list of the sources that compile alone ("file:VARIABLE").
list=$1
shift 2
errors=$(mktemp "${TMPDIR:-/tmp}/vorl-unity.XXXXXX") || exec "$@"
"$@" 2>"$errors"
status=$?
cat "$errors" >&2
if [ "$status" -ne 0 ]; then
  source=
  previous=
  for argument in "$@"; do
    [ "$previous" = "-c" ] && source=$argument
    previous=$argument
  done
  case "$source" in
  */Unity/unity_*)
    if grep -E -q "redefinition of|redeclaration of|multiple definition of|conflicting declaration|conflicts with a previous declaration|ambiguating new declaration|is ambiguous|declared 'extern' and later 'static'" "$errors"; then
      echo "unity batch: $source compiles several sources as one translation unit, and two of them" \
        "define the same name (see the notes above for both places). Give the helper a name of its own" \
        "(or put it in a class of its own), or compile the source alone: add it to ${list%%:*}'s" \
        "${list#*:} with the reason." >&2
    fi
    ;;
  esac
fi
rm -f "$errors"
exit "$status"
