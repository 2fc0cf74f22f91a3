# add_window(<target> DESCRIPTION <window> [LAYERS <layer>...] [HANDLERS <name>...] [SOURCES <file>...])
#
# Runs the form compiler over a window's description and its layers and makes a static library
# of the generated window class and the window's own handler code. The generated files are
# rewritten only when their content changes, so editing a description rebuilds only what uses it.
function(add_window target)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "LAYERS;HANDLERS;SOURCES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  set(inputs ${ARG_DESCRIPTION} ${ARG_LAYERS})
  set(paths)
  foreach(f IN LISTS inputs)
    get_filename_component(f ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
    list(APPEND paths ${rel})
  endforeach()
  set(handler_args)
  foreach(h IN LISTS ARG_HANDLERS)
    list(APPEND handler_args --handler ${h})
  endforeach()
  add_custom_command(
    OUTPUT ${out}/stamp
    BYPRODUCTS ${out}/TForm1.h ${out}/TForm1.cpp
    COMMAND formc --out ${out} --depfile ${out}/stamp.d ${handler_args} ${paths}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/stamp
    DEPENDS formc ${inputs}
    # The pictures the window embeds, which formc finds in the description.
    DEPFILE ${out}/stamp.d
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Compiling the window description of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${out}/stamp ${out}/TForm1.cpp ${ARG_SOURCES})
  # Generated window classes have no signals of their own; moc has nothing to do here.
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC toolkit)
endfunction()

# windows_include_root(<target> <prefix> <folder>...)
#
# Gives <target>, and whatever links it, an include root of its own, in which <prefix>/<name>
# is the source folder <folder> (relative to the current one). A target reaches a library's
# headers only by linking the library, so an include across the layers' order fails to build
# instead of quietly working: the description library cannot see the toolkit, nor the painting
# a form.
function(windows_include_root target prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/${prefix})
  foreach(folder IN LISTS ARGN)
    get_filename_component(source ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ABSOLUTE)
    get_filename_component(name ${source} NAME)
    file(CREATE_LINK ${source} ${root}/${prefix}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
