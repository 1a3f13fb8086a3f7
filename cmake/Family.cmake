# halvoran_family(<family> [CORE <sources>] [CORE_LIBS <libs>] [DIALOGS <sources>] [DIALOG_LIBS <libs>])
# A feature family under settings/ or administration/ in its two layers:
# - <family>_core: plain C++ without QtWidgets (documents, records, shell lines and output parsers, a
#   <Feature>Form per dialog); it builds also without the GUI, so the sanitizer build runs its tests;
# - <family>: the dialogs (.h/.cpp/.ui), which bind widgets to the forms, on top of the console.
function(halvoran_family family)
  cmake_parse_arguments(ARG "" "" "CORE;CORE_LIBS;DIALOGS;DIALOG_LIBS" ${ARGN})
  if(ARG_CORE)
    add_library(${family}_core STATIC ${ARG_CORE})
    target_link_libraries(${family}_core PUBLIC foundation ${ARG_CORE_LIBS})
    halvoran_warnings(${family}_core)
  endif()
  if(HALVORAN_BUILD_GUI AND ARG_DIALOGS)
    add_library(${family} STATIC ${ARG_DIALOGS})
    set_target_properties(${family} PROPERTIES AUTOMOC ON AUTOUIC ON)
    target_link_libraries(${family} PUBLIC console platform Qt6::Widgets ${ARG_DIALOG_LIBS})
    if(ARG_CORE)
      target_link_libraries(${family} PUBLIC ${family}_core)
    endif()
    halvoran_warnings(${family})
  endif()
endfunction()
