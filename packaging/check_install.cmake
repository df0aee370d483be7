# Run as: cmake -DBUILD_DIR=<build tree> -DSTAGE_DIR=<scratch> [-DWINDOWS=ON] [-DOBJDUMP=<objdump>]
#   -P check_install.cmake
# Installs the build tree under STAGE_DIR and fails naming every file that is
# missing or wrong. WINDOWS: the tree was built for Windows, whose installed
# folder holds the program with everything it loads.
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(problems "")

# The command-line programs start on QtCore alone: none of them links a library of the desktop
# or of drawing, which only the desktop module does (OBJDUMP reads what each one links).
function(check_command_line_imports program)
  if(NOT OBJDUMP OR NOT EXISTS ${STAGE_DIR}/${program})
    return()
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${STAGE_DIR}/${program}
    OUTPUT_VARIABLE imports RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND problems "${OBJDUMP} cannot read ${program}")
  elseif(NOT imports MATCHES "Qt6Core")
    list(APPEND problems "${program}: no QtCore among its imports (not read right?)")
  else()
    string(REGEX MATCHALL "(Qt6(Gui|Widgets|DBus|OpenGL)|libGL|libEGL|libX11|libxcb|libdbus)[^\n ]*"
      loaded "${imports}")
    if(loaded)
      list(APPEND problems "${program} links ${loaded}: a subcommand would load them")
    endif()
  endif()
  set(problems ${problems} PARENT_SCOPE)
endfunction()

if(WINDOWS)
  foreach(path
      proletnik.exe proletnik.com proletnik-desktop.dll LICENSE.txt
      Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll
      platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll
      libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll THIRD-PARTY.txt
      translations/qtbase_ru.qm)
    if(NOT EXISTS ${STAGE_DIR}/${path})
      list(APPEND problems "missing ${path}")
    endif()
  endforeach()
  # Nothing of the Linux layout: no bin/ or share/ folder that Windows would not look in.
  foreach(path bin share)
    if(EXISTS ${STAGE_DIR}/${path})
      list(APPEND problems "unexpected ${path}/")
    endif()
  endforeach()
  check_command_line_imports(proletnik.exe)
  check_command_line_imports(proletnik.com)
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "installed folder ${STAGE_DIR}:\n  ${text}")
  endif()
  return()
endif()

check_command_line_imports(bin/proletnik)
# The installed program finds its desktop module where the package puts it: it draws.
if(EXISTS ${STAGE_DIR}/bin/proletnik)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  foreach(drawing "report;--out;${STAGE_DIR}/check-sheet.pdf" "table;--plot;${STAGE_DIR}/check-spans.svg")
    execute_process(COMMAND ${STAGE_DIR}/bin/proletnik ${drawing} WORKING_DIRECTORY ${STAGE_DIR}
      RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
    list(GET drawing 2 drawn)
    if(NOT rc EQUAL 0 OR NOT EXISTS ${drawn})
      list(APPEND problems "installed 'proletnik ${drawing}' ended with ${rc}: ${errors}")
    endif()
    file(REMOVE ${drawn})
  endforeach()
endif()

foreach(path
    bin/proletnik
    lib/proletnik/proletnik-desktop.so
    share/applications/proletnik.desktop
    share/doc/proletnik/copyright)
  if(NOT EXISTS ${STAGE_DIR}/${path})
    list(APPEND problems "missing ${path}")
  endif()
endforeach()

if(NOT EXISTS ${STAGE_DIR}/share/man/man1/proletnik.1.gz
    AND NOT EXISTS ${STAGE_DIR}/share/man/man1/proletnik.1)
  list(APPEND problems "missing share/man/man1/proletnik.1(.gz)")
endif()

# A desktop shows the icon of the size it needs, so each folder must hold a
# picture of exactly that size (a PNG keeps width and height at bytes 16..23).
foreach(size 16 32 48 64 128 256)
  set(icon ${STAGE_DIR}/share/icons/hicolor/${size}x${size}/apps/proletnik.png)
  if(NOT EXISTS ${icon})
    list(APPEND problems "missing icon ${size}x${size}")
    continue()
  endif()
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    list(APPEND problems "icon ${size}x${size} is not a PNG")
  elseif(NOT width EQUAL size OR NOT height EQUAL size)
    list(APPEND problems "icon ${size}x${size} is ${width}x${height}")
  endif()
endforeach()

file(READ ${STAGE_DIR}/share/applications/proletnik.desktop entry)
foreach(line "Exec=proletnik" "Icon=proletnik" "Categories=Science;Engineering;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at LESS 0)
    list(APPEND problems "desktop entry lacks ${line}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "installed tree under ${STAGE_DIR}:\n  ${text}")
endif()
