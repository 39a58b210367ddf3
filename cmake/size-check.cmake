# cmake -DPROGRAM=<velmator.exe> -DBUDGET=<bytes> -P size-check.cmake: fails when the program is
# larger than its budget (README, budgets).
file(SIZE "${PROGRAM}" size)
if(size GREATER BUDGET)
  math(EXPR over "${size} - ${BUDGET}")
  message(FATAL_ERROR "${PROGRAM} is ${size} bytes, ${over} over its budget of ${BUDGET}")
endif()
math(EXPR room "${BUDGET} - ${size}")
message(STATUS "${PROGRAM} is ${size} bytes, ${room} within its budget of ${BUDGET}")
