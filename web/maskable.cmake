# Writes the icon for launchers that cut their own shape out of it (Android's
# maskable icons, iOS's home screen): the drawing of ICON without its tile,
# on a square of the tile's colour, shrunk into the middle circle that every
# such shape keeps (80 % of the width across).
#   cmake -DICON=linterp.svg -DOUTPUT=maskable.svg -P maskable.cmake
file(READ ${ICON} svg)
# The tile is the drawing's first rect; its fill is the background.
if(NOT svg MATCHES "<rect [^>]*fill=\"(#[0-9a-fA-F]+)\"[^>]*/>")
    message(FATAL_ERROR "${ICON}: no tile (a rect with a fill) to take the background from")
endif()
set(background ${CMAKE_MATCH_1})
string(REPLACE "${CMAKE_MATCH_0}" "" svg "${svg}")
if(NOT svg MATCHES "<svg [^>]*viewBox=\"0 0 128 128\"[^>]*>(.*)</svg>")
    message(FATAL_ERROR "${ICON}: not a 128 by 128 drawing")
endif()
set(drawing "${CMAKE_MATCH_1}")
# The drawing's farthest stroke lies 58 units from the centre; the safe
# circle's radius is 51.2 (0.4 of 128).
file(WRITE ${OUTPUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">
  <rect width=\"128\" height=\"128\" fill=\"${background}\"/>
  <g transform=\"translate(64 64) scale(0.86) translate(-64 -64)\">${drawing}</g>
</svg>
")
