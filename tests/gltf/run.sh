#!/bin/sh
# The Khronos glTF validator (pinned in package.json, installed here when
# missing) over the .glb files named: sh tests/gltf/run.sh FILE...
set -e
here=$(cd "$(dirname "$0")" && pwd)
# Test processes run side by side: one installs, the others wait for it.
(
    flock 9
    if [ ! -d "$here/node_modules/gltf-validator" ]; then
        (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >&2)
    fi
) 9>"$here/.install-lock"
node "$here/validate.mjs" "$@"
