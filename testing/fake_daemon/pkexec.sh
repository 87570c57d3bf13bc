#!/bin/sh
# Test stand-in for pkexec: logs its arguments and runs them without elevation. The file
# pkexec_exit_code in the test daemon's state folder makes it exit with that code instead
# (126: authentication dialog dismissed, 127: not authorised, or no authentication agent), and
# the file pkexec_stderr is written to its error output first, as pkexec explains itself there.
# Like pkexec, it exits 127 when the program cannot be run. The file pkexec_hold keeps it waiting,
# as an authentication prompt nobody answers, until the file pkexec_release appears (the person
# approved) or it is ended; while it waits, its process id is in pkexec.pid.
state="${TERVANE_FAKE_DAEMON_DIR:?TERVANE_FAKE_DAEMON_DIR is not set}"
for argument in "$@"; do
  printf '%s\037' "$argument" >> "$state/pkexec.log"
done
printf '\n' >> "$state/pkexec.log"
# The locale it was run in, one line per run: its messages are matched by the client.
printf '%s\n' "${LC_ALL-}" >> "$state/pkexec_lc_all"
if [ -e "$state/pkexec_hold" ]; then
  printf '%s\n' "$$" > "$state/pkexec.pid"
  while [ ! -e "$state/pkexec_release" ]; do
    sleep 0.02
  done
fi
if [ -s "$state/pkexec_stderr" ]; then
  cat "$state/pkexec_stderr" >&2
fi
if [ -s "$state/pkexec_exit_code" ]; then
  exit "$(cat "$state/pkexec_exit_code")"
fi
TERVANE_FAKE_DAEMON_ELEVATED=1
export TERVANE_FAKE_DAEMON_ELEVATED
exec "$@"
