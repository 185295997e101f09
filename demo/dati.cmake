# The programmer's data files of the demo program folder, generated from the
# demo catalogue: every code a section can take gets its ZV<code>.new, .dat
# and .mic, plus the kind 1 update block.
add_executable(vardo_genera_dati ${CMAKE_CURRENT_SOURCE_DIR}/genera_dati.cpp)
target_link_libraries(vardo_genera_dati PRIVATE vardo_catalogue vardo_programmer Qt6::Core)

set(VARDO_DEMO_FILES ${VARDO_PROGRAM_DIR}/Files)
set(VARDO_DEMO_DATI_FATTI ${VARDO_DEMO_FILES}/aggiornamento.bin)
add_custom_command(
  OUTPUT ${VARDO_DEMO_DATI_FATTI}
  COMMAND vardo_genera_dati ${VARDO_DEMO_CATALOGO} ${VARDO_DEMO_FILES}
  DEPENDS vardo_genera_dati ${VARDO_DEMO_CATALOGO}
  COMMENT "Generating the demo data files"
  VERBATIM)
add_custom_target(vardo_demo_dati ALL DEPENDS ${VARDO_DEMO_DATI_FATTI})
