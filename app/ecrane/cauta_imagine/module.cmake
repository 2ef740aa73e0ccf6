# The screens of search by image: the event detail's search buttons, the settings and consent
# screen, the results of one search and the journal of searches.
ostrel_modul(ecrane_cauta_imagine SURSE
  butoane_ci.cpp butoane_ci.h
  setari_ci_screen.cpp setari_ci_screen.h
  rezultate_ci_screen.cpp rezultate_ci_screen.h
  card_rezultat_ci.cpp card_rezultat_ci.h
  jurnal_ci_screen.cpp jurnal_ci_screen.h
  pictograme_ci.cpp pictograme_ci.h
  LEGAT ostrel_cauta_imagine ostrel_poze_randuri ostrel_ecrane_cont ostrel_evenimente ostrel_sesiune ostrel_api
        ostrel_modele ostrel_raport ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: the results of one search.
ostrel_ecrane_publice(rezultate_ci_screen.h)
