# Hardening: an optimised build (Release, RelWithDebInfo, MinSizeRel) takes the flags Debian
# builds its packages with, as dpkg-buildflags gives them with every hardening feature (stack
# protector, fortify, relro and immediate binding; PIE is the compiler's default), plus the
# stack clash and control flow protections where the compiler has them. A user who sets CFLAGS,
# CPPFLAGS, CXXFLAGS or LDFLAGS, or any of CMAKE_CXX_FLAGS and CMAKE_*_LINKER_FLAGS, gets exactly
# their own flags instead. The flags go into the variables of this configuration only, never
# into the cache, so the choice is made again, the same way, at every configure.
#
# DORVALIS_ENDURECIDO is ON when the flags were applied; DORVALIS_OPCIONES_CXX and
# DORVALIS_OPCIONES_ENLACE are the compiler and linker flags of the build either way.
include(CheckCXXCompilerFlag)

set(DORVALIS_ENDURECIDO OFF)
set(propias OFF)
foreach(variable IN ITEMS CFLAGS CPPFLAGS CXXFLAGS LDFLAGS)
  if(DEFINED ENV{${variable}})
    set(propias ON)
  endif()
endforeach()
foreach(variable IN ITEMS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS)
  if(NOT "${${variable}}" STREQUAL "")
    set(propias ON)
  endif()
endforeach()

if(NOT propias AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  find_program(DORVALIS_DPKG_BUILDFLAGS dpkg-buildflags)
  set(opciones_cxx)
  set(opciones_enlace)
  if(DORVALIS_DPKG_BUILDFLAGS)
    # dpkg-buildflags maps the folder it runs in to "." in the debugging information, as a
    # package build of this tree would.
    foreach(clase IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DORVALIS_DPKG_BUILDFLAGS} --get ${clase}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE valor OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE resultado)
      if(NOT resultado EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${clase} falló")
      endif()
      if(clase STREQUAL LDFLAGS)
        set(opciones_enlace "${valor}")
      else()
        string(APPEND opciones_cxx " ${valor}")
      endif()
    endforeach()
  else()
    # Without dpkg-dev, the same flags as Debian's.
    set(opciones_cxx "-g -O2 -fstack-protector-strong -Wformat -Werror=format-security -D_FORTIFY_SOURCE=2")
    set(opciones_enlace "-Wl,-z,relro -Wl,-z,now")
  endif()
  foreach(opcion IN ITEMS -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "DORVALIS_ADMITE${opcion}" admite)
    check_cxx_compiler_flag(${opcion} ${admite})
    if(${admite} AND NOT opciones_cxx MATCHES " ${opcion}( |$)")
      string(APPEND opciones_cxx " ${opcion}")
    endif()
  endforeach()
  # AddressSanitizer replaces the functions that fortify would check.
  if(DORVALIS_FUZZ)
    string(REGEX REPLACE " -D_FORTIFY_SOURCE=[0-9]" "" opciones_cxx "${opciones_cxx}")
  endif()
  string(STRIP "${opciones_cxx}" opciones_cxx)
  # Before the build type's own flags, so that the type decides the optimisation (-O3 for
  # Release) as it would over a user's CXXFLAGS.
  set(CMAKE_CXX_FLAGS "${opciones_cxx}")
  foreach(variable IN ITEMS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS)
    set(${variable} "${opciones_enlace}")
  endforeach()
  set(DORVALIS_ENDURECIDO ON)
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" tipo)
string(STRIP "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${tipo}}" DORVALIS_OPCIONES_CXX)
string(STRIP "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${tipo}}" DORVALIS_OPCIONES_ENLACE)
if(DORVALIS_ENDURECIDO)
  message(STATUS "Opciones de Debian (dpkg-buildflags): ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
endif()
