# ---- install and package ----------------------------------------------------
# The game, its content (the sound recipes stay behind: their rendered WAVs
# are in generated/), a desktop entry, the icon drawn from our own pixel map
# at four sizes, the AppStream metainfo, the manual page and the licence.
# `./run install [PREFIX]` (bin/), `./run package` (a .deb, the game in
# /usr/games), `./run uninstall [PREFIX]`.
set(JURY_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(JURY_METAINFO org.jurybox.jurybox.metainfo.xml)

set(JURY_ICON_SIZES 32 64 128 256)
set(JURY_ICONS)
if(TARGET pxsheet)
  foreach(size ${JURY_ICON_SIZES})
    math(EXPR scale "${size} / 32")
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}/jurybox.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
      COMMAND pxsheet --alone -s ${scale} -o ${icon} ${CMAKE_SOURCE_DIR}/content/sprites/icon/jurybox_icon.px
      DEPENDS pxsheet ${CMAKE_SOURCE_DIR}/content/sprites/icon/jurybox_icon.px
      COMMENT "Drawing the ${size} px icon" VERBATIM)
    list(APPEND JURY_ICONS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()

# Debian wants the changelog and the manual page compressed, without a time
# stamp in the gzip header so the package is the same on every build.
set(JURY_DOCS ${CMAKE_BINARY_DIR}/doc)
foreach(doc changelog jurybox.6)
  add_custom_command(OUTPUT ${JURY_DOCS}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${JURY_DOCS}
    COMMAND sh -c "gzip -9n -c '${JURY_PACKAGING}/${doc}' > '${JURY_DOCS}/${doc}.gz'"
    DEPENDS ${JURY_PACKAGING}/${doc} VERBATIM)
endforeach()
add_custom_target(icons ALL DEPENDS ${JURY_ICONS} ${JURY_DOCS}/changelog.gz ${JURY_DOCS}/jurybox.6.gz)

# The screenshots the metainfo names, made by the game itself (headless, at
# a fixed step, so the same on every build); `./run package` makes them.
set(JURY_SHOTS ${CMAKE_BINARY_DIR}/screenshots)
add_custom_command(OUTPUT ${JURY_SHOTS}/title.png ${JURY_SHOTS}/shop.png ${JURY_SHOTS}/trial.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${JURY_SHOTS}
  COMMAND jurybox --headless --window 1280x720 --scene Title --screenshot 2:${JURY_SHOTS}/title.png --max-seconds 2.1
  COMMAND jurybox --headless --window 1280x720 --seed 3 --scene Main --defendant 1 --autoplay smart
    --screenshot 13:${JURY_SHOTS}/shop.png --screenshot 51.5:${JURY_SHOTS}/trial.png --max-seconds 52
  DEPENDS jurybox COMMENT "Taking the screenshots" VERBATIM)
add_custom_target(screenshots DEPENDS ${JURY_SHOTS}/title.png ${JURY_SHOTS}/shop.png ${JURY_SHOTS}/trial.png)

install(TARGETS jurybox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jurybox/content
  PATTERN "audio" EXCLUDE PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated/ DESTINATION ${CMAKE_INSTALL_DATADIR}/jurybox/generated)
install(FILES ${JURY_PACKAGING}/jurybox.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${JURY_PACKAGING}/${JURY_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${JURY_DOCS}/jurybox.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${JURY_DOCS}/changelog.gz ${JURY_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# An install straight into a prefix (not staged for a package) leaves the list
# of what it put there beside the content, for `./run uninstall PREFIX`; kept
# in the prefix, so packaging or a new build never overwrites it.
set(JURY_INSTALLED_LIST ${CMAKE_INSTALL_DATADIR}/jurybox/installed-files.txt)
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(list_file \"\${CMAKE_INSTALL_PREFIX}/${JURY_INSTALLED_LIST}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${list_file}\")
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES \"\\n\" lines)
    file(WRITE \"\${list_file}\" \"\${lines}\\n\")
  endif()")

set(CPACK_GENERATOR DEB)
# Staged with DESTDIR, so the install above knows it is not a real one.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGE_NAME jurybox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pixel-art courtroom game: buy jurors, order the bench, win the verdict")
set(CPACK_PACKAGE_DESCRIPTION "A single-player pixel-art courtroom game. Buy jurors in the shop, order
them on the bench and watch them vote from left to right through five
rounds for each defendant, between a title screen, a scrolling intro and
story scenes. Every juror's card is its whole rulebook.
.
Played with the mouse, the keyboard or a game pad; texts in Chinese and
English.")
set(CPACK_PACKAGE_CONTACT "Jury Box maintainers <maintainers@jurybox.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# Versioned library dependencies as dpkg-shlibdeps works them out from the
# binary; the bitmap fonts it reads are recommended (Debian keeps X font
# packages out of Depends; without them the texts stay blank, with a warning).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-wqy, xfonts-base")
include(CPack)
