#!/bin/sh
# Runs a test inside its own D-Bus session with a freshly made, unlocked secret service, so the
# keychain code talks to a real one without touching the user's own keyrings or session.
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_DATA_HOME="$scratch/data" HOME="$scratch"
export SORNALIA_KEYRING_SESSION=1
dbus-run-session -- sh -c '
  printf %s sornalia-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' sh "$@"
