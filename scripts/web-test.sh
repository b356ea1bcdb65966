#!/usr/bin/env bash
# Runs the browser test (web/test/play.mjs) on a browser build, default build/web: headless
# Chromium loads the game from a local server, plays through its screens and saves screenshots
# into <build>/screenshots. playwright-core comes from npm, as pinned by web/package-lock.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "${1:-$root/build/web}" && pwd)
[ -f "$dir/index.html" ] || { echo "no browser build in $dir: run ./scripts/build-web.sh" >&2; exit 1; }
cd "$root/web"
if [ ! -f node_modules/playwright-core/package.json ] ||
   [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
exec node test/play.mjs "$dir"
