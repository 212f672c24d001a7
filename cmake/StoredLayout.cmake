# watki_stored_layout(<target> UI <layout.ui> DIRECTORY <folder> [BINDING] [PUBLIC])
# Makes the plain tables of a window's Designer layout (StoredLayout.h) in the folder
# given, and with BINDING the form's binding class too (ui_<layout>.h), and adds them to
# the target, whose include path gains the folder (PUBLIC: for the target's users too).
set(WATKI_UI_TO_STORED_LAYOUT ${CMAKE_CURRENT_LIST_DIR}/UiToStoredLayout.cmake)

function(watki_stored_layout target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "BINDING;PUBLIC" "UI;DIRECTORY" "")
    set(tables ${ARG_DIRECTORY}/StoredLayout.h)
    set(outputs ${tables})
    set(binding "")
    if(ARG_BINDING)
        get_filename_component(layout ${ARG_UI} NAME_WE)
        list(APPEND outputs ${ARG_DIRECTORY}/ui_${layout}.h)
        set(binding -DBINDING=${ARG_DIRECTORY}/ui_${layout}.h)
    endif()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -DUI=${ARG_UI} -DOUT=${tables} ${binding}
                -P ${WATKI_UI_TO_STORED_LAYOUT}
        DEPENDS ${ARG_UI} ${WATKI_UI_TO_STORED_LAYOUT}
        COMMENT "Stored layout of ${target}")
    target_sources(${target} PRIVATE ${outputs})
    if(ARG_PUBLIC)
        target_include_directories(${target} PUBLIC ${ARG_DIRECTORY})
    else()
        target_include_directories(${target} PRIVATE ${ARG_DIRECTORY})
    endif()
endfunction()
