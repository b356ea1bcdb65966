#!/usr/bin/env bash
# Serves the browser build (default build/web) on http://127.0.0.1:${TM_WEB_PORT:-8080}/ until Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/web}
port=${TM_WEB_PORT:-8080}
[ -f "$dir/index.html" ] || { echo "no browser build in $dir: run ./scripts/build-web.sh" >&2; exit 1; }
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)."
exec python3 -m http.server --bind 127.0.0.1 --directory "$dir" "$port"
