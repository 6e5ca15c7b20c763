# Installation under /usr and the Debian package (cpack -G DEB; see
# scripts/package.sh). The programs and the XML Select module stay together in
# lib/tolvik/, since the program loads the module from its own folder; bin/
# holds links to them. The reference test.ini and the scenarios go to
# share/tolvik/, where the program looks for the reference (../../share/tolvik
# from its folder).
set(tolvik_pkg ${PROJECT_SOURCE_DIR}/dist/package)
set(tolvik_staged ${CMAKE_BINARY_DIR}/package-files)

install(TARGETS tolvik tolvik-simservice RUNTIME DESTINATION lib/tolvik)
install(TARGETS tolvik_xmlselect_module LIBRARY DESTINATION lib/tolvik)
foreach(program tolvik tolvik-simservice)
  file(MAKE_DIRECTORY ${tolvik_staged}/bin)
  file(CREATE_LINK ../lib/tolvik/${program} ${tolvik_staged}/bin/${program} SYMBOLIC)
  install(FILES ${tolvik_staged}/bin/${program} DESTINATION bin)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/dist/test.ini DESTINATION share/tolvik)
file(GLOB tolvik_scenarios ${PROJECT_SOURCE_DIR}/scenarios/*.scn)
install(FILES ${tolvik_scenarios} DESTINATION share/tolvik/scenarios)
install(FILES ${tolvik_pkg}/org.tolvik.Tolvik.desktop DESTINATION share/applications)
install(FILES ${tolvik_pkg}/org.tolvik.Tolvik.metainfo.xml DESTINATION share/metainfo)
install(FILES ${tolvik_pkg}/tolvik.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${tolvik_pkg}/copyright DESTINATION share/doc/tolvik)

# Manual pages and the changelog go in compressed, without a time stamp.
set(tolvik_compressed "")
foreach(source man/tolvik.1 man/tolvik-simservice.1 package/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${tolvik_staged}/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${PROJECT_SOURCE_DIR}/dist/${source} ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/dist/${source} VERBATIM)
  list(APPEND tolvik_compressed ${output})
endforeach()
add_custom_target(tolvik_package_files ALL DEPENDS ${tolvik_compressed})
install(FILES ${tolvik_staged}/tolvik.1.gz ${tolvik_staged}/tolvik-simservice.1.gz DESTINATION share/man/man1)
install(FILES ${tolvik_staged}/changelog.gz DESTINATION share/doc/tolvik)
install(FILES ${tolvik_pkg}/lintian-overrides DESTINATION share/lintian/overrides RENAME tolvik)

# cpack installs only what the package holds, without building the tests first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fare quote and ticketing tool beside a Galileo host terminal")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tolvik runs beside a Galileo host terminal while a booking is open. It reads
the booking's passengers and air segments, prices them against the agency's
private fares and the published fares, takes net prices and forms of payment,
and writes the stored fares, ticket modifiers and receivables into the booking.
.
Without a host terminal it runs against a built-in simulated Galileo host;
tolvik-simservice puts that host behind a loopback XML Select web service.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tolvik developers <developers@tolvik.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
