# The desktop application root: the session of the run, the screen its state names, the start
# and lock screens, and the root navigator.
ostrel_modul(radacina_pc SURSE
  desktop/radacina_pc.cpp desktop/radacina_pc.h
  desktop/ecran_blocare_pc.cpp desktop/ecran_blocare_pc.h
  LEGAT ostrel_app_pc ostrel_cadru_pc ostrel_login_pc ostrel_lacat ostrel_stare ostrel_ui2 ostrel_ui ostrel_tema_pc ostrel_baza
  Qt6::Widgets QCoro6::Core)
