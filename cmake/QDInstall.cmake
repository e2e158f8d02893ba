# What `cmake --install <build> --prefix <prefix>` lays down: a runnable
# application.
#
#   <prefix>/bin/quorexdurel                    (our libraries linked in; RPATH $ORIGIN/../lib)
#   <prefix>/lib/libqd_*engine.so               (the engine modules it opens by name when first used)
#   <prefix>/share/quorexdurel/resources/       (fnd::Bundle finds it beside the executable)
#
# Settings, keys and data stay in the user's folders (docs/ARCHITECTURE.md).
install(TARGETS quorexdurel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quorexdurel/resources)
