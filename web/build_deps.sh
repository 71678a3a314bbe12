#!/bin/sh
# Builds SDL2 and Bullet with emscripten from the unpacked Debian sources (fetch_sources.sh),
# once: each library is installed under DIR/prefix and a stamp keeps the next run from building
# it again. Usage: build_deps.sh DIR JOBS
set -eu
dir=$(realpath -m "$1")
jobs=${2:-2}
prefix="$dir/prefix"
mkdir -p "$prefix"

if [ ! -f "$prefix/.sdl2" ]; then
  emcmake cmake -S "$dir/src/SDL2" -B "$dir/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$dir/sdl2-build" -j "$jobs"
  cmake --install "$dir/sdl2-build" >/dev/null
  touch "$prefix/.sdl2"
fi

if [ ! -f "$prefix/.bullet" ]; then
  # Only the rigid-body libraries the game links; no demos, extras or tests.
  emcmake cmake -S "$dir/src/bullet" -B "$dir/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  cmake --build "$dir/bullet-build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  for lib in BulletDynamics BulletCollision LinearMath; do
    cmake --install "$dir/bullet-build/src/$lib" >/dev/null
  done
  # Headers of the three libraries, laid out as Debian's include/bullet folder.
  mkdir -p "$prefix/include/bullet"
  (cd "$dir/src/bullet/src" && find . -name '*.h' | tar -cf - -T - | tar -xf - -C "$prefix/include/bullet")
  touch "$prefix/.bullet"
fi
