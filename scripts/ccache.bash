# Sourced by the scripts that configure a build, from the top of the checkout. With
# ccache installed, `launcher` holds the CMake argument that compiles through it, with
# paths taken relative to the checkout so that every clone of it shares the cache;
# without ccache it is empty.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
