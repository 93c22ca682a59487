# What `cmake --install` puts beside the two programs. The layout is fixed, whatever the prefix:
# the programs in bin/ look for their data in ../share/dorvalis/, so no directory here follows
# GNUInstallDirs. The Debian package is built from these rules by debian/rules.

# The manual pages carry the project version and are installed compressed, as Debian wants them:
# the English ones in man1, the Spanish ones in es/man1.
find_program(DORVALIS_GZIP gzip)
set(paginas_manual)
foreach(lengua IN ITEMS en es)
  if(lengua STREQUAL en)
    set(origen ${CMAKE_SOURCE_DIR}/man)
    set(destino share/man/man1)
  else()
    set(origen ${CMAKE_SOURCE_DIR}/man/${lengua})
    set(destino share/man/${lengua}/man1)
  endif()
  foreach(pagina IN ITEMS dorvalis dorvalis-lote)
    set(fuente ${CMAKE_BINARY_DIR}/man/${lengua}/${pagina}.1)
    configure_file(${origen}/${pagina}.1.in ${fuente} @ONLY)
    if(DORVALIS_GZIP)
      add_custom_command(OUTPUT ${fuente}.gz
        COMMAND ${DORVALIS_GZIP} -9 -n -c ${fuente} > ${fuente}.gz
        DEPENDS ${fuente}
        COMMENT "Comprimiendo ${lengua}/${pagina}.1")
      set(fuente ${fuente}.gz)
    endif()
    list(APPEND paginas_manual ${fuente})
    install(FILES ${fuente} DESTINATION ${destino})
  endforeach()
endforeach()
add_custom_target(paginas_manual ALL DEPENDS ${paginas_manual})

set(paquete ${CMAKE_SOURCE_DIR}/paquete)
install(FILES ${paquete}/dorvalis.desktop DESTINATION share/applications)
install(FILES ${paquete}/dorvalis.metainfo.xml DESTINATION share/metainfo)
install(FILES ${paquete}/iconos/dorvalis.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(lado IN ITEMS 16 32 48 64 128 256)
  install(FILES ${paquete}/iconos/dorvalis-${lado}.png
          DESTINATION share/icons/hicolor/${lado}x${lado}/apps RENAME dorvalis.png)
endforeach()
# bash-completion looks in share/bash-completion/completions of each folder of XDG_DATA_DIRS
# (/usr/local/share, /usr/share), and loads a command's file when the command is first completed.
install(FILES ${paquete}/dorvalis-lote.bash DESTINATION share/bash-completion/completions RENAME dorvalis-lote)

# The documentation folder: the licence, the copyright and the changelog, compressed like the
# manual pages. debian/rules leaves it to debhelper, which installs the package's own.
set(cambios ${CMAKE_BINARY_DIR}/paquete/changelog.gz)
set(debian ${CMAKE_SOURCE_DIR}/debian)
if(DORVALIS_GZIP)
  add_custom_command(OUTPUT ${cambios}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paquete
    COMMAND ${DORVALIS_GZIP} -9 -n -c ${debian}/changelog > ${cambios}
    DEPENDS ${debian}/changelog
    COMMENT "Comprimiendo changelog")
  add_custom_target(cambios_paquete ALL DEPENDS ${cambios})
else()
  set(cambios ${debian}/changelog)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${debian}/copyright ${cambios} DESTINATION share/doc/dorvalis)
