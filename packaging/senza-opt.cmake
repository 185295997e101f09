# Run by CPack after it made the package: /opt is the system's (senza-opt.sh).
foreach(pacchetto IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/senza-opt.sh ${pacchetto} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
