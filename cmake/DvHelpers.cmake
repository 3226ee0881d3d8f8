# dv_add_library(<name> [DEPS <targets>...] [PACKAGES <link items>...])
#
# Builds the library target dv_<name> from every .cpp below the calling folder,
# except *_test.cpp (collected into the test program <name>_tests, labelled <name>)
# and *_bench.cpp (collected into the benchmark program <name>_bench).
# Tests run in the build folder with DV_SOURCE_DIR set to the checkout (the shared
# test drawings lie in $DV_SOURCE_DIR/../shared/testdata).
# The folder itself is the public include directory. Files listed in EXCLUDE are
# left out of the library (a program's main, for instance).
function(dv_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PACKAGES;EXCLUDE;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(lib_sources)
  set(test_sources)
  set(bench_sources)
  foreach(src IN LISTS all_sources)
    get_filename_component(fname ${src} NAME)
    if(fname MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(fname MATCHES "_bench\\.cpp$")
      list(APPEND bench_sources ${src})
    else()
      set(skip OFF)
      foreach(ex IN LISTS ARG_EXCLUDE)
        if(src STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
          set(skip ON)
        endif()
      endforeach()
      if(NOT skip)
        list(APPEND lib_sources ${src})
      endif()
    endif()
  endforeach()

  set(target dv_${name})
  if(lib_sources)
    add_library(${target} STATIC ${lib_sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PACKAGES})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PACKAGES})
  endif()

  if(DV_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES
        LABELS ${name}
        ENVIRONMENT "DV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()

  if(DV_BENCHMARKS AND benchmark_FOUND AND bench_sources)
    add_executable(${name}_bench ${bench_sources})
    target_link_libraries(${name}_bench PRIVATE ${target} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()
