# Writes the bytes of INPUT as a C++ string literal into OUTPUT, every byte as a \x escape, so that
# a compile-time check can hold a resource file's exact bytes against a table in code. HEX, the
# bytes in hexadecimal, stands in for INPUT where a test writes bytes of its own.
#   cmake -DINPUT=file -DOUTPUT=file.inc -P embed_bytes.cmake
if(DEFINED INPUT)
  file(READ "${INPUT}" hex HEX)
else()
  set(hex "${HEX}")
  set(INPUT "bytes given")
endif()
string(LENGTH "${hex}" length)
set(literal "")
set(position 0)
while(position LESS length)
  string(SUBSTRING "${hex}" ${position} 64 piece)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" piece "${piece}")
  string(APPEND literal "\"${piece}\"\n")
  math(EXPR position "${position} + 64")
endwhile()
if(literal STREQUAL "")
  set(literal "\"\"\n")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n${literal}")
