# vardo_add_tests(DIR LIBS...): every test_*.cpp in DIR becomes one Qt Test
# executable, registered with CTest under "<folder>/<name>". Window tests run on
# the offscreen platform so that they need no display.
#
# Some test programs are written against POSIX (fork, kill, setrlimit) and are
# not built for Windows; their names are listed here, and their targets are
# missing from a Windows build.
set(VARDO_TEST_SOLO_POSIX journal/test_giornale journal/test_negozio programmer/test_fabbrica
    cli/test_programmatore_cli cli/test_danni_giornale_cli screens/test_storico_negozio)

function(vardo_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  get_filename_component(folder ${dir} NAME)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/support/*.cpp ${dir}/support/*.h)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    if(WIN32 AND "${folder}/${name}" IN_LIST VARDO_TEST_SOLO_POSIX)
      continue()
    endif()
    set(target ${folder}_${name})
    add_executable(${target} ${src} ${helpers})
    target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_LIBS})
    target_include_directories(${target} PRIVATE ${dir} ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${target} PRIVATE
      VARDO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      VARDO_TEST_SOURCE_DIR="${dir}"
      VARDO_PROGRAM_DIR="${VARDO_PROGRAM_DIR}")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARDO_TEST_DIR})
    add_test(NAME ${folder}/${name} COMMAND ${target})
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=it_IT.UTF-8;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/dati-utente/${folder}"
      LABELS "${folder};${ARG_LABELS}"
      TIMEOUT 300)
  endforeach()
endfunction()
