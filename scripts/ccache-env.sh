# Sourced by the build scripts. ccache (when present) keys its entries on
# paths relative to the checkout, so a fresh checkout anywhere reuses what an
# earlier build compiled. The normal and the sanitizer build together need
# more than ccache's default 5 GB; with less, each build can push the other's
# objects out, and a clean build then compiles them again.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
