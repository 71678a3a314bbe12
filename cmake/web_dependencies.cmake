# Third-party pieces of the web build (emscripten). Debian's header-only libraries come through a
# folder of links in the build, never /usr/include itself, whose C library is not emscripten's.
# SDL2 and Bullet are emscripten builds of Debian's sources (web/build_deps.sh) under
# TOYSHELF_WEB_PREFIX; OpenAL (on Web Audio) and GL ES 3 (on WebGL 2) come with emscripten.
set(TOYSHELF_WEB_PREFIX "" CACHE PATH "Where web/build_deps.sh installed SDL2 and Bullet")
if(NOT EXISTS "${TOYSHELF_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TOYSHELF_WEB_PREFIX must name the folder web/build_deps.sh installed into")
endif()

# C++ exceptions are the game's error channel; the engine catches them at its boundaries.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(name nlohmann glm)
  if(NOT EXISTS ${host_headers}/${name})
    file(CREATE_LINK /usr/include/${name} ${host_headers}/${name} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE /usr/include/stb)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${TOYSHELF_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${TOYSHELF_WEB_PREFIX}/lib/libSDL2.a)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${TOYSHELF_WEB_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${TOYSHELF_WEB_PREFIX}/lib/libBulletDynamics.a ${TOYSHELF_WEB_PREFIX}/lib/libBulletCollision.a
  ${TOYSHELF_WEB_PREFIX}/lib/libLinearMath.a)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(SDL2_FOUND ON)
set(BULLET_FOUND ON)
set(OPENAL_FOUND ON)
set(GLESV2_FOUND ON)

# Later folders ask pkg-config for optional pieces (EGL); emcmake points it at emscripten's own
# folder, where they are not found.
find_package(PkgConfig QUIET)
if(NOT COMMAND pkg_check_modules)
  macro(pkg_check_modules prefix)
    set(${prefix}_FOUND OFF)
  endmacro()
endif()
