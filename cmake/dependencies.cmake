# Every third-party piece comes from Debian's packages; nothing is downloaded.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web_dependencies.cmake)
  return()
endif()
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# stb ships headers only, under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET IMPORTED_TARGET bullet)
# The media generator encodes sounds as Ogg Vorbis; the game decodes them with stb_vorbis.
pkg_check_modules(VORBISENC IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
pkg_check_modules(GLESV2 IMPORTED_TARGET glesv2)
