# One static library per source folder. Sources are collected from the folder
# so that adding a file needs no edit here.
function(radio_library name dir)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  add_library(${name} STATIC ${_src})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# One test program per test folder; every GoogleTest case is registered with CTest.
function(radio_test_folder name dir)
  cmake_parse_arguments(ARG "QT;OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  if(ARG_OWN_MAIN)
    # Widget tests whose folder holds its own main() (one that sets up the
    # process before its QApplication).
    add_executable(${name} ${_src})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test Qt6::Widgets GTest::gmock GTest::gtest)
  elseif(ARG_QT)
    # Widget tests run inside one QApplication made by their own main().
    add_executable(${name} ${_src} ${CMAKE_SOURCE_DIR}/tests/support/QtTestMain.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test Qt6::Widgets GTest::gmock GTest::gtest)
  else()
    add_executable(${name} ${_src})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE RADIO_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
