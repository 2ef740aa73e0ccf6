# Search by image, its core: the process-wide cache of the function's state, an event's search
# targets, the settings screen's rules, the results and journal readers with the similarity
# bands, and every text the screens show.
ostrel_modul(cauta_imagine SURSE
  ci_stare.cpp ci_stare.h
  tinte_ci.cpp tinte_ci.h
  setari_ci.cpp setari_ci.h
  rezultate_ci.cpp rezultate_ci.h
  texte_ci.cpp texte_ci.h
  LEGAT ostrel_evenimente ostrel_api ostrel_modele ostrel_baza Qt6::Gui Qt6::Core QCoro6::Core)
