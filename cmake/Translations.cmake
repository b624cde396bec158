# The translations: po/<language>.po, each compiled by msgfmt into the build's
# locale/<language>/LC_MESSAGES/zelvoria.mo (where a build's game finds them, beside its executable)
# and installed under <prefix>/share/locale. po/LINGUAS lists the languages.

find_program(ZELVORIA_MSGFMT msgfmt REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS ZELVORIA_LINGUAS REGEX "^[^#]")
set(ZELVORIA_LOCALE_BUILD_DIR ${CMAKE_BINARY_DIR}/locale)
set(ZELVORIA_CATALOGUES "")
foreach(language ${ZELVORIA_LINGUAS})
    set(catalogue ${ZELVORIA_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/zelvoria.mo)
    add_custom_command(
        OUTPUT ${catalogue}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELVORIA_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES
        # --check holds each translation to its English text's placeholders and the header's plural forms.
        COMMAND ${ZELVORIA_MSGFMT} --check --output-file=${catalogue} ${CMAKE_SOURCE_DIR}/po/${language}.po
        DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
        COMMENT "Compiling the ${language} catalogue"
        VERBATIM)
    list(APPEND ZELVORIA_CATALOGUES ${catalogue})
    install(FILES ${catalogue} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(zelvoria_catalogues ALL DEPENDS ${ZELVORIA_CATALOGUES})
add_dependencies(zelvoria zelvoria_catalogues)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/i18n/GettextCatalogue.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS ZELVORIA_INSTALLED_LOCALE_DIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")

# The template kept in the tree is the one the sources make now (the creation date aside).
add_test(NAME TranslationTemplateIsCurrent
    COMMAND sh -c "po/update-template \"$0\" >/dev/null && diff -I '^\"POT-Creation-Date' po/zelvoria.pot \"$0\""
        ${CMAKE_BINARY_DIR}/zelvoria.pot.fresh
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# Every catalogue translates every text of the template (msgcmp counts an empty translation as missing).
foreach(language ${ZELVORIA_LINGUAS})
    add_test(NAME TranslationIsComplete_${language}
        COMMAND msgcmp po/${language}.po po/zelvoria.pot
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endforeach()
