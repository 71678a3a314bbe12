# Effect playback from warm pools and the number formatter.
add_executable(toolkit_bench ${CMAKE_CURRENT_LIST_DIR}/toolkit_bench.cpp)
target_link_libraries(toolkit_bench PRIVATE toolkit content benchmark::benchmark_main)
target_include_directories(toolkit_bench PRIVATE ${PROJECT_SOURCE_DIR})
