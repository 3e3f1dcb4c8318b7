# The Debian package, made by CPack from the install rules (scripts/package).
# Its library dependencies are computed from the binaries by dpkg-shlibdeps;
# what the programs open by name at run time is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME michikaze)
set(CPACK_PACKAGE_VENDOR "michikaze maintainers")
set(CPACK_PACKAGE_CONTACT "michikaze maintainers <maintainers@users.noreply.c-seed-a195abe5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fare display simulator of a Japanese route bus")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "michikaze simulates the fare display (unchin hyoujiki) at the front of a Japanese route bus "
  "and the operator's control panel that drives it: route and section entry, the lamp test, "
  "stepping from stop to stop, fares in lit seven-segment digits, vertical dot-matrix stop "
  "names and announcements spoken in Japanese. It reads existing fare files (.hy3), "
  "announcement files and settings files (.in4). michikaze-fare converts fare files to CSV "
  "and back.")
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
  "open-jtalk, open-jtalk-mecab-naist-jdic, fonts-ipafont-gothic, fonts-ipafont-mincho, xfonts-shinonome, qt6-translations-l10n")
# MIDI sounds play only with a sound font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont")
# The package's copyright file: the program's, and the voice Mei's
# attribution, which its licence asks for wherever the voice goes.
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/michikaze)
include(CPack)
