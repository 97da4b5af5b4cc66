# One library per folder: every .cpp of the folder (not its subfolders) goes in,
# headers are reached from the project root ("midi/MidiData.h"). A library whose code sits in area
# folders below it (the main window's, the dialogs') names them with AREAS; each area's files go in
# as well.
set(TW_WARNINGS -Wall -Wextra)
# What every test runs with. Under the sanitizers, undefined behaviour ends the test with a stack, and
# the leak check ignores only what fontconfig and D-Bus keep inside Qt until the process ends
# (tools/lsan.supp).
set(TW_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen TW_SYSEX_LATENCY=0)
if(TW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  list(APPEND TW_TEST_ENVIRONMENT UBSAN_OPTIONS=print_stacktrace=1
       LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0)
endif()

function(tw_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;AREAS" ${ARGN})
  set(_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(_area IN LISTS ARG_AREAS)
    list(APPEND _dirs ${CMAKE_CURRENT_SOURCE_DIR}/${_area})
  endforeach()
  set(_src "")
  set(_hdr "")
  foreach(_dir IN LISTS _dirs)
    file(GLOB _dir_src CONFIGURE_DEPENDS ${_dir}/*.cpp)
    file(GLOB _dir_hdr CONFIGURE_DEPENDS ${_dir}/*.h)
    list(APPEND _src ${_dir_src})
    list(APPEND _hdr ${_dir_hdr})
  endforeach()
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${TW_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per folder of tests/, linking only what it names; RECURSE takes the .cpp files of
# its subfolders too.
function(tw_add_tests name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TW_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests' PROPERTIES keep only the first entry of a list, so the environment is set on
  # the listed tests by a file CTest reads after the list.
  set(_env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${_env_file} "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${TW_TEST_ENVIRONMENT}]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_env_file})
endfunction()

# Benchmarks: one executable per .cpp in bench/.
function(tw_add_bench name src)
  add_executable(${name} ${src})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TW_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
