# placer_module(NAME DIR [DEPS targets...] [PRIVATE targets...])
# One library per source folder, static (shared with PLACER_SHARED_MODULES); the folder's .cpp
# files are its sources, found by glob so that adding a file needs no edit here. A folder without
# sources yet gives an interface library.
# DEPS are the modules (and header-level libraries) its headers build on; PRIVATE are the
# third-party libraries it wraps, whose headers no module above it can reach.
function(placer_module NAME DIR)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${DIR}/*.cpp)
  if(sources)
    if(PLACER_SHARED_MODULES)
      add_library(${NAME} SHARED ${sources})
    else()
      add_library(${NAME} STATIC ${sources})
    endif()
    target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${ARG_DEPS})
    if(ARG_PRIVATE)
      target_link_libraries(${NAME} PRIVATE ${ARG_PRIVATE})
    endif()
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# placer_test(NAME DIR [DEPS targets...])
# One test executable per test folder, each test case a CTest test.
function(placer_test NAME DIR)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${NAME} ${sources})
  target_link_libraries(${NAME} PRIVATE placer_test_support ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set(filter "")
  if(EMSCRIPTEN)
    placer_web_node_test(${NAME})
    # The tests that cannot run under Node (cmake/web/NodeLeftOut.cmake) are not discovered.
    if(PLACER_NODE_LEFT_OUT_${NAME})
      list(JOIN PLACER_NODE_LEFT_OUT_${NAME} ":" left_out)
      set(filter TEST_FILTER "-${left_out}")
    endif()
  endif()
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST ${filter}
    PROPERTIES ENVIRONMENT "PLACER_BIN_DIR=${CMAKE_BINARY_DIR}/app;PLACER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
