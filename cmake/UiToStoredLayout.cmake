cmake_minimum_required(VERSION 3.25)

# Turns a window's Designer layout (.ui) into a C++ header of plain tables, for a window
# toolkit that has no .ui loader of its own (the Win32 backend): the form's caption,
# position, outer size, resolution and font height; each control's class, name,
# geometry, text, font height, items, selected item and item height, in the layout's
# order; the tab order; the window order (each label just before the box it names);
# and the control whose click calls which handler. Texts become wide (UTF-16) literals.
# With BINDING set, it also writes the form's binding class, as Qt's uic would: one
# pointer member for each control, and setupUi, which builds the window from the
# tables, binds the members by name and connects the clicks.
#   cmake -DUI=Unit1.ui -DOUT=StoredLayout.h [-DBINDING=ui_Unit1.h] -P UiToStoredLayout.cmake
#
# The XML is walked by position and texts are only ever appended to the output, never
# kept in CMake lists: a list would split a text at every ";", and every XML entity
# has one. Anything that cannot be read ends the step with an error naming the file and
# the widget.
foreach(var UI OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(READ "${UI}" ui)
set(where "the form")

function(fail text)
    message(FATAL_ERROR "${UI}: ${where}: ${text}")
endfunction()

# A wide string literal of an XML text: the entities decoded, characters beyond ASCII
# kept as they are (the source is UTF-8), quotes and backslashes escaped.
function(wide_literal text out)
    if(text MATCHES "<!\\[CDATA\\[")
        fail("a CDATA section, which this step does not read")
    endif()
    set(literal "")
    while(TRUE)
        string(FIND "${text}" "&" at)
        if(at EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${text}" 0 ${at} before)
        string(APPEND literal "${before}")
        string(SUBSTRING "${text}" ${at} -1 text)
        if(text MATCHES "^&(lt|gt|quot|apos|amp|#[0-9]+|#x[0-9A-Fa-f]+);")
            set(entity "${CMAKE_MATCH_1}")
            string(LENGTH "${CMAKE_MATCH_0}" length)
            string(SUBSTRING "${text}" ${length} -1 text)
        else()
            string(SUBSTRING "${text}" 0 12 shown)
            fail("an entity this step cannot read: ${shown}")
        endif()
        if(entity STREQUAL "lt")
            string(APPEND literal "<")
        elseif(entity STREQUAL "gt")
            string(APPEND literal ">")
        elseif(entity STREQUAL "quot")
            string(APPEND literal "\\\"")
        elseif(entity STREQUAL "apos")
            string(APPEND literal "'")
        elseif(entity STREQUAL "amp")
            string(APPEND literal "&")
        else()
            # A character reference: ASCII as itself, anything else as a universal
            # character name, which takes exactly its digits.
            if(entity MATCHES "^#x(.*)")
                math(EXPR code "0x${CMAKE_MATCH_1}")
            else()
                string(SUBSTRING "${entity}" 1 -1 code)
                math(EXPR code "${code}")
            endif()
            if(code EQUAL 0 OR code GREATER 1114111 OR (code GREATER_EQUAL 55296 AND code LESS 57344))
                fail("a character reference to no character: &${entity};")
            elseif(code EQUAL 34)
                string(APPEND literal "\\\"")
            elseif(code EQUAL 92)
                string(APPEND literal "\\\\")
            elseif(code LESS 32 OR code EQUAL 127)
                # A hexadecimal escape takes every hex digit after it: the literal
                # ends there and the next one goes on.
                math(EXPR hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
                string(SUBSTRING "${hex}" 2 -1 hex)
                string(APPEND literal "\\x${hex}\" L\"")
            elseif(code LESS 128)
                string(ASCII ${code} character)
                string(APPEND literal "${character}")
            else()
                math(EXPR hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
                string(SUBSTRING "${hex}" 2 -1 hex)
                string(LENGTH "${hex}" digits)
                if(digits GREATER 4)
                    set(width 8)
                    set(escape "\\U")
                else()
                    set(width 4)
                    set(escape "\\u")
                endif()
                while(digits LESS width)
                    string(PREPEND hex "0")
                    math(EXPR digits "${digits} + 1")
                endwhile()
                string(APPEND literal "${escape}${hex}")
            endif()
        endif()
    endwhile()
    string(APPEND literal "${text}")
    set(${out} "L\"${literal}\"" PARENT_SCOPE)
endfunction()

# Escapes a raw XML text's backslashes and quotes, then makes it a literal.
function(text_literal raw out)
    string(REPLACE "\\" "\\\\" raw "${raw}")
    string(REPLACE "\"" "\\\"" raw "${raw}")
    wide_literal("${raw}" literal)
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# The number property NAME of the XML in BLOCK, or DEFAULT.
function(number_property block name default out)
    if(block MATCHES "<property name=\"${name}\"[^>]*>[ \t\r\n]*<number>(-?[0-9]+)</number>")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(block MATCHES "<property name=\"${name}\"")
        fail("the property ${name} is not a whole number")
    else()
        set(${out} ${default} PARENT_SCOPE)
    endif()
endfunction()

# The text of the string property NAME of the XML in BLOCK as a literal, or "" when
# it has none.
function(string_property block name out)
    set(${out} "" PARENT_SCOPE)
    string(FIND "${block}" "<property name=\"${name}\">" at)
    if(at EQUAL -1)
        return()
    endif()
    string(SUBSTRING "${block}" ${at} -1 block)
    if(NOT block MATCHES "^<property name=\"${name}\">[ \t\r\n]*<string[^>]*>([^<]*)</string>")
        fail("the property ${name} holds no plain text")
    endif()
    text_literal("${CMAKE_MATCH_1}" literal)
    set(${out} "${literal}" PARENT_SCOPE)
endfunction()

function(geometry block out)
    if(NOT block MATCHES "<property name=\"geometry\">[ \t\r\n]*<rect>[ \t\r\n]*<x>(-?[0-9]+)</x>[ \t\r\n]*<y>(-?[0-9]+)</y>[ \t\r\n]*<width>([0-9]+)</width>[ \t\r\n]*<height>([0-9]+)</height>")
        fail("no geometry")
    endif()
    set(${out} "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}" PARENT_SCOPE)
endfunction()

# An array of the entries given, or an empty span: C++ has no arrays of no size.
function(table element name entries out)
    if(entries STREQUAL "")
        set(${out} "inline constexpr std::span<${element}> ${name}{};\n" PARENT_SCOPE)
    else()
        set(${out} "inline constexpr ${element} ${name}[] = {\n${entries}};\n" PARENT_SCOPE)
    endif()
endfunction()

# Takes the next block that starts with OPEN out of the text in the variable TEXT: sets
# BLOCK to it, up to its CLOSE (left out), and TEXT to what follows; BLOCK is empty when
# TEXT holds no more.
function(take_block textVar open close blockVar)
    set(${blockVar} "" PARENT_SCOPE)
    string(FIND "${${textVar}}" "${open}" start)
    if(start EQUAL -1)
        return()
    endif()
    string(SUBSTRING "${${textVar}}" ${start} -1 rest)
    string(FIND "${rest}" "${close}" end)
    if(end EQUAL -1)
        string(SUBSTRING "${rest}" 0 60 shown)
        fail("no ${close} after ${shown}")
    endif()
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(LENGTH "${close}" closeLength)
    math(EXPR after "${end} + ${closeLength}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    set(${blockVar} "${block}" PARENT_SCOPE)
    set(${textVar} "${rest}" PARENT_SCOPE)
endfunction()

# The form: everything before its first child widget.
string(FIND "${ui}" "<widget " formStart)
if(formStart EQUAL -1)
    fail("no form")
endif()
math(EXPR afterForm "${formStart} + 8")
string(SUBSTRING "${ui}" ${afterForm} -1 rest)
string(FIND "${rest}" "<widget " firstChild)
if(firstChild EQUAL -1)
    fail("no controls")
endif()
string(SUBSTRING "${rest}" 0 ${firstChild} form)
string(SUBSTRING "${rest}" ${firstChild} -1 children)

string_property("${form}" windowTitle caption)
if(caption STREQUAL "")
    fail("no caption")
endif()
geometry("${form}" formGeometry)
string(REGEX REPLACE "^[^,]*, [^,]*, " "" outerSize "${formGeometry}")
number_property("${form}" Left 0 left)
number_property("${form}" Top 0 top)
number_property("${form}" PixelsPerInch 96 pixelsPerInch)
number_property("${form}" FontHeight 0 formFontHeight)

# The controls, in the layout's order; each is flat: no widget inside another.
set(itemArrays "")
set(controls "")
set(members "")
set(bindings "")
set(names " ")
set(buddies "")
while(TRUE)
    take_block(children "<widget " "</widget>" block)
    if(block STREQUAL "")
        break()
    endif()
    if(NOT block MATCHES "^<widget class=\"([A-Za-z0-9_]+)\" name=\"([A-Za-z0-9_]+)\">")
        string(SUBSTRING "${block}" 0 60 shown)
        fail("a widget this step cannot read: ${shown}")
    endif()
    set(class ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(where "widget ${name}")
    string(SUBSTRING "${block}" 1 -1 inner)
    string(FIND "${inner}" "<widget " nested)
    if(NOT nested EQUAL -1)
        fail("a widget inside another, which this step does not read")
    endif()

    geometry("${block}" rect)
    number_property("${block}" FontHeight 0 fontHeight)
    number_property("${block}" ItemHeight 0 itemHeight)
    number_property("${block}" currentIndex -1 selected)
    if(block MATCHES "<property name=\"buddy\">[ \t\r\n]*<cstring>([A-Za-z0-9_]+)</cstring>")
        string(APPEND buddies "${CMAKE_MATCH_1}=${name} ")
    endif()

    # The items, walked one by one; the selected one's text is the box's text.
    set(items "")
    set(itemCount 0)
    set(text "L\"\"")
    set(itemBlocks "${block}")
    while(TRUE)
        take_block(itemBlocks "<item>" "</item>" item)
        if(item STREQUAL "")
            break()
        endif()
        string_property("${item}" text literal)
        if(literal STREQUAL "")
            fail("an item without a text")
        endif()
        string(APPEND items "${literal}, ")
        if(itemCount EQUAL selected)
            set(text "${literal}")
        endif()
        math(EXPR itemCount "${itemCount} + 1")
    endwhile()
    if(itemCount GREATER 0)
        string(APPEND itemArrays "inline constexpr const wchar_t* ${name}Items[] = {${items}};\n")
        set(itemSpan "${name}Items")
    else()
        set(itemSpan "{}")
        string_property("${block}" text literal)
        if(NOT literal STREQUAL "")
            set(text "${literal}")
        endif()
    endif()
    string(APPEND controls "    {L\"${class}\", L\"${name}\", {${rect}}, ${text}, ${fontHeight}, ${itemSpan}, ${selected}, ${itemHeight}},\n")
    string(APPEND members "    ${class}* ${name} = nullptr;\n")
    string(APPEND bindings "        ${name} = form->template ControlNamed<${class}>(L\"${name}\");\n")
    string(APPEND names "${name} ")
endwhile()
set(where "the form")

# The tab order, and the window order made from it: each tab stop with the labels that
# name it just before it, then every other control in the layout's order.
set(tabOrder "")
set(windowOrder "")
set(placed " ")
string(REGEX MATCHALL "<tabstop>[A-Za-z0-9_]+</tabstop>" tabstops "${ui}")
foreach(tabstop IN LISTS tabstops)
    string(REGEX REPLACE "</?tabstop>" "" tabstop "${tabstop}")
    if(NOT names MATCHES " ${tabstop} ")
        fail("the tab stop ${tabstop} names no control")
    endif()
    string(APPEND tabOrder "    L\"${tabstop}\",\n")
    string(REGEX MATCHALL " ${tabstop}=[A-Za-z0-9_]+" labels " ${buddies}")
    foreach(label IN LISTS labels)
        string(REGEX REPLACE ".*=" "" label "${label}")
        string(APPEND windowOrder "    L\"${label}\",\n")
        string(APPEND placed "${label} ")
    endforeach()
    string(APPEND windowOrder "    L\"${tabstop}\",\n")
    string(APPEND placed "${tabstop} ")
endforeach()
string(STRIP "${names}" nameList)
string(REPLACE " " ";" nameList "${nameList}")
foreach(name IN LISTS nameList)
    if(NOT placed MATCHES " ${name} ")
        string(APPEND windowOrder "    L\"${name}\",\n")
    endif()
endforeach()

set(clicks "")
set(clickBindings "")
string(REGEX MATCHALL "<connection>[ \t\r\n]*<sender>[A-Za-z0-9_]+</sender>[ \t\r\n]*<signal>clicked\\(\\)</signal>[ \t\r\n]*<receiver>[A-Za-z0-9_]+</receiver>[ \t\r\n]*<slot>[A-Za-z0-9_]+\\(\\)</slot>" connections "${ui}")
foreach(connection IN LISTS connections)
    string(REGEX REPLACE ".*<sender>([A-Za-z0-9_]+)</sender>.*<slot>([A-Za-z0-9_]+)\\(\\)</slot>.*" "    {L\"\\1\", L\"\\2\"},\n" click "${connection}")
    string(APPEND clicks "${click}")
    string(REGEX REPLACE ".*<sender>([A-Za-z0-9_]+)</sender>.*<slot>([A-Za-z0-9_]+)\\(\\)</slot>.*" "        \\1->OnClick = [form] { form->\\2(); };\n" connect "${connection}")
    string(APPEND clickBindings "${connect}")
endforeach()

table("const StoredControl" Controls "${controls}" controlTable)
table("const wchar_t* const" TabOrder "${tabOrder}" tabOrderTable)
table("const wchar_t* const" WindowOrder "${windowOrder}" windowOrderTable)
table("const StoredClick" Clicks "${clicks}" clickTable)

get_filename_component(source "${UI}" NAME)
file(CONFIGURE OUTPUT "${OUT}" @ONLY CONTENT [=[
// Made from @source@ at build time; the layout file is the one to change.
#pragma once

#include <span>

#include "toolkit/StoredLayoutTypes.h"

namespace stored_layout {

@itemArrays@
inline constexpr StoredForm Form{@caption@, @left@, @top@, {@outerSize@}, @pixelsPerInch@, @formFontHeight@};

@controlTable@
@tabOrderTable@
@windowOrderTable@
@clickTable@
}  // namespace stored_layout
]=])

if(NOT DEFINED BINDING)
    return()
endif()
if(NOT ui MATCHES "<class>([A-Za-z0-9_]+)</class>")
    fail("no form class")
endif()
set(formClass ${CMAKE_MATCH_1})
get_filename_component(tables "${OUT}" NAME)
file(CONFIGURE OUTPUT "${BINDING}" @ONLY CONTENT [=[
// Made from @source@ at build time; the layout file is the one to change.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "@tables@"

namespace Ui {

class @formClass@ {
  public:
@members@
    // Builds the form's window and controls from the stored layout and binds them.
    template <class Form>
    void setupUi(Form* form) {
        form->Build(stored_layout::Form, stored_layout::Controls, stored_layout::WindowOrder);
@bindings@@clickBindings@    }
};

}  // namespace Ui
]=])
