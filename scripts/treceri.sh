# Sourced by the test commands (scripts/teste.sh, scripts/teste_sanitizer.sh): runs their
# passes one after another, each whatever the ones before it did, and at the end says what
# failed in each pass and fails the command if anything did.
#
#   trece NAME COMMAND [ARGS...]   runs one pass (its output shown as it comes); a CTest run's
#                                  failed tests are taken from its summary, any other failure
#                                  is noted with its exit code. Returns the pass's exit code.
#   sari NAME WHY                  notes a pass that could not run (what it needed failed)
#   bilant                         prints how long each pass took, what failed in each pass
#                                  and the tests counted over every pass; returns 1 when
#                                  anything failed
#
# A command that runs another one built on this file (scripts/teste.sh running
# scripts/teste_sanitizer.sh) shares its list through OSTREL_TRECERI: the outermost command
# prints the whole list once, at its end.

if [ -z "${OSTREL_TRECERI:-}" ]; then
  OSTREL_TRECERI=$(mktemp -d "${TMPDIR:-/tmp}/treceri.XXXXXX")
  export OSTREL_TRECERI
  : >"$OSTREL_TRECERI/esuate"
  _treceri_al_meu=1
else
  _treceri_al_meu=0
fi
_treceri_esuate_aici=0

# The failed tests of a CTest run, from the list under "The following tests FAILED:", as
# "name (why)", one a line; nothing when the output holds no such list.
_treceri_teste_esuate() {
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/ s/^[[:space:]]*[0-9]* - //p' "$1"
}

trece() {
  local nume=$1
  shift
  local jurnal rc inceput=$SECONDS
  jurnal=$(mktemp "$OSTREL_TRECERI/jurnal.XXXXXX")
  echo "== $nume"
  set +e
  "$@" 2>&1 | tee "$jurnal"
  rc=${PIPESTATUS[0]}
  set -e
  # The command's time budget is spent pass by pass: the list at the end says where.
  printf '%6d s  %s\n' "$((SECONDS - inceput))" "$nume" >>"$OSTREL_TRECERI/durate"
  # Every CTest summary line of the pass: "N% tests passed, F tests failed out of T".
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' "$jurnal" \
    >>"$OSTREL_TRECERI/numarate"
  if [ "$rc" -ne 0 ]; then
    local teste
    teste=$(_treceri_teste_esuate "$jurnal")
    {
      if [ -n "$teste" ]; then
        echo "$nume:"
        sed 's/^/    /' <<<"$teste"
      else
        echo "$nume: ended with exit code $rc"
      fi
    } >>"$OSTREL_TRECERI/esuate"
    _treceri_esuate_aici=1
  fi
  rm -f "$jurnal"
  return "$rc"
}

sari() {
  echo "== $1: not run ($2)"
  echo "$1: not run ($2)" >>"$OSTREL_TRECERI/esuate"
  _treceri_esuate_aici=1
}

bilant() {
  if [ "$_treceri_al_meu" -ne 1 ]; then
    return "$_treceri_esuate_aici"
  fi
  local esuate=0 trecute=0 total=0 f t
  if [ -f "$OSTREL_TRECERI/numarate" ]; then
    while read -r f t; do
      esuate=$((esuate + f))
      total=$((total + t))
    done <"$OSTREL_TRECERI/numarate"
  fi
  trecute=$((total - esuate))
  local rc=0
  echo
  if [ -f "$OSTREL_TRECERI/durate" ]; then
    echo "== Time of each pass:"
    cat "$OSTREL_TRECERI/durate"
  fi
  if [ -s "$OSTREL_TRECERI/esuate" ]; then
    echo "== What failed, pass by pass:"
    cat "$OSTREL_TRECERI/esuate"
    rc=1
  else
    echo "== Every pass passed."
  fi
  echo "Tests: $trecute passed, $esuate failed"
  rm -rf "$OSTREL_TRECERI"
  return "$rc"
}
