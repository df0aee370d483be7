# Run as: cmake -DBUILD_DIR=<build tree> -DSTAGE_DIR=<scratch> -P check_install.cmake
# Installs the build tree under STAGE_DIR and fails naming every file that is
# missing or wrong.
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(problems "")

foreach(path
    bin/proletnik
    share/applications/proletnik.desktop
    share/doc/proletnik/copyright)
  if(NOT EXISTS ${STAGE_DIR}/${path} AND NOT EXISTS ${STAGE_DIR}/${path}.exe)
    list(APPEND problems "missing ${path}")
  endif()
endforeach()

if(UNIX AND NOT EXISTS ${STAGE_DIR}/share/man/man1/proletnik.1.gz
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
