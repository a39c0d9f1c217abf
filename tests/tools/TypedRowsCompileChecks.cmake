# Run by the test TypedRowsCompileChecks: builds the case of
# TypedRowsCompileCheck.cpp that must compile, then each case that must not,
# and fails unless each refused case stops at the refusal it is about.
# BUILD_DIR is the build directory.
function(build_case case expect_success pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target typed_rows_case${case}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_success)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "case ${case}: rows of the page's own record do not compile:\n${out}${err}")
    endif()
  else()
    if(result EQUAL 0)
      message(FATAL_ERROR "case ${case}: a page took rows it must refuse; it compiled")
    endif()
    string(REGEX MATCH "${pattern}" found "${out}${err}")
    if(NOT found)
      message(FATAL_ERROR "case ${case} failed for another reason than its refusal (${pattern}):\n${out}${err}")
    endif()
    message(STATUS "case ${case}: refused as it must be")
  endif()
endfunction()

build_case(0 TRUE "")
build_case(1 FALSE "the page's rows are not over the page's record")
build_case(2 FALSE "the page's rows are not over the page's record")
build_case(3 FALSE "the page's rows are not over the page's record")
build_case(4 FALSE "the page's rows are not over the page's record")
build_case(5 FALSE "has no member named[^\n]*Range")
