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
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    list(APPEND paths ${rel})
  endforeach()
  set(handler_args)
  foreach(h IN LISTS ARG_HANDLERS)
    list(APPEND handler_args --handler ${h})
  endforeach()
  add_custom_command(
    OUTPUT ${out}/stamp
    BYPRODUCTS ${out}/TForm1.h ${out}/TForm1.cpp
    COMMAND formc --out ${out} ${handler_args} ${paths}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/stamp
    DEPENDS formc ${inputs}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Compiling the window description of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${out}/stamp ${out}/TForm1.cpp ${ARG_SOURCES})
  # Generated window classes have no signals of their own; moc has nothing to do here.
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC toolkit)
endfunction()
