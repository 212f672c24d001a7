# The Windows build: the window tests run against the Win32 toolkit under wine, on a
# real X server with a window manager, in a wine prefix of their own whose desktop
# resolution each run sets; they take turns, and each ends its wine server, which
# belongs to that run's display.
find_program(XVFB Xvfb)
if(NOT XVFB)
    message(WARNING "Xvfb was not found: the window tests of the Windows build are left out")
    return()
endif()
set(desktop_prefix ${CMAKE_BINARY_DIR}/wine-desktop)
set(wine_run ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)

foreach(program multibench solobench)
    add_executable(${program}_window_tests win32/WindowTest.cpp)
    target_include_directories(${program}_window_tests PRIVATE
        ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/win32
        ${CMAKE_CURRENT_SOURCE_DIR}/${program})
    # The tests declare the programs' awareness of the resolution, by the same manifest.
    target_link_libraries(${program}_window_tests PRIVATE
        ${program}_window watki::window_program_resources GTest::gtest test_support version)
    target_compile_definitions(${program}_window_tests PRIVATE UNICODE _UNICODE)
    # Test code: -O1 even in Release, as the other tests' (tests/CMakeLists.txt).
    target_compile_options(${program}_window_tests PRIVATE $<$<CONFIG:Release>:-O1>)
    foreach(dpi 96 120 144)
        add_test(NAME ${program}_window_tests_under_wine_${dpi}dpi
                 COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/WineOnDesktop.sh ${dpi}
                         ${desktop_prefix} $<TARGET_FILE:${program}_window_tests>)
        set_tests_properties(${program}_window_tests_under_wine_${dpi}dpi PROPERTIES
            LABELS "window;x11" TIMEOUT 600 RESOURCE_LOCK wine_desktop
            ENVIRONMENT "WATKI_PROGRAM=$<TARGET_FILE:${program}>")
    endforeach()
endforeach()

add_test(NAME WindowProgramsEndToEndUnderWine
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/EndToEndUnderWine.sh ${desktop_prefix}
                 $<TARGET_FILE:multibench> $<TARGET_FILE:solobench>
                 ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
set_tests_properties(WindowProgramsEndToEndUnderWine PROPERTIES
    LABELS "window;x11" TIMEOUT 600 RESOURCE_LOCK wine_desktop)

# Keys, a click and a close during a run of some seconds are dropped when it ends.
foreach(program multibench solobench)
    if(program STREQUAL multibench)
        set(during multibench "Ciag Fibonacciego wielow" WieleWat 281 399)
    else()
        set(during solobench "Ciag Fibonacciego jednow" Watek1 232 399)
    endif()
    add_test(NAME ${program}_during_a_run_under_wine
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/DuringARun.sh --wine ${desktop_prefix}
                     $<TARGET_FILE:${program}> ${during})
    set_tests_properties(${program}_during_a_run_under_wine PROPERTIES
        LABELS "window;x11" TIMEOUT 300 RESOURCE_LOCK wine_desktop)
endforeach()

# A console of the program's own: wine makes one only on a display.
add_test(NAME ConsoleOfItsOwnUnderWine
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/WineOnDesktop.sh 96 ${desktop_prefix}
                 $<TARGET_FILE:platform_tests> --gtest_filter=ConsoleWin32.*)
set_tests_properties(ConsoleOfItsOwnUnderWine PROPERTIES
    LABELS "x11" TIMEOUT 300 RESOURCE_LOCK wine_desktop)
