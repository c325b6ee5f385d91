# The .cpp files of the current folder and of the named subfolders.
function(localizer_sources out)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARGN)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One static library per subsystem folder; sources are picked up from the folder and the
# subfolders named by FOLDERS.
function(localizer_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;FOLDERS" ${ARGN})
  localizer_sources(sources ${ARG_FOLDERS})
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# One GoogleTest executable per test folder (with the subfolders named by FOLDERS), registered
# test by test with CTest.
function(localizer_test_suite name)
  cmake_parse_arguments(ARG "" "" "LINKS;FOLDERS" ${ARGN})
  localizer_sources(sources ${ARG_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tools)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  # Test code is built for a short build; the code it tests keeps its optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  target_compile_definitions(${name} PRIVATE
    LOCALIZER_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    LOCALIZER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LOCALIZER_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Embeds a version resource with the given description into a program.
function(localizer_embed_version target description)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND embed_version ${output} "${description}" ${target} "${LOCALIZER_FILE_VERSION}" "${LOCALIZER_COPYRIGHT}"
    DEPENDS embed_version
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
