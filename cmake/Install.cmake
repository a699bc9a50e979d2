# Installing the game in the FHS places and packaging it as a .deb:
#   bin/glintora, bin/glintora-devserver
#   share/glintora/             the assets (settings, symbols, art, strings, sounds)
#   share/glintora/devserver/   the development server's sample data
#   share/applications/, share/icons/hicolor/, share/metainfo/   the launcher entry, icons, AppStream
# The installed game finds share/glintora beside its bin/ folder at run time (ProgramFiles).
include(GNUInstallDirs)

set(GLINTORA_APP_ID "com.glintora.nails")
set(GLINTORA_HOMEPAGE "https://www.glintora.com/" CACHE STRING
    "The game's web page, for the AppStream metainfo; the store screenshot is expected at screenshots/start.png under it")
set(GLINTORA_MAINTAINER "Glintora <support@glintora.com>" CACHE STRING "The .deb's maintainer")
set(GLINTORA_DESKTOP_DIR "${CMAKE_SOURCE_DIR}/desktop")
set(GLINTORA_DESKTOP_BUILD "${CMAKE_BINARY_DIR}/desktop")
set(GLINTORA_ICON_SIZES 48 128 256)

# The window names itself by the launcher entry's id, so that the desktop shows the entry's icon.
target_compile_definitions(glintora PRIVATE GLINTORA_APP_ID="${GLINTORA_APP_ID}")

# The PNG icons, drawn from the SVG one.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icons)
foreach(size ${GLINTORA_ICON_SIZES})
  set(icon "${GLINTORA_DESKTOP_BUILD}/icons/${size}x${size}/${GLINTORA_APP_ID}.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${GLINTORA_DESKTOP_BUILD}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o "${icon}" "${GLINTORA_DESKTOP_DIR}/${GLINTORA_APP_ID}.svg"
    DEPENDS "${GLINTORA_DESKTOP_DIR}/${GLINTORA_APP_ID}.svg"
    COMMENT "Drawing the ${size} px icon")
  list(APPEND icons "${icon}")
endforeach()
add_custom_target(glintora-icons ALL DEPENDS ${icons})

configure_file("${GLINTORA_DESKTOP_DIR}/${GLINTORA_APP_ID}.metainfo.xml.in"
               "${GLINTORA_DESKTOP_BUILD}/${GLINTORA_APP_ID}.metainfo.xml" @ONLY)

# The store screenshot, made by the headless game (scripts/package builds it beside the .deb).
set(GLINTORA_SCREENSHOT "${GLINTORA_DESKTOP_BUILD}/screenshot.png")
add_custom_command(OUTPUT "${GLINTORA_SCREENSHOT}"
  COMMAND $<TARGET_FILE:glintora> --headless --script "${GLINTORA_DESKTOP_DIR}/screenshot.txt"
          --shot-dir "${GLINTORA_DESKTOP_BUILD}" --data-dir "${GLINTORA_DESKTOP_BUILD}/screenshot-data"
  DEPENDS glintora "${GLINTORA_DESKTOP_DIR}/screenshot.txt"
  COMMENT "Taking the store screenshot")
add_custom_target(glintora-screenshot DEPENDS "${GLINTORA_SCREENSHOT}")

install(TARGETS glintora glintora-devserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/glintora
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/devserver/data/" DESTINATION ${CMAKE_INSTALL_DATADIR}/glintora/devserver)
install(FILES "${GLINTORA_DESKTOP_DIR}/${GLINTORA_APP_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${GLINTORA_DESKTOP_BUILD}/${GLINTORA_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${GLINTORA_DESKTOP_DIR}/${GLINTORA_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${GLINTORA_ICON_SIZES})
  install(FILES "${GLINTORA_DESKTOP_BUILD}/icons/${size}x${size}/${GLINTORA_APP_ID}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# cpack -G DEB: the run-time libraries' packages come from dpkg-shlibdeps; the fonts of the 27
# languages' scripts are read at run time through fontconfig, so they are named here.
set(CPACK_PACKAGE_NAME "glintora")
set(CPACK_PACKAGE_VENDOR "Glintora")
set(CPACK_PACKAGE_CONTACT "${GLINTORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hand-care and nail-salon game for young children")
set(CPACK_PACKAGE_DESCRIPTION "Wash, dry and care for a hand, cut and file the nails, paint them with sixty \
designs, add stickers, rings and bracelets, then save or print the picture.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${GLINTORA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-droid-fallback, fonts-nanum")
set(CPACK_STRIP_FILES ON)
include(CPack)
