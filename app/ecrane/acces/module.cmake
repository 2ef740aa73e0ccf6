# The screens of access control: the people of a terminal with its door-state card and the
# person sheet, the cards sheet and the PIN dialog of a person, and the weekly access schedule
# of a person; the withdrawal of access on every terminal; the attendance screen and the
# employee editor; the attendance reports (the report tab, one employee's days and passes with
# their photos); faces and names on a terminal (the name dialog, enrolment, naming) and the
# action under an access event.
ostrel_modul(ecrane_acces SURSE
  fete_screen.cpp fete_screen.h
  usa_stare.cpp usa_stare.h
  foaie_persoana.cpp foaie_persoana.h
  carduri_pin.cpp carduri_pin.h
  program_screen.cpp program_screen.h
  randuri_acces.cpp randuri_acces.h
  pictograme_acces.cpp pictograme_acces.h
  acs_revocare.cpp acs_revocare.h
  pontaj_screen.cpp pontaj_screen.h
  angajati_tab.cpp angajati_tab.h
  terminale_tab.cpp terminale_tab.h
  pontaj_angajat_screen.cpp pontaj_angajat_screen.h
  raport_tab.cpp raport_tab.h
  pontaj_angajat_raport_screen.cpp pontaj_angajat_raport_screen.h
  piese_raport.cpp piese_raport.h
  fete_terminal.cpp fete_terminal.h
  acces_actiuni.cpp acces_actiuni.h
  LEGAT ostrel_acces ostrel_poze_randuri ostrel_live_zoom ostrel_alege_zi_pc ostrel_etichete_ai ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
