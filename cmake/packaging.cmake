# What is installed beside the two programs (the authors' guide, manual pages, AppStream
# metadata, the copyright and changelog), laid out in the build as the install lays it out,
# and the Debian package CPack makes of the install (`make deb`, `cmake --build build
# --target package`).

set(TOVAREK2_CONTACT "Tovarek2 maintainers <maintainers@users.noreply.c-seed-093d09a2.example>")
set(doc_dir "${CMAKE_BINARY_DIR}/share/doc/tovarek2")
set(man_dir "${CMAKE_BINARY_DIR}/share/man/man1")

# The station authors' guide, where ヘルプ ▸ 駅の作り方 looks for it beside the program.
configure_file(${PROJECT_SOURCE_DIR}/docs/station-file.md ${doc_dir}/station-file.md COPYONLY)
install(FILES ${PROJECT_SOURCE_DIR}/docs/station-file.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION share/doc/tovarek2)

# Debian wants the changelog compressed, byte for byte the same on every build (gzip -n).
find_program(GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${doc_dir}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(changelog ALL DEPENDS ${doc_dir}/changelog.gz)
install(FILES ${doc_dir}/changelog.gz DESTINATION share/doc/tovarek2)

# Software centres read what the program is from its AppStream metadata.
set(metainfo "${CMAKE_BINARY_DIR}/share/metainfo/io.github.tovarek2.tovarek2.metainfo.xml")
configure_file(${PROJECT_SOURCE_DIR}/data/io.github.tovarek2.tovarek2.metainfo.xml.in ${metainfo}
               @ONLY)
install(FILES ${metainfo} DESTINATION share/metainfo)

# The manual pages are the programs' own --help and --version, turned by help2man.
find_program(HELP2MAN help2man)
if(HELP2MAN AND TARGET tovarek2 AND TARGET tovarek2-sim)
  set(pages "")
  foreach(program tovarek2 tovarek2-sim)
    if(program STREQUAL "tovarek2")
      set(name "railway station simulator on the time of day")
    else()
      set(name "run a Tovarek2 station headless on a virtual clock")
    endif()
    add_custom_command(
      OUTPUT ${man_dir}/${program}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      # The help names folders in Japanese: help2man reads and writes it as UTF-8.
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${HELP2MAN} --locale=C.UTF-8 --no-info
              --section=1 --name=${name}
              --include=${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
              --output=${man_dir}/${program}.1 $<TARGET_FILE:${program}>
      COMMAND ${GZIP} -9nf ${man_dir}/${program}.1
      DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.h2m
      COMMENT "Writing the manual page ${program}.1 from ${program} --help"
      VERBATIM)
    list(APPEND pages ${man_dir}/${program}.1.gz)
  endforeach()
  add_custom_target(man-pages ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION share/man/man1)
elseif(TOVAREK2_GUI)
  message(WARNING "help2man not found: no manual pages (scripts/install-deps installs it)")
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovarek2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TOVAREK2_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "railway station simulator on the time of day")
# Lines as they stand in the package's extended description (CPack indents them).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tovarek2 shows one railway station as a passenger sees it: trains run in,"
       "stop, open and close their doors and pull out on the computer's real time of"
       "day; four split-flap departure boards roll over after every departure; a"
       "digital clock ticks; the departure bells ring and announcements play."
       ""
       "tovarek2-sim runs a station headless on a virtual clock, for scripts and"
       "tests. A demo station is included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian puts a game's programs in /usr/games, and ours stay in /usr/bin beside
# ../share/Tovarek２ as the build lays them out.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link to, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the boards and the clock are drawn with, and Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-dseg, qt6-wayland")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# lintian then reports no error and no warning; what it still notes, at its "info" level:
#  - arch-dep-package-has-big-usr-share: the demo station's pictures and sounds (about
#    34 MB) are architecture-independent data in a package of programs; a separate
#    tovarek2-data package is not worth it for one demo.
#  - binary-has-unneeded-section .comment: CPack strips with plain `strip`, as `install -s`
#    does; the few bytes of compiler name are harmless.
#  - hardening-no-bindnow, hardening-no-fortify-functions: the programs are built with the
#    project's own flags, not dpkg-buildflags; they read no untrusted input beyond station
#    files, whose readers are fuzzed and run under the sanitizers in make test.
include(CPack)
