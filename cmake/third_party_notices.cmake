# The notices of the third-party works the program contains or its Windows package ships
# (packaging/THIRD-PARTY.txt.in), with the Debian source packages they were built from, as the
# build host has them. PROLETNIK_THIRD_PARTY_NOTICES names the file made; it is shown in the
# program's licence window and heads THIRD-PARTY.txt and the Debian copyright file.
function(proletnik_debian_source out package fallback)
  find_program(DPKG_QUERY dpkg-query)
  set(text "")
  if(DPKG_QUERY)
    execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${source:Package} \${source:Version}" ${package}
      OUTPUT_VARIABLE text ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(text STREQUAL "")
    set(text "${fallback}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

proletnik_debian_source(PROLETNIK_QT_SOURCE qt6-base-dev "qt6-base ${Qt6_VERSION}")
string(REPLACE " " "=" PROLETNIK_QT_SOURCE_SPEC "${PROLETNIK_QT_SOURCE}")
proletnik_debian_source(PROLETNIK_GCC_SOURCE gcc-mingw-w64-x86-64-posix-runtime "gcc-mingw-w64")
proletnik_debian_source(PROLETNIK_MINGW_SOURCE mingw-w64-x86-64-dev "mingw-w64")
proletnik_debian_source(fonts fonts-liberation2 "fonts-liberation2 2")
string(REGEX REPLACE "^[^ ]+ " "" PROLETNIK_FONT_VERSION "${fonts}")
set(PROLETNIK_THIRD_PARTY_NOTICES ${PROJECT_BINARY_DIR}/THIRD-PARTY-notices.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/THIRD-PARTY.txt.in ${PROLETNIK_THIRD_PARTY_NOTICES}
  @ONLY)
