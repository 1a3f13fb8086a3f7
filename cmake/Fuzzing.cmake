# Every fuzz target is one LLVMFuzzerTestOneInput in fuzz/<name>.cpp with a corpus in fuzz/corpus/<name>/.
# With clang it also builds as a libFuzzer program; with any compiler ctest replays the committed corpus.
# A clang build is a fuzzing build: all code gets coverage instrumentation for the fuzzer and the sanitizers,
# so the fuzzers learn from the code under test, not only from their own file. Undefined behaviour is fatal,
# so the fuzzer stops there and keeps the input.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(HALVORAN_FUZZ ON)
  add_compile_options(
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
else()
  set(HALVORAN_FUZZ OFF)
endif()

function(halvoran_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})

  add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/fuzz/support/CorpusReplay.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  halvoran_warnings(${name}_replay)
  add_test(NAME fuzz_replay.${name} COMMAND ${name}_replay ${corpus})

  if(HALVORAN_FUZZ)
    add_executable(${name}_fuzzer ${source})
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LIBS})
    halvoran_warnings(${name}_fuzzer)
  endif()
endfunction()
