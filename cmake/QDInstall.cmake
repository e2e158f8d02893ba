# What `cmake --install <build> --prefix <prefix>` lays down: a runnable
# application.
#
#   <prefix>/bin/quorexdurel
#   <prefix>/lib/libqd_*.so                     (every qd_library; RPATH $ORIGIN/../lib)
#   <prefix>/share/quorexdurel/resources/       (fnd::Bundle finds it beside the executable)
#
# Settings, keys and data stay in the user's folders (docs/ARCHITECTURE.md).
get_property(qd_libraries GLOBAL PROPERTY QD_LIBRARIES)
install(TARGETS quorexdurel ${qd_libraries}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quorexdurel/resources)
