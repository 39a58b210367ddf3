#!/usr/bin/env bash
# Nothing is persisted: a whole session of use (the Session.* cases of velmator-e2e) leaves the
# Wine prefix's registry (system.reg, user.reg, userdef.reg) and its drive C as they were.
# Runs inside scripts/wine-run, which gives the prefix and the display:
#   persistence.sh OUT_DIR VELMATOR_E2E.EXE ARGUMENTS...
# What Wine itself changes on every run (timestamps, keys it rewrites each start) is learnt by
# running the tests' program twice with no case at all, and left out of the comparison.
set -uo pipefail

out=$1
shift
e2e=("$@")
rm -rf "$out"
mkdir -p "$out"

# snapshot NAME: the registry files without their timestamps, and drive C's files with sizes,
# once the prefix's server has ended and written the registry.
snapshot() {
  local f
  wineserver -w
  for f in system.reg user.reg userdef.reg; do
    sed -E -e '/^#time=/d' -e 's/^(\[.*\]) [0-9]+$/\1/' "$WINEPREFIX/$f" >"$out/$1.$f"
  done
  (cd "$WINEPREFIX/drive_c" && find . -printf '%p %s\n' | LC_ALL=C sort) >"$out/$1.drive_c"
}

# run FILTER: the tests' program over the cases of FILTER, with a fresh server.
run() {
  wineserver -p0 >/dev/null 2>&1 || true
  wine "${e2e[@]}" --gtest_filter="$1" </dev/null
}

run '-*' bare0 >"$out/bare0.log" 2>&1
snapshot bare0
run '-*' bare1 >"$out/bare1.log" 2>&1
snapshot bare1
run 'Session.*' session >"$out/session.log" 2>&1
session_rc=$?
snapshot session

python3 - "$out" <<'PY'
import sys, os, re
out = sys.argv[1]

def sections(path):
    """A registry file as {key: [lines]}."""
    keys, key = {}, None
    for line in open(path, encoding='utf-8', errors='replace'):
        line = line.rstrip('\n')
        if line.startswith('['):
            key = line
            keys[key] = []
        elif key is not None and line:
            keys[key].append(line)
    return {k: sorted(v) for k, v in keys.items()}

def files(path):
    return dict(line.rsplit(' ', 1) for line in open(path, encoding='utf-8', errors='replace') if ' ' in line)

changed = []
for name in ('system.reg', 'user.reg', 'userdef.reg'):
    a, b, c = (sections(os.path.join(out, f'{run}.{name}')) for run in ('bare0', 'bare1', 'session'))
    noise = {k for k in set(a) | set(b) if a.get(k) != b.get(k)}
    for k in sorted(set(b) | set(c)):
        if k in noise or b.get(k) == c.get(k):
            continue
        added = sorted(set(c.get(k, [])) - set(b.get(k, [])))
        removed = sorted(set(b.get(k, [])) - set(c.get(k, [])))
        changed.append(f'{name} {k}: +{added} -{removed}' if k in b and k in c else
                       f'{name} {k}: {"added" if k in c else "removed"} {c.get(k, b.get(k))}')
    if noise:
        print(f'{name}: Wine changes on every run: {", ".join(sorted(noise))}')
a, b, c = (files(os.path.join(out, f'{run}.drive_c')) for run in ('bare0', 'bare1', 'session'))
noise = {p for p in set(a) | set(b) if a.get(p) != b.get(p)}
for p in sorted(set(b) | set(c)):
    if p not in noise and b.get(p) != c.get(p):
        changed.append(f'drive_c {p}: {b.get(p, "absent")} -> {c.get(p, "absent")}')
if noise:
    print(f'drive_c: Wine changes on every run: {", ".join(sorted(noise))}')
for line in changed:
    print('stored by the session:', line)
sys.exit(1 if changed else 0)
PY
diff_rc=$?
if [[ $session_rc -ne 0 ]]; then
  echo "persistence: the session of use failed (exit $session_rc):"
  tail -n 40 "$out/session.log"
fi
[[ $diff_rc -eq 0 && $session_rc -eq 0 ]] && echo "persistence: nothing stored"
[[ $diff_rc -eq 0 && $session_rc -eq 0 ]]
