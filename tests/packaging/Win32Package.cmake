# The ZIP for Windows: its contents, its read-me, and lockdemo run from the unpacked
# package under wine.
add_test(NAME WindowsZipPackage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ZipPackageTest.sh ${PROJECT_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR}/tests/lockdemo/lockdemo-program.sh
                 ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(WindowsZipPackage PROPERTIES LABELS "package" TIMEOUT 300)
