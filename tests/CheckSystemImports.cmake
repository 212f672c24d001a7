cmake_minimum_required(VERSION 3.25)

# Checks that each Windows program imports DLLs of the system only, so that it runs on
# any Windows without anything installed beside it; and, with CALLS (a list of
# PROGRAM_NAME=Function,Function), that the program named calls each function given.
foreach(var OBJDUMP PROGRAMS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

set(system_dlls advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32
                shell32 shlwapi user32 uxtheme version winhttp winmm ws2_32)

foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program}
                    RESULT_VARIABLE status OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objdump failed on ${program}: ${errors}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    set(names "")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "DLL Name: ([^.]+)\\.[dD][lL][lL]" "\\1" name "${import}")
        string(TOLOWER "${name}" name)
        list(APPEND names ${name})
        if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
            message(FATAL_ERROR "${program} imports ${import}, which Windows does not ship")
        endif()
    endforeach()
    message(STATUS "${program}: ${names}")
    get_filename_component(name ${program} NAME_WE)
    foreach(entry IN LISTS CALLS)
        if(entry MATCHES "^${name}=(.*)$")
            string(REPLACE "," ";" functions "${CMAKE_MATCH_1}")
            foreach(function IN LISTS functions)
                if(NOT headers MATCHES "[ \t]${function}\n")
                    message(FATAL_ERROR "${program} does not call ${function}")
                endif()
            endforeach()
        endif()
    endforeach()
endforeach()
