# The desktop theme, its page blocks and the compact-rows setting, and how the desktop shell
# reaches the encrypted store.
ostrel_modul(tema_pc SURSE
  desktop/tema_pc.cpp desktop/tema_pc.h
  desktop/depozit_pc.cpp desktop/depozit_pc.h
  LEGAT ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
if(TARGET ostrel_store)
  target_link_libraries(ostrel_tema_pc PUBLIC ostrel_store)
  target_compile_definitions(ostrel_tema_pc PRIVATE OSTREL_ARE_STORE)
endif()
