# The third-party pieces for the NDK build, built from source under the names the tree links to
# on the desktop (where cmake/dependencies.cmake finds them with pkg-config).
find_package(Threads REQUIRED)
# The tree looks for EGL for its offscreen test context, which the app never builds (Gradle asks
# for the target `main` only); without pkg-config that look finds nothing.
find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  macro(pkg_check_modules prefix)
    set(${prefix}_FOUND FALSE)
  endmacro()
endif()

# Header-only libraries, copied at configure time into a folder of the build's own. A cross
# build with its own sysroot leaves the build machine's /usr/include off its compile lines, and
# glibc's headers there would shadow Android's if it were kept; so only each library's own folder
# comes along, with its licence. The copies come from Debian's nlohmann-json3-dev, libglm-dev and
# libstb-dev unless NLOHMANN_JSON_SOURCE_DIR, GLM_SOURCE_DIR or STB_SOURCE_DIR name a folder that
# holds nlohmann/, glm/ or stb/.
set(TOYSHELF_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include CACHE INTERNAL
  "Header-only libraries of the cross build")
function(toyshelf_copy_headers var folder header licence)
  if(NOT ${var})
    find_path(${var} ${folder}/${header} PATHS /usr/include /usr/local/include
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  endif()
  if(NOT EXISTS "${${var}}/${folder}/${header}")
    message(FATAL_ERROR "No ${folder}/${header} for the cross build: install its Debian package "
      "(make deps does) or set ${var} to a folder holding ${folder}/")
  endif()
  file(COPY ${${var}}/${folder} DESTINATION ${TOYSHELF_THIRD_PARTY_INCLUDE})
  if(EXISTS "${licence}")
    file(COPY_FILE ${licence} ${CMAKE_BINARY_DIR}/third_party/licences/${folder}.txt)
  endif()
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/third_party/licences)
toyshelf_copy_headers(NLOHMANN_JSON_SOURCE_DIR nlohmann json.hpp /usr/share/doc/nlohmann-json3-dev/copyright)
toyshelf_copy_headers(GLM_SOURCE_DIR glm glm.hpp /usr/share/doc/libglm-dev/copyright)
toyshelf_copy_headers(STB_SOURCE_DIR stb stb_image_write.h /usr/share/doc/libstb-dev/copyright)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TOYSHELF_THIRD_PARTY_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${TOYSHELF_THIRD_PARTY_INCLUDE})
# The tree includes stb's headers by their bare names.
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${TOYSHELF_THIRD_PARTY_INCLUDE}/stb)

# SDL2 as the shared libSDL2.so that SDL's activity loads; its Java half comes in through Gradle.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
# Without game controllers SDL stays plain C (its HID code is C++), so the C++ runtime lives in
# libmain.so alone. That leaves out the natives of SDL's Java HIDDeviceManager too, which the
# activity needs at every start: libmain.so brings its own (sdl_hid_natives.cpp).
set(SDL_HIDAPI OFF CACHE BOOL "" FORCE)
add_subdirectory(${SDL2_SOURCE_DIR} sdl2 EXCLUDE_FROM_ALL)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)

# Bullet's three libraries the engine uses, compiled straight from its sources.
file(GLOB_RECURSE _bullet_sources
  ${BULLET_SOURCE_DIR}/src/LinearMath/*.cpp
  ${BULLET_SOURCE_DIR}/src/BulletCollision/*.cpp
  ${BULLET_SOURCE_DIR}/src/BulletDynamics/*.cpp)
add_library(toyshelf_bullet STATIC ${_bullet_sources})
target_include_directories(toyshelf_bullet SYSTEM PUBLIC ${BULLET_SOURCE_DIR}/src)
target_compile_options(toyshelf_bullet PRIVATE -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE toyshelf_bullet)

# OpenAL Soft (1.24), on AAudio through Oboe when OBOE_SOURCE_DIR names Oboe's source, otherwise
# on OpenSL ES. No helper programs: those need a second, host build.
set(ALSOFT_UTILS OFF CACHE BOOL "" FORCE)
set(ALSOFT_EXAMPLES OFF CACHE BOOL "" FORCE)
set(ALSOFT_TESTS OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL_CONFIG OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL_HRTF_DATA OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL_AMBDEC_PRESETS OFF CACHE BOOL "" FORCE)
set(ALSOFT_EMBED_HRTF_DATA OFF CACHE BOOL "" FORCE)
set(LIBTYPE STATIC CACHE STRING "" FORCE)
if(OBOE_SOURCE_DIR)
  set(OBOE_SOURCE ${OBOE_SOURCE_DIR} CACHE PATH "" FORCE)
  set(ALSOFT_REQUIRE_OBOE ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${OPENAL_SOURCE_DIR} openal EXCLUDE_FROM_ALL)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE OpenAL)
target_include_directories(PkgConfig::OPENAL SYSTEM INTERFACE ${OPENAL_SOURCE_DIR}/include)

# GL ES 3 from the NDK.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::GLESV2 INTERFACE GLESv3 EGL)
