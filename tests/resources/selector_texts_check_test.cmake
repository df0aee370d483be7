# Damages a copy of a selector resource and compiles the build-time check of the selector texts
# against it: the compile must fail and name the resource's first differing line.
#   cmake -DCOMPILER=c++ -DSOURCE_DIR=<top> -DWORK_DIR=<dir> -P selector_texts_check_test.cmake
set(check ${SOURCE_DIR}/resources/selector_texts_check.cpp)
set(embed ${SOURCE_DIR}/resources/embed_bytes.cmake)

# name: the case; resource: the file damaged; from/to: the bytes replaced (an empty `from`
# appends `to`); expected: the instantiation the compiler must name, or empty where the check
# must pass.
function(check name resource from to expected)
  set(dir ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  # In hexadecimal, a byte to a word: CMake keeps no carriage return of a text it reads, and a
  # replacement may only ever start at a byte.
  string(HEX "${from}" from)
  string(HEX "${to}" to)
  string(REGEX REPLACE "(..)" "\\1 " from "${from}")
  string(REGEX REPLACE "(..)" "\\1 " to "${to}")
  foreach(each Str4 Str5)
    file(READ ${SOURCE_DIR}/resources/${each}.txt bytes HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
    if(each STREQUAL resource)
      if(from STREQUAL "")
        string(APPEND bytes "${to}")
      else()
        string(REPLACE " ${from}" " ${to}" bytes " ${bytes}")
      endif()
    endif()
    string(REPLACE " " "" bytes "${bytes}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DHEX=${bytes} -DOUTPUT=${dir}/${each}.txt.inc
                            -P ${embed}
                    RESULT_VARIABLE embedded)
    if(NOT embedded EQUAL 0)
      message(FATAL_ERROR "${name}: ${each}.txt could not be embedded")
    endif()
  endforeach()
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -I${dir} ${check}
                  RESULT_VARIABLE compiled OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "")
    if(NOT compiled EQUAL 0)
      message(FATAL_ERROR "${name}: the check refused the resources as they are:\n${out}")
    endif()
    message(STATUS "${name}: passed")
    return()
  endif()
  if(compiled EQUAL 0)
    message(FATAL_ERROR "${name}: the check let a damaged ${resource}.txt through")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the compiler did not name ${expected}:\n${out}")
  endif()
  message(STATUS "${name}: refused, naming ${expected}")
endfunction()

check(unchanged Str4 "" "" "")
check(letter Str4 "В-" "B-" "Str4DiffersFromTerrainTableAtLine<2>")
check(digit Str5 "0,004" "0,040" "Str5DiffersFromSlopeTableAtLine<5>")
check(line_end_after_the_last Str5 "" "\r\n" "Str5DiffersFromSlopeTableAtLine<12>")
check(lf_for_crlf Str4 "\r\n" "\n" "Str4DiffersFromTerrainTableAtLine<1>")
check(line_missing Str4 "\r\nС - городские районы с застройкой зданиями высотой более 25 м" ""
               "Str4DiffersFromTerrainTableAtLine<3>")
