# Helpers shared by every folder's CMakeLists.

# toyshelf_library(name SOURCES... DEPS ...): one static library per folder;
# it links only to what it names, and the layer check (cmake/layers.cmake) fails the build for an
# include of anything else.
function(toyshelf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Tests that drive a foreign runtime (a GL driver, a window system, a JVM, OpenAL) carry the CTest
# label `foreign`: the sanitizer presets run them apart (`asan-foreign`, `asan-clang-foreign`),
# without leak checks, since those runtimes leak and handle signals of their own, and keep them
# out of the others.
set(TOYSHELF_FOREIGN_LABEL foreign)

# toyshelf_test(name [FOREIGN] SOURCES... DEPS ...): one GoogleTest executable, its cases
# registered with CTest one by one. FOREIGN labels every case (see above).
include(GoogleTest)
function(toyshelf_test name)
  cmake_parse_arguments(ARG "FOREIGN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Fixtures in anonymous namespaces are fine in one file; merged into a unity file GCC warns.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set(properties "")
  if(ARG_FOREIGN)
    set(properties PROPERTIES LABELS ${TOYSHELF_FOREIGN_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 ${properties})
endfunction()

# toyshelf_foreign_test(NAME ... COMMAND ...): add_test() for a test that is not a GoogleTest
# executable but drives a foreign runtime; it gets the same label.
function(toyshelf_foreign_test)
  add_test(${ARGN})
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${TOYSHELF_FOREIGN_LABEL})
endfunction()
