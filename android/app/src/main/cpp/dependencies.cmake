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

# Header-only libraries: the build machine's copies (Debian: nlohmann-json3-dev, libglm-dev,
# libstb-dev), or folders given with NLOHMANN_JSON_INCLUDE_DIR, GLM_INCLUDE_DIR, STB_INCLUDE_DIR.
function(toyshelf_header_dir var header)
  if(NOT ${var})
    find_path(${var} ${header} PATHS /usr/include /usr/local/include PATH_SUFFIXES ${ARGN}
      NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  endif()
endfunction()
toyshelf_header_dir(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp)
toyshelf_header_dir(GLM_INCLUDE_DIR glm/glm.hpp)
toyshelf_header_dir(STB_INCLUDE_DIR stb_image_write.h stb)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${NLOHMANN_JSON_INCLUDE_DIR})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${GLM_INCLUDE_DIR})
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# SDL2 as the shared libSDL2.so that SDL's activity loads; its Java half comes in through Gradle.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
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

# OpenAL Soft, on Android's own audio (OpenSL ES).
set(ALSOFT_UTILS OFF CACHE BOOL "" FORCE)
set(ALSOFT_EXAMPLES OFF CACHE BOOL "" FORCE)
set(ALSOFT_TESTS OFF CACHE BOOL "" FORCE)
set(ALSOFT_INSTALL OFF CACHE BOOL "" FORCE)
set(LIBTYPE STATIC CACHE STRING "" FORCE)
add_subdirectory(${OPENAL_SOURCE_DIR} openal EXCLUDE_FROM_ALL)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE OpenAL)
target_include_directories(PkgConfig::OPENAL SYSTEM INTERFACE ${OPENAL_SOURCE_DIR}/include)

# GL ES 3 from the NDK.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::GLESV2 INTERFACE GLESv3 EGL)
