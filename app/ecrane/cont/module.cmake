# The screens of the account services: the modules catalogue, the signed-in devices, the profile form, the holder
# of the session for the security screen, and account deletion.
ostrel_modul(ecrane_cont SURSE module_screen.cpp module_screen.h telefoane_screen.cpp telefoane_screen.h
  profil_screen.cpp profil_screen.h
  corp_lista.cpp corp_lista.h pictograme_cont.cpp pictograme_cont.h cont_tab.h sterge_contul.cpp sterge_contul.h
  LEGAT ostrel_cont ostrel_cont_module ostrel_cont_telefoane ostrel_cont_profil ostrel_sesiune ostrel_api ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: account deletion, and the session holder that
# the security screen is opened with.
ostrel_ecrane_publice(sterge_contul.h cont_tab.h)
