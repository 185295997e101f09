# The Windows installation: the program folder C:\rudarivu-vardo as the
# installer lays it out, with what the programs load at run time beside them
# (Windows finds DLLs in the program's folder, Qt its plugins in subfolders),
# a Start-menu entry, and the shortcut that start-up copies to the desktop.
# The installer (NSIS, through CPack) is per machine: the folder's name is
# fixed where start-up looks for that shortcut. The user's settings and
# journal live in %APPDATA%\vardo and are never the installer's.

# --- Qt and the compiler's runtime --------------------------------------------
# (the job sheet's printer is PrintSupport's)
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport DESTINATION .)
# The platform (and the headless one, for unattended runs), the native style,
# the picture formats the windows load, the journal's driver.
foreach(plugin IN ITEMS QWindowsIntegrationPlugin:platforms QOffscreenIntegrationPlugin:platforms
                        QWindowsVistaStylePlugin:styles QJpegPlugin:imageformats QGifPlugin:imageformats
                        QICOPlugin:imageformats QSQLiteDriverPlugin:sqldrivers)
  string(REPLACE ":" ";" plugin ${plugin})
  list(GET plugin 0 nome)
  list(GET plugin 1 cartella)
  if(TARGET Qt6::${nome})
    install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${nome} DESTINATION ${cartella})
  elseif(NOT nome STREQUAL QWindowsVistaStylePlugin)
    message(FATAL_ERROR "The Windows Qt lacks its ${nome} plugin")
  endif()
endforeach()
# Qt's own translations, so that its dialogs speak the interface's language:
# the programs look for them in the translations folder beside them. A Windows
# Qt built without them takes the build machine's (a .qm file is the same on
# every system; Debian's qt6-translations-l10n is of the same Qt 6.4), also
# copied into the build's program and test folders for what runs from there.
file(GLOB traduzioni_qt "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_*.qm")
set(VARDO_TRADUZIONI_QT_OSPITE /usr/share/qt6/translations CACHE PATH
    "Qt translations of the build machine, for a Windows Qt without its own")
if(NOT traduzioni_qt)
  file(GLOB traduzioni_qt "${VARDO_TRADUZIONI_QT_OSPITE}/qtbase_*.qm")
endif()
if(traduzioni_qt)
  install(FILES ${traduzioni_qt} DESTINATION translations)
  foreach(cartella IN ITEMS ${VARDO_PROGRAM_DIR} ${VARDO_TEST_DIR})
    file(COPY ${traduzioni_qt} DESTINATION ${cartella}/translations)
  endforeach()
else()
  message(STATUS "No qtbase translations for Windows: Qt's dialogs stay in English")
endif()
# MinGW's C++ runtime, where the compiler itself finds it.
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE percorso OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${percorso}" OR NOT EXISTS "${percorso}")
    foreach(cartella IN LISTS CMAKE_FIND_ROOT_PATH)
      if(EXISTS ${cartella}/lib/${dll})
        set(percorso ${cartella}/lib/${dll})
      endif()
    endforeach()
  endif()
  if(NOT EXISTS "${percorso}")
    message(FATAL_ERROR "MinGW's ${dll} not found")
  endif()
  install(FILES ${percorso} DESTINATION .)
endforeach()

# --- the installer ---------------------------------------------------------------
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Vardo)
set(CPACK_PACKAGE_VENDOR Vardo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue and programming tool for Vardo universal remotes")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
# A 64-bit installer: the default 32-bit one would see the 32-bit registry and
# program folders.
# The installer's registry key sits under the vendor's, which the uninstaller
# removes once it is left empty.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\\\Vardo'
FunctionEnd")
set(CPACK_NSIS_INSTALL_ROOT "C:")
set(CPACK_PACKAGE_INSTALL_DIRECTORY rudarivu-vardo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Rudarivu VARDO")
set(CPACK_NSIS_DISPLAY_NAME "Rudarivu VARDO")
set(CPACK_NSIS_PACKAGE_NAME "Rudarivu VARDO")
set(CPACK_NSIS_INSTALLED_ICON_NAME vardo.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry.
set(CPACK_PACKAGE_EXECUTABLES vardo "Rudarivu VARDO")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN vardo.exe)
# The shortcut that start-up copies to the user's desktop lives in the program
# folder; the uninstaller takes back only what the installer put there.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "CreateShortCut '$INSTDIR\\\\Rudarivu VARDO.lnk' '$INSTDIR\\\\vardo.exe' '' '$INSTDIR\\\\vardo.exe' 0")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete '$INSTDIR\\\\Rudarivu VARDO.lnk'")
include(CPack)

# --- the installer's test ------------------------------------------------------------
# Packs the tree already built, installs it silently under wine, runs the
# programs from the installed folder, uninstalls and lists what is left.
add_test(NAME packaging/installatore
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/prova-installatore.sh ${CMAKE_CPACK_COMMAND}
                 ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/prova-installatore)
set_tests_properties(packaging/installatore PROPERTIES LABELS "packaging;installer" TIMEOUT 900
                     RUN_SERIAL TRUE)
