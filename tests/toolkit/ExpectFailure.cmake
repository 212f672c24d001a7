# Runs the layout step on a layout it cannot read: it must fail, with a message that
# names the file and the widget.
#   cmake -DSTEP=... -DUI=... -DOUT=... -DEXPECTED=<regex> -P ExpectFailure.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DUI=${UI} -DOUT=${OUT} -P ${STEP}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
# CMake wraps its messages: compared as one line.
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
if(result EQUAL 0)
    message(FATAL_ERROR "the step succeeded on a layout it cannot read")
endif()
if(NOT output MATCHES "${EXPECTED}")
    message(FATAL_ERROR "the message does not match ${EXPECTED}")
endif()
if(EXISTS ${OUT})
    message(FATAL_ERROR "the step left ${OUT} behind")
endif()
