# Frames of every scene at rest and under a drag, and match three with more items.
add_executable(scenes_bench ${CMAKE_CURRENT_LIST_DIR}/scenes_bench.cpp)
target_link_libraries(scenes_bench PRIVATE assembly benchmark::benchmark)
target_include_directories(scenes_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(scenes_bench PRIVATE TOYSHELF_ASSET_DIR="${TOYSHELF_ASSET_DIR}")
if(TARGET toyshelf_assets)
  add_dependencies(scenes_bench toyshelf_assets)
endif()
