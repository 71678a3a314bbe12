#!/usr/bin/env bash
# Checks what can be checked of the Android project on a machine without the Android SDK or NDK
# (see README.md): the Java sources compile for Java 8 (against stand-ins of Android's classes),
# the manifest and resources build with aapt against Android's framework resources, the Gradle
# files parse, and the native CMake project configures with the build machine's compiler.
# Needs Debian's aapt, android-framework-res, groovy, a JDK, cmake and a C++ compiler.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
work="$here/build/check"
rm -rf "$work" && mkdir -p "$work"
export JAVA_HOME="${JAVA_HOME:-$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")}"

step() { printf '== %s\n' "$*"; }

step "manifest and resources (aapt, framework resources of API level $(aapt version >/dev/null 2>&1; echo 29))"
# The Android Gradle plugin adds the package from the build's namespace; aapt wants it written.
sed 's|<manifest xmlns:android="http://schemas.android.com/apk/res/android">|<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.toyshelf.game">|' \
  "$here/app/src/main/AndroidManifest.xml" > "$work/AndroidManifest.xml"
mkdir -p "$work/r"
aapt package -f -M "$work/AndroidManifest.xml" -S "$here/app/src/main/res" \
  -I /usr/share/android-framework-res/framework-res.apk --min-sdk-version 21 --target-sdk-version 29 \
  -F "$work/resources.ap_" -J "$work/r"
aapt dump badging "$work/resources.ap_" | grep -E "^(package|sdkVersion|launchable-activity|uses-permission)|portrait"

step "Java: our proxy class, the host layer and aapt's R, for Java 8"
mkdir -p "$work/java/com/toyshelf/host/toyshelf"
sed 's/@TOYSHELF_HOST_JAVA_PACKAGE@/com.toyshelf.host/g' "$root/java/bridge/NativeProxy.java.in" \
  > "$work/java/com/toyshelf/host/toyshelf/NativeProxy.java"
stubs=$(find "$root/tests/android/stubs" -name '*.java' ! -path '*/com/toyshelf/game/R.java')
javac --release 8 -Xlint:all,-options,-serial -Werror -d "$work/stubs" $stubs
javac --release 8 -Xlint:all,-options -Werror -cp "$work/stubs" -d "$work/classes" \
  $(find "$here/app/src/main/java" "$work/java" "$work/r" -name '*.java')
echo "compiled $(find "$work/classes" -name '*.class' | wc -l) classes"

step "native sources of the app, type-checked against SDL's and the JDK's headers as on Android"
jdk_inc="$JAVA_HOME/include"
for f in "$here"/app/src/main/cpp/*.cpp; do
  for cxx in g++ clang++; do
    $cxx -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-missing-field-initializers -D__ANDROID__ \
      -I"$root" -I"$here/app/src/main/cpp" $(pkg-config --cflags-only-I sdl2) -I"$jdk_inc" -I"$jdk_inc/linux" "$f"
  done
  echo "checked $(basename "$f")"
done

step "Gradle files parse"
groovy "$here/check/parse-gradle.groovy" "$here/settings.gradle" "$here/build.gradle" "$here/app/build.gradle"

step "native CMake project, configured with the build machine's compiler in place of the NDK's"
sdl=$("$here/fetch-source.sh" libsdl2)
bullet=$("$here/fetch-source.sh" bullet)
if ! openal=$("$here/fetch-source.sh" openal-soft 2>"$work/openal.log"); then
  # A stand-in with the target's name, on the build machine's OpenAL.
  echo "openal-soft's source could not be fetched (see $work/openal.log); using the system's OpenAL"
  openal="$work/openal-standin"
  mkdir -p "$openal/include"
  cat > "$openal/CMakeLists.txt" <<'CMAKE'
find_package(PkgConfig REQUIRED)
pkg_check_modules(SYSTEM_OPENAL REQUIRED IMPORTED_TARGET openal)
add_library(OpenAL INTERFACE)
target_link_libraries(OpenAL INTERFACE PkgConfig::SYSTEM_OPENAL)
CMAKE
fi
cmake -S "$here/app/src/main/cpp" -B "$work/native" -DTOYSHELF_ROOT="$root" -DSDL2_SOURCE_DIR="$sdl" \
  -DBULLET_SOURCE_DIR="$bullet" -DOPENAL_SOURCE_DIR="$openal" > "$work/native-configure.log"
grep -E "^-- (Configuring|Generating) done" "$work/native-configure.log"
if [ "${1:-}" = "--build" ]; then
  step "native library, built for the build machine"
  cmake --build "$work/native" --target main -j "${JOBS:-4}"
fi
echo "all checked"
