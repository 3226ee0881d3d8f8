# dv_add_library(<name> [DIR <subfolder>] [DEPS <targets>...] [PACKAGES <link items>...]
#                [EXCLUDE <files>...] [TEST_DEPS <targets>...] [LABELS <labels>...]
#                [SEES <targets>...])
#
# Builds the library target dv_<name> from every .cpp below the calling folder (or below
# its subfolder DIR), except *_test.cpp (collected into the test program <name>_tests,
# labelled <name> and LABELS) and *_bench.cpp (collected into the benchmark program
# <name>_bench). Files listed in EXCLUDE are left out of the library (a program's main).
#
# Every include names its file by the path from the checkout's root ("sdk/runtime/...",
# "platform/..."), so the root is the one include folder. Which of those includes a file
# may use is the layer check's business (cmake/DvLayerCheck.py): a library sees itself
# and what its DEPS reach, and headers inside an "internal" folder only its own group
# (the folder of the top CMakeLists.txt's folder list that holds it).
#
# Tests run in the build folder with DV_SOURCE_DIR set to the checkout (the shared test
# drawings lie in $DV_SOURCE_DIR/../shared/testdata).
#
# Every label of a test program also names a target, dv_tests_<label>, that builds the
# test programs carrying it (tools/test builds the runtime's tests alone that way).
#
# SEES names libraries whose headers this one includes without linking them: a
# temporary exception while an upward arrow is being removed.
function(dv_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PACKAGES;EXCLUDE;TEST_DEPS;LABELS;SEES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIR)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  endif()
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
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
        if(src STREQUAL "${dir}/${ex}")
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
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_PACKAGES})
    add_dependencies(${target} dv_layer_check)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PACKAGES})
  endif()

  # Recorded for the layer check: target, folder, libraries it may use, and those its
  # tests may use besides.
  file(RELATIVE_PATH rel_dir ${CMAKE_SOURCE_DIR} ${dir})
  set(lib_deps)
  foreach(dep IN LISTS ARG_DEPS ARG_SEES)
    if(dep MATCHES "^dv_")
      list(APPEND lib_deps ${dep})
    endif()
  endforeach()
  set(test_deps)
  foreach(dep IN LISTS ARG_TEST_DEPS)
    if(dep MATCHES "^dv_")
      list(APPEND test_deps ${dep})
    endif()
  endforeach()
  string(REPLACE ";" "," lib_deps "${lib_deps}")
  string(REPLACE ";" "," test_deps "${test_deps}")
  set_property(GLOBAL APPEND PROPERTY DV_LAYER_RECORDS "${target}|${rel_dir}|${lib_deps}|${test_deps}")

  if(DV_TESTS AND test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE ${target} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    add_dependencies(${name}_tests dv_layer_check)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES
        LABELS ${name}
        ENVIRONMENT "DV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    # The extra labels are set once the tests are found: a list handed through the
    # discovery's PROPERTIES would keep only its first item.
    if(ARG_LABELS)
      set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_labels.cmake)
      set(labels ${name} ${ARG_LABELS})
      list(REMOVE_DUPLICATES labels)
      file(WRITE ${labels_script}
           "if(${name}_tests_TESTS)\n"
           "  set_tests_properties(\${${name}_tests_TESTS} PROPERTIES LABELS \"${labels}\")\n"
           "endif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
    endif()
    foreach(label IN ITEMS ${name} ${ARG_LABELS})
      if(NOT TARGET dv_tests_${label})
        add_custom_target(dv_tests_${label})
      endif()
      add_dependencies(dv_tests_${label} ${name}_tests)
    endforeach()
  endif()

  if(DV_BENCHMARKS AND benchmark_FOUND AND bench_sources)
    add_executable(${name}_bench ${bench_sources})
    target_link_libraries(${name}_bench PRIVATE ${target} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

# dv_layer_check_target(<folders>...)
#
# After every library is declared: the target that checks every include of the given
# folders against the recorded layers. Each library depends on it, so a wrong-way include
# stops the build before anything compiles.
function(dv_layer_check_target)
  get_property(records GLOBAL PROPERTY DV_LAYER_RECORDS)
  string(REPLACE ";" "\n" records_text "${records}")
  set(records_file ${CMAKE_BINARY_DIR}/dv_layers.txt)
  file(WRITE ${records_file}.tmp "${records_text}\n")
  configure_file(${records_file}.tmp ${records_file} COPYONLY)
  set(groups_file ${CMAKE_BINARY_DIR}/dv_layer_groups.txt)
  string(REPLACE ";" "\n" groups_text "${ARGN}")
  file(WRITE ${groups_file}.tmp "${groups_text}\n")
  configure_file(${groups_file}.tmp ${groups_file} COPYONLY)
  set(globs)
  foreach(folder IN LISTS ARGN)
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/${folder}/*.inc)
  endforeach()
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${globs})
  set(stamp ${CMAKE_BINARY_DIR}/dv_layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/DvLayerCheck.py
            ${CMAKE_SOURCE_DIR} ${records_file} ${groups_file}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${checked} ${records_file} ${groups_file} ${CMAKE_SOURCE_DIR}/cmake/DvLayerCheck.py
    COMMENT "Checking includes against the layers"
    VERBATIM)
  add_custom_target(dv_layer_check DEPENDS ${stamp})
endfunction()
