#!/bin/sh
# The browser test: installs the pinned puppeteer-core when it is missing
# and runs the page of WEB_BUILD in Debian's chromium.
#   sh tests/web/run.sh NATIVE_BUILD WEB_BUILD
set -e
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$here"
node --test-reporter=spec browser_test.mjs "$native" "$web"
