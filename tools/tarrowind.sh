#!/usr/bin/env bash
# Sets up a Debian machine for Tarrowind, builds it, then runs the program or the tests.
#   tools/tarrowind.sh run [song.twd]   install what is missing, build, start the program
#   tools/tarrowind.sh test             install what is missing, build, run every test, then build
#                                       the whole program again under the sanitizers and run every
#                                       test and the fuzz smoke runs there
set -euo pipefail
mode=${1:-run}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TW_BUILD_DIR:-$root/build}

# The build; the tests' tools (midicsv, the fluidsynth program); the end-to-end scripts' virtual
# display, keys and screenshots (xvfb-run, python3 with libXtst, xdotool, ImageMagick's import,
# x11-utils' xdpyinfo); clang and its sanitizer and fuzzer runtimes.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libfluidsynth-dev fluidsynth
          librtmidi-dev zlib1g-dev timgm6mb-soundfont libgtest-dev libgmock-dev midicsv
          xvfb xauth python3 libxtst6 imagemagick xdotool x11-utils clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
  run)
    exec "$build/app/tarrowind" "$@"
    ;;
  test)
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    # Then the whole program once more, built by clang under AddressSanitizer and
    # UndefinedBehaviorSanitizer (lean: -O1, line tables only), every test program run under them, and
    # the fuzz targets, each fuzzing a few seconds as a test. The tests' environment (the leak
    # suppressions of tools/lsan.supp) comes from the build's CTest files.
    # TW_SKIP_SANITIZE=1 skips this pass.
    if [ "${TW_SKIP_SANITIZE:-0}" != 1 ]; then
      asan=${TW_ASAN_BUILD_DIR:-$root/build-asan}
      cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ \
            -DTW_SANITIZE=ON -DTW_FUZZ=ON >/dev/null
      cmake --build "$asan" --parallel "$(nproc)"
      cd "$asan"
      ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    fi
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
