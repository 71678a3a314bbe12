# Configures the app's native CMake project as the NDK would: clang for aarch64-linux-android21
# with a sysroot of its own (empty here: no Android C library exists on this machine), and fails
# unless every compile line finds the header-only libraries in the build's own folder and none
# reaches the build machine's /usr/include, and unless the libraries link with 16 KB pages.
# SDL2, Bullet and OpenAL Soft are stand-ins with the targets the real trees define: their own
# sources are not needed to see where the tree's includes come from. The header-only libraries
# are laid out as their upstream trees are.
# Usage: cmake -DROOT=<repository> -DWORK=<scratch folder> -P cross_configure_check.cmake
foreach(var ROOT WORK)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
find_program(CLANG clang REQUIRED)
find_program(CLANGXX clang++ REQUIRED)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sysroot ${WORK}/standins)
set(target aarch64-linux-android21)
file(WRITE ${WORK}/toolchain.cmake "
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ANDROID TRUE)
set(CMAKE_C_COMPILER ${CLANG})
set(CMAKE_CXX_COMPILER ${CLANGXX})
set(CMAKE_C_COMPILER_TARGET ${target})
set(CMAKE_CXX_COMPILER_TARGET ${target})
set(CMAKE_SYSROOT ${WORK}/sysroot)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Nothing can be linked without a C library: the compiler checks build static libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
")

# Stand-ins named like the real trees' targets.
set(sdl ${WORK}/standins/sdl2)
file(WRITE ${sdl}/include/SDL.h "#pragma once\n")
file(WRITE ${sdl}/src/sdl.c "int toyshelf_sdl_standin;\n")
file(WRITE ${sdl}/android-project/app/src/main/java/org/libsdl/app/HIDDeviceManager.java
  "package org.libsdl.app;\nclass HIDDeviceManager { private native void HIDDeviceRegisterCallback(); }\n")
file(WRITE ${sdl}/CMakeLists.txt "
option(SDL_HIDAPI \"controller code, with the natives of the Java HIDDeviceManager\" ON)
add_library(SDL2 SHARED src/sdl.c)
target_include_directories(SDL2 PUBLIC \${CMAKE_CURRENT_SOURCE_DIR}/include)
add_library(SDL2::SDL2 ALIAS SDL2)
")
set(bullet ${WORK}/standins/bullet)
file(WRITE ${bullet}/src/LinearMath/btStandin.cpp "int toyshelf_bullet_standin;\n")
set(openal ${WORK}/standins/openal)
file(WRITE ${openal}/include/AL/al.h "#pragma once\n")
file(WRITE ${openal}/src/al.c "int toyshelf_openal_standin;\n")
file(WRITE ${openal}/CMakeLists.txt "add_library(OpenAL STATIC src/al.c)\n")

# The header-only libraries as their upstream trees lay them out, made from this machine's copies.
set(json ${WORK}/standins/json)
set(glm ${WORK}/standins/glm)
set(stb ${WORK}/standins/stb)
file(COPY /usr/include/nlohmann DESTINATION ${json}/include)
file(COPY /usr/include/glm DESTINATION ${glm})
file(GLOB stb_headers /usr/include/stb/*.h)
list(FILTER stb_headers EXCLUDE REGEX "stb_vorbis\\.h$")
file(COPY ${stb_headers} DESTINATION ${stb})
file(COPY_FILE /usr/include/stb/stb_vorbis.h ${stb}/stb_vorbis.c)

# Threads are in Android's C library; with an empty sysroot the header look would fail.
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${ROOT}/android/app/src/main/cpp -B ${WORK}/build -G "Unix Makefiles"
    -DCMAKE_TOOLCHAIN_FILE=${WORK}/toolchain.cmake -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_HAVE_LIBC_PTHREAD=ON -DCMAKE_HAVE_PTHREAD_H=ON
    -DTOYSHELF_ROOT=${ROOT} -DSDL2_SOURCE_DIR=${sdl} -DBULLET_SOURCE_DIR=${bullet} -DOPENAL_SOURCE_DIR=${openal}
    -DNLOHMANN_JSON_SOURCE_DIR=${json} -DGLM_SOURCE_DIR=${glm} -DSTB_SOURCE_DIR=${stb}
  RESULT_VARIABLE result OUTPUT_FILE ${WORK}/configure.log ERROR_FILE ${WORK}/configure.err)
if(NOT result EQUAL 0)
  file(READ ${WORK}/configure.err err)
  message(FATAL_ERROR "The native project does not configure for ${target}:\n${err}")
endif()

file(READ ${WORK}/build/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
if(count EQUAL 0)
  message(FATAL_ERROR "No compile lines")
endif()
set(headers ${WORK}/build/third_party/include)
foreach(name nlohmann/json.hpp glm/glm.hpp stb/stb_image.h stb/stb_vorbis.h)
  if(NOT EXISTS ${headers}/${name})
    message(FATAL_ERROR "${name} was not copied into ${headers}")
  endif()
endforeach()
# Each file of the game's tree must see the libraries' folder; none may see /usr/include.
math(EXPR last "${count} - 1")
set(game_lines 0)
foreach(i RANGE ${last})
  string(JSON line GET "${commands}" ${i} command)
  string(JSON file GET "${commands}" ${i} file)
  if(line MATCHES "(^| )-(I|isystem) ?/usr/(local/)?include( |/|$)")
    message(FATAL_ERROR "${file} is compiled with the build machine's headers:\n${line}")
  endif()
  if(NOT line MATCHES "--target=${target}")
    message(FATAL_ERROR "${file} is not compiled for ${target}:\n${line}")
  endif()
  if(file MATCHES "^${ROOT}/(engine|games|shell|services|storage|toolkit|content)/")
    math(EXPR game_lines "${game_lines} + 1")
    string(FIND "${line}" "-isystem ${headers}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} is compiled without ${headers}:\n${line}")
    endif()
  endif()
endforeach()
if(game_lines EQUAL 0)
  message(FATAL_ERROR "No compile line of the game's own tree")
endif()

# SDL's Java calls HIDDeviceManager's natives at every start: SDL's controller code or ours.
file(STRINGS ${WORK}/build/CMakeCache.txt hidapi REGEX "^SDL_HIDAPI:")
if(NOT hidapi)
  message(FATAL_ERROR "SDL's options are not in the cache")
endif()
if(hidapi MATCHES "=(OFF|0|FALSE|NO)$" AND NOT commands MATCHES "sdl_hid_natives\\.cpp")
  message(FATAL_ERROR "SDL is built with ${hidapi} and nothing brings the HIDDeviceManager natives")
endif()
file(GLOB_RECURSE main_build_files ${WORK}/build/*/main.dir/build.make ${WORK}/build/CMakeFiles/main.dir/build.make)
set(checked_natives FALSE)
foreach(f ${main_build_files})
  file(READ ${f} rules)
  if(rules MATCHES "check_jni_natives\\.cmake")
    set(checked_natives TRUE)
  endif()
endforeach()
if(NOT checked_natives)
  message(FATAL_ERROR "libmain.so is built without the check of SDL's Java natives")
endif()

file(GLOB_RECURSE all_link_files ${WORK}/build/link.txt)
foreach(library main SDL2)
  set(link_files ${all_link_files})
  list(FILTER link_files INCLUDE REGEX "/${library}\\.dir/link\\.txt$")
  if(NOT link_files)
    message(FATAL_ERROR "No link line for ${library}")
  endif()
  list(GET link_files 0 link_file)
  file(READ ${link_file} link)
  if(NOT link MATCHES "-z,max-page-size=16384")
    message(FATAL_ERROR "${library} is not linked for 16 KB pages:\n${link}")
  endif()
endforeach()
# The flag does what it should with lld for this target: a freestanding library (no C library
# exists here) linked with it has every LOAD segment aligned to 16 KB.
find_program(READELF NAMES llvm-readelf readelf REQUIRED)
file(WRITE ${WORK}/page/page.c "int toyshelf_page(void) { return 1; }\n")
execute_process(COMMAND ${CLANG} --target=${target} -fPIC -fuse-ld=lld -nostdlib -shared
    -Wl,-z,max-page-size=16384 ${WORK}/page/page.c -o ${WORK}/page/libpage.so
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot link a freestanding library for ${target} with lld:\n${err}")
endif()
execute_process(COMMAND ${READELF} -lW ${WORK}/page/libpage.so OUTPUT_VARIABLE segments)
string(REGEX MATCHALL "\n *LOAD[^\n]*" loads "${segments}")
if(NOT loads)
  message(FATAL_ERROR "No LOAD segments in the test library:\n${segments}")
endif()
foreach(load ${loads})
  if(NOT load MATCHES "0x4000$")
    message(FATAL_ERROR "A LOAD segment is not aligned to 16 KB:${load}")
  endif()
endforeach()

message(STATUS "${count} compile lines for ${target}, ${game_lines} of the game's tree, all on ${headers}")
