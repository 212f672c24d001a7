# watki_program_resources(<target> PROGRAM <name> DESCRIPTION <text>)
# Gives a window program its own icon, made at build time from packaging/icons/<name>.svg
# in the sizes desktops and taskbars ask for, and what identifies it to the desktop:
# on Linux the icons and the desktop entry's name as Qt resources (":/program/"), which
# the toolkit reads at start-up; on Windows an icon resource and the version
# information, with the manifest the window programs share.
set(WATKI_ICON_SIZES 16 24 32 48 64 128 256)

# watki_icon_file(<output.ico> SVG <svg>)
# A Windows icon file holding the SVG drawn at every size of WATKI_ICON_SIZES; the PNGs
# are made beside it. Sets <output.ico>_PNGS in the caller to the list of them.
function(watki_icon_file ico)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SVG" "")
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    get_filename_component(dir ${ico} DIRECTORY)
    get_filename_component(name ${ico} NAME_WE)
    set(pngs "")
    foreach(size IN LISTS WATKI_ICON_SIZES)
        add_custom_command(OUTPUT ${dir}/${name}-${size}.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${name}-${size}.png ${ARG_SVG}
            DEPENDS ${ARG_SVG}
            COMMENT "Icon ${name}, ${size} pixels")
        list(APPEND pngs ${dir}/${name}-${size}.png)
    endforeach()
    if(WIN32)
        find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
        add_custom_command(OUTPUT ${ico}
            COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${ico}
            DEPENDS ${pngs}
            COMMENT "Icon file ${name}.ico")
    endif()
    set(${ico}_PNGS ${pngs} PARENT_SCOPE)
endfunction()

function(watki_program_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PROGRAM;DESCRIPTION" "")
    set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${ARG_PROGRAM}.svg)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/program)
    watki_icon_file(${dir}/icon.ico SVG ${svg})
    set(pngs ${${dir}/icon.ico_PNGS})

    if(WIN32)
        set(ICON ${dir}/icon.ico)
        set(MANIFEST ${PROJECT_SOURCE_DIR}/toolkit/win32/WindowProgram.manifest)
        set(PROGRAM ${ARG_PROGRAM})
        set(DESCRIPTION "${ARG_DESCRIPTION}")
        string(REPLACE "." "," VERSION_COMMAS "${PROJECT_VERSION}.0")
        configure_file(${PROJECT_SOURCE_DIR}/toolkit/win32/ProgramResources.rc.in
                       ${dir}/${ARG_PROGRAM}.rc @ONLY)
        set_source_files_properties(${dir}/${ARG_PROGRAM}.rc
                                    PROPERTIES OBJECT_DEPENDS "${ICON};${MANIFEST}")
        target_sources(${target} PRIVATE ${dir}/${ARG_PROGRAM}.rc)
    else()
        file(WRITE ${dir}/id "org.example.watki.${ARG_PROGRAM}")
        qt_add_resources(${target} ${ARG_PROGRAM}_program PREFIX /program BASE ${dir}
                         FILES ${pngs} ${dir}/id)
    endif()
endfunction()
