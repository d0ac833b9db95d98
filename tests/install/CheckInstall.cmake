# Installs the build into PREFIX and checks that the desktop entry is in the applications folder and that
# its Exec and Icon name the installed program and the installed icon.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry ${PREFIX}/${DATADIR}/applications/korvel-qa.desktop)
if(NOT EXISTS ${entry})
  message(FATAL_ERROR "no desktop entry at ${entry}")
endif()
file(STRINGS ${entry} exec REGEX "^Exec=")
file(STRINGS ${entry} icon REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" program "${exec}")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")

if(NOT EXISTS ${PREFIX}/${BINDIR}/${program} OR IS_DIRECTORY ${PREFIX}/${BINDIR}/${program})
  message(FATAL_ERROR "Exec names '${program}', which is not a program in ${PREFIX}/${BINDIR}")
endif()
file(GLOB icons ${PREFIX}/${DATADIR}/icons/hicolor/*/apps/${icon}.png)
if(NOT icons)
  message(FATAL_ERROR "Icon names '${icon}', which is not in ${PREFIX}/${DATADIR}/icons/hicolor")
endif()
