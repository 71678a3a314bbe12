#!/usr/bin/env bash
# Checks what can be checked of the Android project on a machine without the Android SDK or NDK
# (see README.md), the same checks `make test` runs as Android.* tests: the manifest and resources
# build with aapt, the host layer compiles for Java 8 and its tests pass on this JVM, the app's
# native sources type-check against Debian's Android headers, SDL's Java finds its natives, the
# Gradle files parse, the native CMake project configures as a cross build for
# aarch64-linux-android21, and the source step refuses what it cannot check. Needs what `make deps` installs, and groovy for the Gradle files.
# The media tool's icon comes from a host build: pass its asset folder (default build/dev/assets).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
assets="${1:-$root/build/dev/assets}"
work="$here/build/check"
rm -rf "$work" && mkdir -p "$work"
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"

step() { printf '== %s\n' "$*"; }

step "manifest and resources (aapt, Android 10's framework resources)"
cmake -DROOT="$root" -DASSETS="$assets" -DWORK="$work/resources" -P "$root/tests/android/resources_check.cmake"

step "Java: the host layer and our proxy class for Java 8, and the host layer's tests on this JVM"
mkdir -p "$work/java/com/toyshelf/host/toyshelf"
sed 's/@TOYSHELF_HOST_JAVA_PACKAGE@/com.toyshelf.host/g' "$root/java/bridge/NativeProxy.java.in" \
  > "$work/java/com/toyshelf/host/toyshelf/NativeProxy.java"
javac --release 8 -Xlint:all,-options,-serial -Werror -d "$work/stubs" $(find "$root/tests/android/stubs" -name '*.java')
javac --release 8 -Xlint:all,-options -Werror -cp "$work/stubs" -d "$work/classes" \
  $(find "$here/app/src/main/java" "$work/java" -name '*.java')
javac --release 8 -Xlint:all,-options -Werror -cp "$work/stubs:$work/classes" -d "$work/tests" \
  $(find "$root/tests/android/jvm" -name '*.java')
for t in AdHandleTest AudioFocusTest HostServicesTest; do
  java -cp "$work/stubs:$work/classes:$work/tests" "com.toyshelf.hosttest.$t" | tail -n1
done

step "native sources of the app, type-checked as on Android"
jdk_inc="$JAVA_HOME/include"
for f in "$here"/app/src/main/cpp/*.cpp; do
  for cxx in g++ clang++; do
    $cxx -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-missing-field-initializers -D__ANDROID__ \
      -I"$root" -I"$here/app/src/main/cpp" -idirafter /usr/include/android $(pkg-config --cflags-only-I sdl2) \
      -isystem "$jdk_inc" -isystem "$jdk_inc/linux" "$f"
  done
  echo "checked $(basename "$f")"
done

step "every native of SDL's Java has its symbol (on a fixture of SDL's Java)"
cmake -DROOT="$root" -DWORK="$work/jni-natives" -DCXX=c++ -DNM=nm -DJNI_INCLUDES="$jdk_inc;$jdk_inc/linux" \
  -P "$root/tests/android/jni_natives_check.cmake"

step "Gradle files parse"
groovy "$here/check/parse-gradle.groovy" "$here/settings.gradle" "$here/build.gradle" "$here/app/build.gradle"

step "native CMake project, configured for aarch64-linux-android21 with an empty sysroot"
cmake -DROOT="$root" -DWORK="$work/cross" -P "$root/tests/android/cross_configure_check.cmake"

step "the source step"
bash "$root/tests/android/fetch_source_test.sh" "$here/fetch-source.sh" "$work/fetch-source"
echo "all checked"
