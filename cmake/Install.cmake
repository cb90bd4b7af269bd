# What `cmake --install` puts in place. The game looks for its assets in ../share/ossivar from its own folder, so
# these paths are fixed, and the whole prefix can be moved.

install(TARGETS ossivar RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets DESTINATION share/ossivar PATTERN ".*" EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/assets/images/icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME ossivar.png)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ossivar.desktop DESTINATION share/applications)
