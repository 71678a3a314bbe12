add_executable(prefs_bench ${CMAKE_CURRENT_LIST_DIR}/prefs_bench.cpp)
target_link_libraries(prefs_bench PRIVATE engine_core benchmark::benchmark_main)
