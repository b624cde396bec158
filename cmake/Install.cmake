# Installing and packaging: `make install` (PREFIX, DESTDIR) and `make package` (a Debian package).
# The game finds its files beside its executable (a build folder) or under <prefix>/share/zelvoria, found
# from the executable's place first, so an install runs with the source tree gone.

include(GNUInstallDirs)

set(ZELVORIA_APP_ID example.zelvoria.Zelvoria)
# A game's program goes where Debian's games section puts it, beside its manual page's section 6.
set(ZELVORIA_PROGRAM_INSTALL_DIR games)
set(ZELVORIA_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/zelvoria)
# The game's own code modules (the video decoder) go in a folder of the game's, never on the library path.
set(ZELVORIA_MODULE_INSTALL_DIR lib/zelvoria)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/paths/InstalledFiles.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS ZELVORIA_INSTALLED_DATA_DIR="${ZELVORIA_INSTALLED_DATA_DIR}"
    ZELVORIA_INSTALLED_MODULE_DIR="${CMAKE_INSTALL_PREFIX}/${ZELVORIA_MODULE_INSTALL_DIR}")

# A build folder looks like an install: the content is linked in, and so are the resources when they come
# from another build (a sanitizer build takes the ordinary build's).
if(NOT EXISTS ${CMAKE_BINARY_DIR}/content)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${CMAKE_BINARY_DIR}/content SYMBOLIC)
endif()
if(NOT ZELVORIA_RESOURCES_DIR STREQUAL "${CMAKE_BINARY_DIR}/resources" AND NOT EXISTS ${CMAKE_BINARY_DIR}/resources)
    file(CREATE_LINK ${ZELVORIA_RESOURCES_DIR} ${CMAKE_BINARY_DIR}/resources SYMBOLIC)
endif()

# The launcher icon, painted from the emoji font at every size the desktop asks for.
set(ZELVORIA_ICON_SIZES 512 256 128 64)
set(ZELVORIA_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)
add_executable(zelvoria_icon_generator ${CMAKE_SOURCE_DIR}/tools/icons/GenerateIcons.cpp)
target_compile_options(zelvoria_icon_generator PRIVATE ${ZELVORIA_WARNINGS})
target_link_libraries(zelvoria_icon_generator PRIVATE PkgConfig::SDL2)
set(ZELVORIA_ICON_FILES "")
foreach(size ${ZELVORIA_ICON_SIZES})
    list(APPEND ZELVORIA_ICON_FILES ${ZELVORIA_ICONS_DIR}/${size}x${size}/apps/zelvoria.png)
endforeach()
add_custom_command(
    OUTPUT ${ZELVORIA_ICON_FILES}
    COMMAND zelvoria_icon_generator --font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
        --out ${ZELVORIA_ICONS_DIR} ${ZELVORIA_ICON_SIZES}
    DEPENDS zelvoria_icon_generator
    COMMENT "Painting the launcher icon"
    VERBATIM)
add_custom_target(zelvoria_icons ALL DEPENDS ${ZELVORIA_ICON_FILES})

# One version everywhere: the project's. The metainfo's release is written from it, and the package's
# changelog must have an entry for it.
configure_file(${CMAKE_SOURCE_DIR}/desktop/${ZELVORIA_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${ZELVORIA_APP_ID}.metainfo.xml @ONLY)
file(STRINGS ${CMAKE_SOURCE_DIR}/desktop/changelog ZELVORIA_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ZELVORIA_CHANGELOG_TOP MATCHES "^zelvoria \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "desktop/changelog: the newest entry is '${ZELVORIA_CHANGELOG_TOP}', but the project is "
                        "version ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top")
endif()

# The manual page, made from the program's own help text so it lists exactly what it accepts.
add_executable(zelvoria_help_to_man ${CMAKE_SOURCE_DIR}/tools/man/HelpToMan.cpp)
target_compile_options(zelvoria_help_to_man PRIVATE ${ZELVORIA_WARNINGS})
# The KEYS section comes from the game's own key list (src/shell/KeyList.h, plain data).
target_include_directories(zelvoria_help_to_man PRIVATE ${CMAKE_SOURCE_DIR}/src)
set(ZELVORIA_MAN_PAGE ${CMAKE_BINARY_DIR}/zelvoria.6)
add_custom_command(
    OUTPUT ${ZELVORIA_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -DZELVORIA=$<TARGET_FILE:zelvoria> -DCONVERTER=$<TARGET_FILE:zelvoria_help_to_man>
        -DVERSION=${PROJECT_VERSION} -DOUT=${ZELVORIA_MAN_PAGE} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS zelvoria zelvoria_help_to_man ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake ${CMAKE_SOURCE_DIR}/src/shell/KeyList.h
    COMMENT "Writing the manual page zelvoria(6)"
    VERBATIM)
# Debian ships manual pages and changelogs compressed, without a time stamp in the gzip header.
add_custom_command(
    OUTPUT ${ZELVORIA_MAN_PAGE}.gz
    COMMAND gzip -9nf -k ${ZELVORIA_MAN_PAGE}
    DEPENDS ${ZELVORIA_MAN_PAGE}
    VERBATIM)
set(ZELVORIA_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${ZELVORIA_CHANGELOG}
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/desktop/changelog > ${ZELVORIA_CHANGELOG}
    DEPENDS ${CMAKE_SOURCE_DIR}/desktop/changelog)
add_custom_target(zelvoria_man_page ALL DEPENDS ${ZELVORIA_MAN_PAGE} ${ZELVORIA_MAN_PAGE}.gz ${ZELVORIA_CHANGELOG})

# The screenshots the metainfo lists (by their published address), taken by the game's tour at build
# time and installed beside the game's data for whoever publishes them.
set(ZELVORIA_SCREENSHOTS_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(ZELVORIA_SCREENSHOT_FILES ${ZELVORIA_SCREENSHOTS_DIR}/main-menu.png ${ZELVORIA_SCREENSHOTS_DIR}/board.png
    ${ZELVORIA_SCREENSHOTS_DIR}/level-completed.png)
add_custom_command(
    OUTPUT ${ZELVORIA_SCREENSHOT_FILES}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
        ${CMAKE_COMMAND} -DZELVORIA=$<TARGET_FILE:zelvoria> -DOUT=${ZELVORIA_SCREENSHOTS_DIR}
        -P ${CMAKE_SOURCE_DIR}/cmake/Screenshots.cmake
    DEPENDS zelvoria zelvoria_video ${CMAKE_SOURCE_DIR}/cmake/Screenshots.cmake
    COMMENT "Taking the screenshots of the metainfo"
    VERBATIM)
add_custom_target(zelvoria_screenshots ALL DEPENDS ${ZELVORIA_SCREENSHOT_FILES})
foreach(generated zelvoria_resources zelvoria_clips)
    if(TARGET ${generated})
        add_dependencies(zelvoria_screenshots ${generated})
    endif()
endforeach()

install(TARGETS zelvoria RUNTIME DESTINATION ${ZELVORIA_PROGRAM_INSTALL_DIR})
install(TARGETS zelvoria_video LIBRARY DESTINATION ${ZELVORIA_MODULE_INSTALL_DIR})
install(DIRECTORY ${ZELVORIA_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvoria/resources)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvoria/content
        FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${ZELVORIA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${ZELVORIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZELVORIA_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ZELVORIA_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright ${ZELVORIA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelvoria)
install(FILES ${ZELVORIA_SCREENSHOT_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvoria/screenshots)

# `make package`: a Debian package whose dependencies are the libraries the game and its video decoder
# link against (read from the binaries by dpkg-shlibdeps) and the fonts it opens at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvoria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelvoria developers <developers@zelvoria.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Find the odd picture before the time runs out")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "Each board is a grid of identical pictures with exactly one that differs;\nclick the odd one before the countdown runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
