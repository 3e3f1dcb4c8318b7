# The Debian package, made by CPack from the install rules (scripts/package).
# Its library dependencies are computed from the binaries by dpkg-shlibdeps;
# what the programs open by name at run time is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME michikaze)
set(CPACK_PACKAGE_VENDOR "michikaze maintainers")
set(CPACK_PACKAGE_CONTACT "michikaze maintainers <maintainers@users.noreply.c-seed-a195abe5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fare display simulator of a Japanese route bus")
# Lines of at most 80 characters, as the Debian policy asks; "." is an
# empty line between paragraphs.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "michikaze simulates the fare display (unchin hyoujiki) at the front of a\n"
  "Japanese route bus and the operator's control panel that drives it: route\n"
  "and section entry, the lamp test, stepping from stop to stop, fares in lit\n"
  "seven-segment digits, vertical dot-matrix stop names and announcements\n"
  "spoken in Japanese. It reads existing fare files (.hy3), announcement files\n"
  "and settings files (.in4).\n"
  ".\n"
  "michikaze-editor edits a route's stops and fares as the triangular fare\n"
  "chart, with the simulator's fare display as preview. michikaze-fare\n"
  "converts fare files to CSV and back (one line per stop, or the triangular\n"
  "chart as a spreadsheet holds it), imports a route of a GTFS feed with its\n"
  "fares and readings, checks a fare file for what the simulator would refuse\n"
  "or misread, and draws its fare chart as PDF, SVG or PNG.")
# Installed under /usr whatever prefix the build was configured with: the
# programs find their files relative to themselves.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The speech engine (open_jtalk, run as a child process) and its
# dictionary, the Japanese fonts, the 16-dot font and Qt's Japanese
# translations of the stock dialogs are run or opened as files, so no
# library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "open-jtalk, open-jtalk-mecab-naist-jdic, fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
# MIDI sounds play only with a sound font. The stop names take their dots
# from the 16-dot font when it is there, else from the IPA fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont, xfonts-shinonome")
# The private libraries are opened by path (usr/lib/michikaze), so the
# generated ldconfig calls are left out: the package's own maintainer
# scripts do nothing.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/cmake/debian/postinst ${CMAKE_SOURCE_DIR}/cmake/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package's copyright file (the program's, and the voice Mei's
# attribution, which its licence asks for wherever the voice goes) and its
# Debian changelog.
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/michikaze)
include(CPack)
