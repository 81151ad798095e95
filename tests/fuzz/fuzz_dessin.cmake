# The drawing calls' libFuzzer target (tests/fuzz/fuzz_dessin.cpp), with clang only; the
# library itself built with -fsanitize=fuzzer-no-link for its coverage (make fuzz-dessin).
if(TAMSEL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT TARGET fuzz_dessin)
  add_executable(fuzz_dessin ${CMAKE_CURRENT_LIST_DIR}/fuzz_dessin.cpp)
  target_include_directories(fuzz_dessin PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(fuzz_dessin PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_dessin PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_dessin PRIVATE tamsel_core)
endif()
