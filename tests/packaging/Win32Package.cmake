# The ZIP for Windows: its contents, its read-me, and lockdemo run from the unpacked
# package under wine.
add_test(NAME WindowsZipPackage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ZipPackageTest.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR}/tests/lockdemo/lockdemo-program.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(WindowsZipPackage PROPERTIES LABELS "package" TIMEOUT 300)

# The installer, silent, in a fresh prefix of its own on a desktop: what it installs,
# runs from the install folder, the uninstall, and a refused grant (by this stand-in
# for icacls).
add_executable(refusing_icacls RefusingIcacls.cpp)
target_link_options(refusing_icacls PRIVATE -municode)
add_test(NAME WindowsInstaller
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/InstallerTest.sh ${PROJECT_BINARY_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/artifacts $<TARGET_FILE:refusing_icacls>
                 $<TARGET_FILE:multibench> $<TARGET_FILE:solobench> $<TARGET_FILE:lockdemo>
                 $<TARGET_FILE:comparebench>)
set_tests_properties(WindowsInstaller PROPERTIES LABELS "package;x11" TIMEOUT 600)

# The pages of the installer and the uninstaller, clicked through at 96 and 144 dpi,
# with a picture of each kept.
add_test(NAME WindowsInstallerPages
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/InstallerPagesTest.sh ${PROJECT_BINARY_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
set_tests_properties(WindowsInstallerPages PROPERTIES LABELS "package;x11" TIMEOUT 600)
