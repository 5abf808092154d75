# Installation: `cmake --install build --prefix DIR` puts the two programs in DIR/bin, the
# profile in DIR/share/parvex (where parvex looks for it from DIR/bin) and the manual pages in
# DIR/share/man/man1. A test installs into a scratch prefix and renders the manual pages.
include(GNUInstallDirs)

foreach(program parvex parvexcl)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET parvex_profile)
  install(FILES ${PROJECT_BINARY_DIR}/app/Parvex.prf
          DESTINATION ${CMAKE_INSTALL_DATADIR}/parvex)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/man/parvex.1 ${PROJECT_SOURCE_DIR}/man/parvexcl.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_test(NAME install.into_scratch_prefix
         COMMAND ${CMAKE_COMMAND} -E env
                 PARVEX_BINARY_DIR=${PROJECT_BINARY_DIR}
                 PARVEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
                 bash ${PROJECT_SOURCE_DIR}/cmake/install_test.sh)
set_tests_properties(install.into_scratch_prefix PROPERTIES SKIP_RETURN_CODE 77)
