#!/usr/bin/env bash
# Serves the published browser build (default build/web/site) on
# http://127.0.0.1:${TM_WEB_PORT:-8080}/ until Ctrl+C, as a web host should: compressed, digest-named
# files cached for good, index.html never cached, nothing listed (web/site-server.mjs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build/web/site}
[ -f "$dir/index.html" ] || { echo "no published browser build in $dir: run ./scripts/build-web.sh" >&2; exit 1; }
exec node "$root/web/site-server.mjs" "$dir" "${TM_WEB_PORT:-8080}"
