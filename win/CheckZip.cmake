# The release archive holds Quiz.exe, the three tools, LEESMIJ.txt, the
# template workbook, the licences, every bundled category file and (PAGE)
# the web pages, and nothing else.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP} OUTPUT_VARIABLE listing
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${ZIP}")
endif()
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$")
list(SORT entries)
file(GLOB categories RELATIVE ${BESTANDEN}/.. ${BESTANDEN}/*)
set(expected Quiz.exe quiz-check.exe quiz-import.exe quiz-export.exe LEESMIJ.txt vragen-sjabloon.xlsx
    LICENTIES/LICENTIES.txt LICENTIES/kennisquiz.txt LICENTIES/mingw-w64.txt LICENTIES/gcc.txt
    LICENTIES/cli11.txt LICENTIES/nlohmann-json.txt LICENTIES/zlib.txt LICENTIES/expat.txt
    ${categories} ${PAGE})
list(SORT expected)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "archive holds:\n  ${entries}\nexpected:\n  ${expected}")
endif()
# Every notice as Notepad shows it on any Windows: a byte-order mark and
# CR LF, no bare LF.
set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/zip-check)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${unpacked})
file(GLOB notices ${unpacked}/LICENTIES/*)
foreach(notice ${notices})
  file(READ ${notice} bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " spaced "${bytes}")
  if(NOT bytes MATCHES "^efbbbf" OR spaced MATCHES "(^|[^d] |[^0]d )0a ")
    message(FATAL_ERROR "${notice} lacks a byte-order mark or has a bare LF")
  endif()
endforeach()
list(LENGTH entries count)
message(STATUS "Quiz-windows.zip holds the ${count} expected files")
