cmake_minimum_required(VERSION 3.25)

# Reads the compiled Fibonacci in the probe's own machine code and checks that both
# recursive calls are still there: exactly two calls of itself and no jump back to its
# own start (a tail call or a loop made of one of the calls). Used where no call
# counter can run the program, as for the Windows build.
foreach(var OBJDUMP PROBE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

set(symbol _Z9Fibonaccii)
execute_process(
    COMMAND ${OBJDUMP} -d --no-show-raw-insn --disassemble=${symbol} ${PROBE}
    RESULT_VARIABLE status OUTPUT_VARIABLE code ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed: ${errors}")
endif()

string(REGEX MATCHALL "\n[^\n]*call[^\n]*<${symbol}>" calls "${code}")
string(REGEX MATCHALL "\n[^\n]*\tj[a-z]+ [^\n]*<${symbol}>" jumpsToStart "${code}")
list(LENGTH calls callCount)
list(LENGTH jumpsToStart jumpCount)
if(NOT callCount EQUAL 2 OR NOT jumpCount EQUAL 0)
    message(FATAL_ERROR "Fibonacci calls itself ${callCount} times and jumps back to its "
                        "start ${jumpCount} times; expected 2 and 0:\n${code}")
endif()
message(STATUS "Fibonacci keeps both recursive calls:${calls}")
