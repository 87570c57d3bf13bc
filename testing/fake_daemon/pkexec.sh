#!/bin/sh
# Test stand-in for pkexec: logs its arguments and runs them without elevation. The file
# pkexec_exit_code in the test daemon's state folder makes it exit with that code instead
# (126: authentication dialog dismissed, 127: not authorised, or no authentication agent), and
# the file pkexec_stderr is written to its error output first, as pkexec explains itself there.
# Like pkexec, it exits 127 when the program cannot be run.
state="${TERVANE_FAKE_DAEMON_DIR:?TERVANE_FAKE_DAEMON_DIR is not set}"
for argument in "$@"; do
  printf '%s\037' "$argument" >> "$state/pkexec.log"
done
printf '\n' >> "$state/pkexec.log"
# The locale it was run in, one line per run: its messages are matched by the client.
printf '%s\n' "${LC_ALL-}" >> "$state/pkexec_lc_all"
if [ -s "$state/pkexec_stderr" ]; then
  cat "$state/pkexec_stderr" >&2
fi
if [ -s "$state/pkexec_exit_code" ]; then
  exit "$(cat "$state/pkexec_exit_code")"
fi
TERVANE_FAKE_DAEMON_ELEVATED=1
export TERVANE_FAKE_DAEMON_ELEVATED
exec "$@"
