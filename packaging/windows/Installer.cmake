# The Windows installer's names, texts and icon, for our own NSIS template
# (NSIS.template.in beside this file, which CPack finds in CMAKE_MODULE_PATH). CPack
# hands the template only variables named CPACK_*, so the installer's own are named
# CPACK_WATKI_*. Texts reach NSIS inside double quotes: none may hold one, and "$\r$\n"
# is a line break.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

# Written to CPack's configuration as they stand, backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_VENDOR "Watki developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Wątki")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Watki")
set(CPACK_NSIS_UNINSTALL_NAME "Odinstaluj")
set(CPACK_WATKI_FILE_VERSION "${PROJECT_VERSION}.0")
set(CPACK_WATKI_COPYRIGHT "Copyright (c) 2026 Watki developers")
set(CPACK_WATKI_INSTALLER_DESCRIPTION "Instalator programów Wątki")
# As the programs have it (platform/ResultFolderWin32.cpp), without the closing
# backslash, which before a closing quote would escape it on a command line.
set(CPACK_WATKI_RESULT_FOLDER "C:\\Users\\Watki")

set(CPACK_WATKI_MULTIBENCH_COMMENT "Ciag Fibonacciego wielowątkowy")
set(CPACK_WATKI_SOLOBENCH_COMMENT "Ciag Fibonacciego jednowątkowy")
set(CPACK_WATKI_LOCKDEMO_COMMENT "Sekcja krytyczna: sześć wątków zmienia liczbę, sześć ją wypisuje")
set(CPACK_WATKI_COMPAREBENCH_COMMENT "Wiersz poleceń dla comparebench, w Dokumenty\\Wątki")
set(CPACK_WATKI_REPORT_SHORTCUT "Porównanie wątków")
set(CPACK_WATKI_REPORT_COMMENT
    "Zgadnij, ile dadzą wątki; potem oba przebiegi obok siebie, strona z wynikami w przeglądarce i wynik na tablicy klasy")
set(CPACK_WATKI_EXPERIMENT_SHORTCUT "Eksperyment z zamkami")
set(CPACK_WATKI_EXPERIMENT_COMMENT
    "Sześciu pisarzy, cztery sposoby pilnowania liczby: strona z wynikami i wynik na tablicy klasy")
# The user's own folder under Documents, where comparebench --open writes its page.
set(CPACK_WATKI_USER_FOLDER "Wątki")
set(CPACK_WATKI_README_SHORTCUT "Przeczytaj mnie")
set(CPACK_WATKI_UNINSTALL_SHORTCUT "Odinstaluj Wątki")

# The result folder on a line of its own: the pages would break it at a backslash.
set(CPACK_WATKI_FINISH_TEXT
    "Programy są w menu Start, w folderze „Wątki”.$\\r$\\n$\\r$\\nmultibench i solobench zapisują wyniki w folderze:$\\r$\\nC:\\Users\\Watki\\")
set(CPACK_WATKI_UNINSTALL_FINISH_TEXT
    "Programy usunięto.$\\r$\\n$\\r$\\nWyniki multibench i solobench zostały w folderze:$\\r$\\nC:\\Users\\Watki\\$\\r$\\n$\\r$\\nTo Twoje dane, więc deinstalator ich nie usuwa. Gdy nie będą już potrzebne, usuń ten folder sam.")
set(CPACK_WATKI_RESULTS_KEPT "Wyniki zostały w folderze C:\\Users\\Watki\\ i nie są usuwane.")
set(CPACK_WATKI_GRANT_FAILED
    "Nie udało się nadać grupie Użytkownicy prawa do zmian w folderze C:\\Users\\Watki\\: zapisywać w nim wyniki będą mogli tylko administratorzy.")
set(CPACK_WATKI_WINDOWS_TOO_OLD
    "Programy Wątki wymagają systemu Windows 10 (wersja 1607) lub nowszego.")
set(CPACK_WATKI_REMOVING_EARLIER "Usuwanie wcześniejszej instalacji z")

# The texts above are UTF-8, and so is the script made from the template.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")

# The installer's icon, made from multibench's drawing like the programs' own.
set(CPACK_WATKI_ICON ${CMAKE_CURRENT_BINARY_DIR}/installer/installer.ico)
watki_icon_file(${CPACK_WATKI_ICON} SVG ${PROJECT_SOURCE_DIR}/packaging/icons/multibench.svg)
add_custom_target(installer_icon ALL DEPENDS ${CPACK_WATKI_ICON})
