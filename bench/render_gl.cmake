# One GL frame of a busy scene, drawn offscreen (skipped where no context can be made).
if(TARGET engine_render_gl_offscreen)
  add_executable(render_gl_bench ${CMAKE_CURRENT_LIST_DIR}/render_gl_bench.cpp)
  target_link_libraries(render_gl_bench PRIVATE engine_render_gl engine_render_gl_offscreen benchmark::benchmark_main)
  target_include_directories(render_gl_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(render_gl_bench PRIVATE TOYSHELF_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
endif()
