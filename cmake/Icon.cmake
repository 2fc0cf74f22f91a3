# embed_icon(<target> SVG <drawing> NAME <icon name> SIZES <pixels>...)
#
# Renders the icon's drawing at build time into the tree an icon theme has,
# ${CMAKE_BINARY_DIR}/icons/hicolor/<n>x<n>/apps/<name>.png, and builds those images into the
# target as the resources :/icons/hicolor/... . The package installs the same tree.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(embed_icon target)
  cmake_parse_arguments(ARG "" "SVG;NAME" "SIZES" ${ARGN})
  set(base ${CMAKE_BINARY_DIR}/icons)
  set(images)
  foreach(size IN LISTS ARG_SIZES)
    set(image ${base}/hicolor/${size}x${size}/apps/${ARG_NAME}.png)
    add_custom_command(
      OUTPUT ${image}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${base}/hicolor/${size}x${size}/apps
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${image} ${ARG_SVG}
      DEPENDS ${ARG_SVG}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND images ${image})
  endforeach()
  qt_add_resources(${target} icon PREFIX /icons BASE ${base} FILES ${images})
endfunction()
