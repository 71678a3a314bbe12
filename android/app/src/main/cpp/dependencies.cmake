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

# Header-only libraries, copied at configure time from their upstream trees (fetched like the
# others by android/fetch-source.sh) into a folder of the build's own, each with its licence:
#   NLOHMANN_JSON_SOURCE_DIR  nlohmann/json's tree (include/nlohmann/json.hpp)
#   GLM_SOURCE_DIR            glm's tree (glm/glm.hpp)
#   STB_SOURCE_DIR            stb's tree (stb_image.h and the others at its top)
# A cross build with its own sysroot never sees the build machine's /usr/include, nor should it.
set(TOYSHELF_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include CACHE INTERNAL
  "Header-only libraries of the cross build")
set(_licences ${CMAKE_BINARY_DIR}/third_party/licences)
file(MAKE_DIRECTORY ${_licences} ${TOYSHELF_THIRD_PARTY_INCLUDE}/stb)
function(toyshelf_need_tree var header)
  if(NOT EXISTS "${${var}}/${header}")
    message(FATAL_ERROR "${var} must name a source tree holding ${header} (got '${${var}}'); "
      "android/fetch-source.sh all fetches them")
  endif()
endfunction()
toyshelf_need_tree(NLOHMANN_JSON_SOURCE_DIR include/nlohmann/json.hpp)
toyshelf_need_tree(GLM_SOURCE_DIR glm/glm.hpp)
toyshelf_need_tree(STB_SOURCE_DIR stb_image_write.h)
file(COPY ${NLOHMANN_JSON_SOURCE_DIR}/include/nlohmann DESTINATION ${TOYSHELF_THIRD_PARTY_INCLUDE})
file(COPY ${GLM_SOURCE_DIR}/glm DESTINATION ${TOYSHELF_THIRD_PARTY_INCLUDE})
file(GLOB _stb_headers ${STB_SOURCE_DIR}/*.h)
file(COPY ${_stb_headers} DESTINATION ${TOYSHELF_THIRD_PARTY_INCLUDE}/stb)
# stb_vorbis comes as one .c file upstream; the tree includes it as a header, as packagers ship it.
toyshelf_need_tree(STB_SOURCE_DIR stb_vorbis.c)
file(COPY_FILE ${STB_SOURCE_DIR}/stb_vorbis.c ${TOYSHELF_THIRD_PARTY_INCLUDE}/stb/stb_vorbis.h)
foreach(_licence "nlohmann NLOHMANN_JSON_SOURCE_DIR LICENSE.MIT" "glm GLM_SOURCE_DIR copying.txt"
                 "stb STB_SOURCE_DIR LICENSE")
  separate_arguments(_licence)
  list(GET _licence 0 _name)
  list(GET _licence 1 _var)
  list(GET _licence 2 _file)
  if(EXISTS "${${_var}}/${_file}")
    file(COPY_FILE ${${_var}}/${_file} ${_licences}/${_name}.txt)
  endif()
endforeach()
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
