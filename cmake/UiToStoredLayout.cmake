cmake_minimum_required(VERSION 3.25)

# Turns a window's Designer layout (.ui) into a C++ header of plain tables, for a window
# toolkit that has no .ui loader of its own (the Win32 backend): the form's caption,
# position, outer size, resolution and font height; each control's class, name,
# geometry, text, font height, items, selected item and item height, in the layout's
# order; the tab order; and the control whose click calls which handler. Texts become
# wide (UTF-16) literals. With BINDING set, it also writes the form's binding class, as
# Qt's uic would: one pointer member for each control, and setupUi, which builds the
# window from the tables, binds the members by name and connects the clicks.
#   cmake -DUI=Unit1.ui -DOUT=StoredLayout.h [-DBINDING=ui_Unit1.h] -P UiToStoredLayout.cmake
foreach(var UI OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(READ "${UI}" ui)

# A wide string literal of an XML text.
function(wide_literal text out)
    foreach(entity "&lt;;<" "&gt;;>" "&quot;;\"" "&apos;;'" "&amp;;&")
        list(GET entity 0 from)
        list(GET entity 1 to)
        string(REPLACE "${from}" "${to}" text "${text}")
    endforeach()
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "L\"${text}\"" PARENT_SCOPE)
endfunction()

# The number property NAME of the XML in BLOCK, or DEFAULT.
function(number_property block name default out)
    if(block MATCHES "<property name=\"${name}\"[^>]*>[ \t\r\n]*<number>(-?[0-9]+)</number>")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} ${default} PARENT_SCOPE)
    endif()
endfunction()

function(geometry block out)
    if(NOT block MATCHES "<property name=\"geometry\">[ \t\r\n]*<rect>[ \t\r\n]*<x>(-?[0-9]+)</x>[ \t\r\n]*<y>(-?[0-9]+)</y>[ \t\r\n]*<width>([0-9]+)</width>[ \t\r\n]*<height>([0-9]+)</height>")
        message(FATAL_ERROR "a widget without geometry in ${UI}")
    endif()
    set(${out} "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

# The form: everything before its first child widget.
string(FIND "${ui}" "<widget " formStart)
math(EXPR afterForm "${formStart} + 8")
string(SUBSTRING "${ui}" ${afterForm} -1 rest)
string(FIND "${rest}" "<widget " firstChild)
string(SUBSTRING "${rest}" 0 ${firstChild} form)
string(SUBSTRING "${rest}" ${firstChild} -1 children)

if(NOT form MATCHES "<property name=\"windowTitle\">[ \t\r\n]*<string>([^<]*)</string>")
    message(FATAL_ERROR "no caption in ${UI}")
endif()
wide_literal("${CMAKE_MATCH_1}" caption)
geometry("${form}" formGeometry)
string(REGEX REPLACE "^[^,]*, [^,]*, " "" outerSize "${formGeometry}")
number_property("${form}" Left 0 left)
number_property("${form}" Top 0 top)
number_property("${form}" PixelsPerInch 96 pixelsPerInch)
number_property("${form}" FontHeight 0 formFontHeight)

# The controls, in the layout's order; items of a box get an array of their own.
string(REGEX MATCHALL "<widget class=\"[A-Za-z0-9_]+\" name=\"[A-Za-z0-9_]+\">.*</widget>" ignored "${children}")
string(REPLACE "<widget " ";<widget " children "${children}")
set(itemArrays "")
set(controls "")
set(members "")
set(bindings "")
foreach(block IN LISTS children)
    if(NOT block MATCHES "^<widget class=\"([A-Za-z0-9_]+)\" name=\"([A-Za-z0-9_]+)\">")
        continue()
    endif()
    set(class ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    geometry("${block}" rect)
    number_property("${block}" FontHeight 0 fontHeight)
    number_property("${block}" ItemHeight 0 itemHeight)
    number_property("${block}" currentIndex -1 selected)
    string(REGEX MATCHALL "<item>[ \t\r\n]*<property name=\"text\">[ \t\r\n]*<string>[^<]*</string>" itemBlocks "${block}")
    set(items "")
    foreach(item IN LISTS itemBlocks)
        string(REGEX REPLACE ".*<string>([^<]*)</string>" "\\1" itemText "${item}")
        wide_literal("${itemText}" literal)
        list(APPEND items "${literal}")
    endforeach()
    list(LENGTH items itemCount)
    if(itemCount GREATER 0)
        list(JOIN items ", " itemList)
        string(APPEND itemArrays "inline constexpr const wchar_t* ${name}Items[] = {${itemList}};\n")
        set(itemSpan "${name}Items")
        if(selected GREATER_EQUAL 0 AND selected LESS itemCount)
            list(GET items ${selected} text)
        else()
            set(text "L\"\"")
        endif()
    else()
        set(itemSpan "{}")
        if(block MATCHES "<property name=\"text\">[ \t\r\n]*<string>([^<]*)</string>")
            wide_literal("${CMAKE_MATCH_1}" text)
        else()
            set(text "L\"\"")
        endif()
    endif()
    string(APPEND controls "    {L\"${class}\", L\"${name}\", {${rect}}, ${text}, ${fontHeight}, ${itemSpan}, ${selected}, ${itemHeight}},\n")
    string(APPEND members "    ${class}* ${name} = nullptr;\n")
    string(APPEND bindings "        ${name} = form->template ControlNamed<${class}>(L\"${name}\");\n")
endforeach()

string(REGEX MATCHALL "<tabstop>[A-Za-z0-9_]+</tabstop>" tabstops "${ui}")
set(tabOrder "")
foreach(tabstop IN LISTS tabstops)
    string(REGEX REPLACE "</?tabstop>" "" tabstop "${tabstop}")
    list(APPEND tabOrder "L\"${tabstop}\"")
endforeach()
list(JOIN tabOrder ", " tabOrder)

set(clicks "")
set(clickBindings "")
string(REGEX MATCHALL "<connection>[ \t\r\n]*<sender>[A-Za-z0-9_]+</sender>[ \t\r\n]*<signal>clicked\\(\\)</signal>[ \t\r\n]*<receiver>[A-Za-z0-9_]+</receiver>[ \t\r\n]*<slot>[A-Za-z0-9_]+\\(\\)</slot>" connections "${ui}")
foreach(connection IN LISTS connections)
    string(REGEX REPLACE ".*<sender>([A-Za-z0-9_]+)</sender>.*<slot>([A-Za-z0-9_]+)\\(\\)</slot>.*" "{L\"\\1\", L\"\\2\"}" click "${connection}")
    list(APPEND clicks "${click}")
    string(REGEX REPLACE ".*<sender>([A-Za-z0-9_]+)</sender>.*<slot>([A-Za-z0-9_]+)\\(\\)</slot>.*" "        \\1->OnClick = [form] { form->\\2(); };\n" connect "${connection}")
    string(APPEND clickBindings "${connect}")
endforeach()
list(JOIN clicks ", " clicks)

get_filename_component(source "${UI}" NAME)
file(CONFIGURE OUTPUT "${OUT}" @ONLY CONTENT [=[
// Made from @source@ at build time; the layout file is the one to change.
#pragma once

#include "StoredLayoutTypes.h"

namespace stored_layout {

@itemArrays@
inline constexpr StoredForm Form{@caption@, @left@, @top@, {@outerSize@}, @pixelsPerInch@, @formFontHeight@};

inline constexpr StoredControl Controls[] = {
@controls@};

inline constexpr const wchar_t* TabOrder[] = {@tabOrder@};

inline constexpr StoredClick Clicks[] = {@clicks@};

}  // namespace stored_layout
]=])

if(NOT DEFINED BINDING)
    return()
endif()
if(NOT ui MATCHES "<class>([A-Za-z0-9_]+)</class>")
    message(FATAL_ERROR "no form class in ${UI}")
endif()
set(formClass ${CMAKE_MATCH_1})
get_filename_component(tables "${OUT}" NAME)
file(CONFIGURE OUTPUT "${BINDING}" @ONLY CONTENT [=[
// Made from @source@ at build time; the layout file is the one to change.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "@tables@"

namespace Ui {

class @formClass@ {
  public:
@members@
    // Builds the form's window and controls from the stored layout and binds them.
    template <class Form>
    void setupUi(Form* form) {
        form->Build(stored_layout::Form, stored_layout::Controls, stored_layout::TabOrder);
@bindings@@clickBindings@    }
};

}  // namespace Ui
]=])
