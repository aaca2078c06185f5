#!/bin/sh
# Starts ZEPT Designer in the user's own program folder.
#
# The programs keep their settings (zept.ini) and the preview's hand-off
# file (ZEPTVIEW.TMP) beside themselves, in the folder they are started in.
# An installed copy is not writable and is shared by every user, so each user
# gets a folder of their own that links to the installed programs and data
# and holds that user's files.
set -eu

self=$(readlink -f "$0")
installed=$(cd "${self%/*}/../lib/zept" 2>/dev/null && pwd -P) || {
    echo "zept: the installed programs are missing (looked in ${self%/*}/../lib/zept)" >&2
    exit 1
}

data_home=${XDG_DATA_HOME:-}
case $data_home in
    /*) ;;
    *) data_home=${HOME:?zept: HOME is not set}/.local/share ;;
esac
folder=$data_home/zept
mkdir -p "$folder"

# Links are made on the first start and renewed when the installation has
# moved; a file of the user's own with one of these names is never replaced.
for name in zept zeptview zeptfx DATA; do
    link=$folder/$name
    if [ -L "$link" ] || [ ! -e "$link" ]; then
        [ "$(readlink "$link" 2>/dev/null || true)" = "$installed/$name" ] || ln -sfn "$installed/$name" "$link"
    else
        echo "zept: $link is not a link to the installed program; move it away and start again" >&2
        exit 1
    fi
done

# The editor runs in that folder: a file named relative to the caller's
# folder is made absolute first, so `zept ../cup.3dp` opens that cup.
caller=$(pwd)
options=yes
for arg do
    shift
    case $options$arg in
        yes--) options=no ;;
        yes-?*) ;;
        *) case $arg in /*) ;; *) arg=$caller/$arg ;; esac ;;
    esac
    set -- "$@" "$arg"
done

cd "$folder"
exec ./zept "$@"
