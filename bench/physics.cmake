# Physics step and ray cast timings, and the peer load beside raw Bullet (which it links itself).
add_executable(physics_bench ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp)
target_link_libraries(physics_bench PRIVATE engine_physics engine_render PkgConfig::BULLET benchmark::benchmark)
target_include_directories(physics_bench PRIVATE ${PROJECT_SOURCE_DIR})
