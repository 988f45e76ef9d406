# Tests and benchmarks are built when their libraries are found; a person
# who only wants the program needs a compiler and CMake. What is left out is
# gathered here and said in one line at the end of the configuration.
# QUADRATIC_REQUIRE_ALL turns a missing library into an error, for the test
# script, which must run everything.

# Notes that PART is left out because LIBRARY was not found, or stops the
# configuration when everything is required.
function(quadratic_leave_out part library)
  if(QUADRATIC_REQUIRE_ALL)
    message(FATAL_ERROR "${library} not found, which ${part} need (QUADRATIC_REQUIRE_ALL is on)")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUADRATIC_LEFT_OUT "${part} (no ${library})")
endfunction()

# The one status line that says what this build leaves out.
function(quadratic_report_left_out)
  get_property(left_out GLOBAL PROPERTY QUADRATIC_LEFT_OUT)
  if(left_out)
    list(JOIN left_out ", " text)
    message(STATUS "Not built: ${text}")
  endif()
endfunction()
