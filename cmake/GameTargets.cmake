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
  # A folder, or one file, below the library's folder.
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${name}/${ex}(/|$)")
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

# One test program per top-level folder of tests/, run through ctest test by test. Its sources are batched
# GAME_TEST_UNITY_BATCH at a time (test units are heavier than library units, so the batch has a size of its own).
function(game_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_include_directories(${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} engine_testkit GTest::gmock GTest::gtest_main)
  game_unity(${name}_tests ${GAME_TEST_UNITY_BATCH})
  if(GAME_TEST_OPTIMIZE)
    # After the build type's flags, so that it is the level the compiler takes.
    target_compile_options(${name}_tests PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${GAME_TEST_OPTIMIZE}>)
  endif()
  if(GAME_TEST_SANITIZE_OPTIMIZE)
    target_compile_options(${name}_tests PRIVATE ${GAME_TEST_SANITIZE_OPTIMIZE})
  endif()
  game_pch(${name}_tests TestHeaders.h)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 400 ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Every tests/fuzz/<name>.cpp is one libFuzzer target, built only with GAME_FUZZ (clang). Where the tests are built
# too, each target's corpus (tests/fuzz/corpus/<name>/) is also a test: every entry runs once, so that the inputs
# that once crashed keep being tried by ctest. With DRIVER (a tree without the fuzzer: the ThreadSanitizer one), the
# targets ONLY names are built with that source's main in place of the fuzzer's and no coverage, for their corpus
# tests alone.
function(game_fuzzers)
  cmake_parse_arguments(ARG "" "DRIVER" "DEPS;ONLY" ${ARGN})
  add_custom_target(fuzzers)
  set(targets "")
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp")
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    if(ARG_ONLY AND NOT name IN_LIST ARG_ONLY)
      continue()
    endif()
    add_executable(fuzz_${name} ${src} ${ARG_DRIVER})
    target_include_directories(fuzz_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    if(NOT ARG_DRIVER)
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    endif()
    add_dependencies(fuzzers fuzz_${name})
    list(APPEND targets fuzz_${name})
    set(corpus "${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name}")
    if(GAME_TESTS AND IS_DIRECTORY "${corpus}")
      add_test(NAME fuzz_${name}_corpus COMMAND fuzz_${name} -runs=0 "${corpus}")
      set_tests_properties(fuzz_${name}_corpus PROPERTIES LABELS fuzz TIMEOUT 300)
    endif()
  endforeach()
  if(NOT ARG_DRIVER)
    game_fuzz_coverage(${targets})
  endif()
endfunction()

# The fuzzers' coverage instrumentation for the given targets and every library of ours that they link, directly or
# through others: the code a fuzz run steers by. The other programs of a tree that builds the fuzz targets (the test
# programs, the client, the peers) link the same instrumented libraries but are compiled without it, as nothing reads
# their coverage; in the sanitizer tree that was a good part of the compile time.
function(game_fuzz_coverage)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET "${target}" OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${target}")
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      # The game's libraries are linked as one group: $<LINK_GROUP:RESCAN,app,packet,...>.
      if(link MATCHES "^\\$<LINK_GROUP:[A-Z_]+,(.*)>$")
        string(REPLACE "," ";" link "${CMAKE_MATCH_1}")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()
