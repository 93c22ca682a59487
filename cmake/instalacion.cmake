# What `cmake --install` puts beside the two programs, and the Debian package built from it.
# The layout is fixed, whatever the prefix: the programs in bin/ look for their data in
# ../share/dorvalis/, so no directory here follows GNUInstallDirs.

# The manual pages carry the project version and are installed compressed, as Debian wants them.
find_program(DORVALIS_GZIP gzip)
set(paginas)
foreach(pagina IN ITEMS dorvalis dorvalis-lote)
  set(fuente ${CMAKE_BINARY_DIR}/man/${pagina}.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${pagina}.1.in ${fuente} @ONLY)
  if(DORVALIS_GZIP)
    add_custom_command(OUTPUT ${fuente}.gz
      COMMAND ${DORVALIS_GZIP} -9 -n -c ${fuente} > ${fuente}.gz
      DEPENDS ${fuente}
      COMMENT "Comprimiendo ${pagina}.1")
    list(APPEND paginas ${fuente}.gz)
  else()
    list(APPEND paginas ${fuente})
  endif()
endforeach()
add_custom_target(paginas_manual ALL DEPENDS ${paginas})
install(FILES ${paginas} DESTINATION share/man/man1)

set(paquete ${CMAKE_SOURCE_DIR}/paquete)
install(FILES ${paquete}/dorvalis.desktop DESTINATION share/applications)
install(FILES ${paquete}/dorvalis.metainfo.xml DESTINATION share/metainfo)
install(FILES ${paquete}/iconos/dorvalis.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(lado IN ITEMS 16 32 48 64 128 256)
  install(FILES ${paquete}/iconos/dorvalis-${lado}.png
          DESTINATION share/icons/hicolor/${lado}x${lado}/apps RENAME dorvalis.png)
endforeach()
# Debian's documentation folder: copyright and the changelog, compressed like the manual pages.
set(cambios ${CMAKE_BINARY_DIR}/paquete/changelog.gz)
if(DORVALIS_GZIP)
  add_custom_command(OUTPUT ${cambios}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paquete
    COMMAND ${DORVALIS_GZIP} -9 -n -c ${paquete}/changelog > ${cambios}
    DEPENDS ${paquete}/changelog
    COMMENT "Comprimiendo changelog")
  add_custom_target(cambios_paquete ALL DEPENDS ${cambios})
  install(FILES ${paquete}/copyright ${cambios} DESTINATION share/doc/dorvalis)
else()
  install(FILES ${paquete}/copyright ${paquete}/changelog DESTINATION share/doc/dorvalis)
endif()

# `make paquete`: dorvalis_<version>_<arch>.deb. The icon and menu caches are refreshed by the
# triggers of the packages that own them, so the package needs no maintainer scripts.
set(DORVALIS_MANTENEDOR "Mantenedores de Dorvalis <maintainers@users.noreply.c-seed-a6b8408f.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DORVALIS_MANTENEDOR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mathematics workbench: graphs, equations and functions")
set(CPACK_PACKAGE_DESCRIPTION
    "Dorvalis plots up to four functions of X and answers, on a workbench text,\n"
    "equations, extrema and areas, derivatives and expansions, rational functions,\n"
    "integers and primes, linear systems and Lagrange interpolation. The user\n"
    "interface is in Spanish. The package also holds dorvalis-lote, which runs the\n"
    "same operations from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The start-up picture is drawn in the Liberation fonts; the standard dialogs speak Spanish with
# Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
include(CPack)
