# The window front end's assets, made at build time into the sample module's xtra folder (and never
# committed): Debian's misc-fixed bitmap fonts from xfonts-base under the names the front end looks for,
# and the tile sheets and sounds the project draws and generates itself.
set(VYRE_FONT_SOURCE /usr/share/fonts/X11/misc)
set(VYRE_FONT_DIR ${PROJECT_SOURCE_DIR}/lib/xtra/font)
# Each: the xfonts-base file, then the name in lib/xtra/font.
set(VYRE_FONTS
    5x8-ISO8859-1 5X8.FON
    6x13-ISO8859-1 6X13.FON
    7x13-ISO8859-1 7X13.FON
    8x13-ISO8859-1 8X13.FON
    8x16 8X16.FON
    9x15-ISO8859-1 9X15.FON
    10x20-ISO8859-1 10X20.FON
    12x24 12X24.FON)
set(VYRE_FONT_OUTPUTS)
list(LENGTH VYRE_FONTS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET VYRE_FONTS ${i} source)
  list(GET VYRE_FONTS ${j} name)
  set(from ${VYRE_FONT_SOURCE}/${source}.pcf.gz)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "${from} is missing: install xfonts-base (bash scripts/setup.sh)")
  endif()
  add_custom_command(OUTPUT ${VYRE_FONT_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${VYRE_FONT_DIR}
                     COMMAND sh -c "gzip -dc '${from}' > '${VYRE_FONT_DIR}/${name}.part' && mv '${VYRE_FONT_DIR}/${name}.part' '${VYRE_FONT_DIR}/${name}'"
                     DEPENDS ${from} VERBATIM)
  list(APPEND VYRE_FONT_OUTPUTS ${VYRE_FONT_DIR}/${name})
endforeach()
add_custom_target(vyre_fonts ALL DEPENDS ${VYRE_FONT_OUTPUTS})
