#!/bin/sh
# Runs one test (the command and its arguments) on a desk of its own: a home,
# XDG folders, drive folders and a temporary folder in a fresh private folder,
# so that no test reads or writes the user's own. The desk is removed when the
# test passes and kept, and named, when it fails.
#
#   tools/test-desk.sh COMMAND [ARGUMENT...]
#
# The desk lies in the temporary folder rather than the build folder: the
# runtime folder holds local sockets, whose paths must stay short.
set -u
base=${TMPDIR:-/tmp}
desk=$(mktemp -d "$base/kvdesk-XXXXXX") || { echo "test-desk: no folder in $base" >&2; exit 1; }
for sub in home config data cache state runtime drives tmp; do
  mkdir -m 700 "$desk/$sub" || exit 1
done
export HOME="$desk/home" XDG_CONFIG_HOME="$desk/config" XDG_DATA_HOME="$desk/data" XDG_CACHE_HOME="$desk/cache" \
       XDG_STATE_HOME="$desk/state" XDG_RUNTIME_DIR="$desk/runtime" KAPVIEWER_DRIVES="$desk/drives" TMPDIR="$desk/tmp"
unset KAPVIEWER_SETTINGS
# The program folder, as an installed program's first start puts it into the
# settings: without one the converter's settings and batch files would be
# written into the root folder of the current drive, outside the desk.
mkdir -p "$desk/config/kapviewer" "$desk/drives/c/kap/exe" || exit 1
printf '[Directories]\r\nExe=C:\\kap\\exe\\\r\n' > "$desk/config/kapviewer/KapViewerSetup.ini" || exit 1
"$@"
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$desk"
else
  echo "test-desk: the test ended with $status; its desk is kept in $desk" >&2
fi
exit "$status"
