# Unity batches for a library or test program: its sources are compiled `batch` at a time as one unit, so names
# local to a source file must be unique within the target: a file-local function whose name another source of the
# target shares would take that one's overloads in a batch without an error (scripts/check-unity finds them).
function(game_unity target batch)
  if(NOT GAME_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ takes the sources a batch includes for headers and warns about their file-local types in coroutine
    # frames, which is a fault only in a real header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The outside headers every unit parses (cmake/CommonHeaders.h, or the test programs' set) as the target's
# precompiled header, C++ sources only.
function(game_pch target header)
  if(GAME_PCH)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/${header}>")
  endif()
endfunction()

# One static library per top-level folder of src/, built from every source file below it.
# New files are picked up at the next build without editing any list.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${name}/${ex}/")
  endforeach()
  if(NOT sources)
    # A folder whose subsystem has not landed yet still gives a target, so that dependents link.
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_unity(${name} ${GAME_UNITY_BATCH})
  game_pch(${name} CommonHeaders.h)
endfunction()

# One test program per top-level folder of tests/, run through ctest test by test. Its sources are batched four at a
# time (they are heavier than library sources, so smaller batches keep the longest unit short), unless SEPARATE says
# that its files share file-local names.
function(game_tests name)
  cmake_parse_arguments(ARG "SEPARATE" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} engine_testkit GTest::gmock GTest::gtest_main)
  if(NOT ARG_SEPARATE)
    game_unity(${name}_tests 4)
  endif()
  game_pch(${name}_tests TestHeaders.h)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 400 ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Every tests/fuzz/<name>.cpp is one libFuzzer target, built only with GAME_FUZZ (clang). Where the tests are built
# too, each target's corpus (tests/fuzz/corpus/<name>/) is also a test: every entry runs once, so that the inputs
# that once crashed keep being tried by ctest.
function(game_fuzzers)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_custom_target(fuzzers)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_include_directories(fuzz_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
    set(corpus "${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}")
    if(GAME_TESTS AND IS_DIRECTORY "${corpus}")
      add_test(NAME fuzz_${name}_corpus COMMAND fuzz_${name} -runs=0 "${corpus}")
      set_tests_properties(fuzz_${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    endif()
  endforeach()
endfunction()
