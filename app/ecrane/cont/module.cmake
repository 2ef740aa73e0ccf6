# The screens of the account services: the modules catalogue, the signed-in devices, the profile
# form, the account routines (PIN, password, contact) and the profile and security screen with
# its icons, account deletion, and the
# subscription page with its plan section, its purchase, change and payment flows and its cloud
# seats and add-on flows, and the number-plate lists; the service requests and their form.
ostrel_modul(ecrane_cont SURSE tichete_screen.cpp tichete_screen.h form_tichet.cpp form_tichet.h
  pictograme_tichete.cpp pictograme_tichete.h module_screen.cpp module_screen.h telefoane_screen.cpp telefoane_screen.h
  profil_screen.cpp profil_screen.h
  corp_lista.cpp corp_lista.h pictograme_cont.cpp pictograme_cont.h cont_tab.cpp cont_tab.h sterge_contul.cpp sterge_contul.h
  securitate_screen.cpp securitate_screen.h pictograme_securitate.cpp pictograme_securitate.h
  cloud_tab.cpp cloud_tab.h sectiune_planuri.cpp sectiune_planuri.h plata_cloud.cpp plata_cloud.h numere_screen.cpp numere_screen.h corp_refacut.cpp corp_refacut.h eticheta_cont.h locuri_flux.cpp locuri_flux.h
  LEGAT ostrel_etichete_ai ostrel_ecrane_legal ostrel_ecrane_tur ostrel_ecrane_actualizare ostrel_store ostrel_reguli_pin ostrel_cod ostrel_cont_abonament ostrel_cont_numere ostrel_cont_tichete ostrel_alege_zi_pc ostrel_cont ostrel_cont_module ostrel_cont_telefoane ostrel_cont_profil ostrel_sesiune ostrel_api ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: account deletion, the carrier of the account
# routines, the profile and security screen, and the subscription page.
ostrel_ecrane_publice(sterge_contul.h cont_tab.h securitate_screen.h cloud_tab.h tichete_screen.h pictograme_tichete.h)
