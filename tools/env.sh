# Shared settings of the build scripts: ccache keeps its cache outside the checkout,
# and paths below the checkout are hashed relative to it, so a fresh clone in another
# folder hits the same cache.
DV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/dv2023-ccache}"
export CCACHE_BASEDIR="$DV_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-30G}"
DV_JOBS="${DV_JOBS:-$(nproc)}"
