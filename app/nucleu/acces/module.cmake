# The core of access control: the terminals' sub-commands (their bodies, the sender with the
# terminal's deadline, the reader of answers carried as JSON text), the people of a terminal
# with the texts shown of each, the door state with its rows, and a person's weekly access
# schedule (read, checked and written); the withdrawal of access on every terminal with its
# journal; the attendance data (groups, terminals, employees) with its readers, and the
# changes of its terminals and groups; one employee as the editor changes, saves and removes it;
# the attendance report with its texts, and its CSV file saved in the user's folder;
# what an access event offers to do at its terminal.
ostrel_modul(acces SURSE
  comenzi_acces.cpp comenzi_acces.h
  persoane_terminal.cpp persoane_terminal.h
  usa_terminal.cpp usa_terminal.h
  program_acces.cpp program_acces.h
  revocare.cpp revocare.h
  pontaj.cpp pontaj.h
  raport_pontaj.cpp raport_pontaj.h
  csv_pontaj.cpp csv_pontaj.h
  terminale_pontaj.cpp terminale_pontaj.h
  angajat_pontaj.cpp angajat_pontaj.h
  actiuni_eveniment.cpp actiuni_eveniment.h
  LEGAT ostrel_echipamente_comanda ostrel_api ostrel_modele ostrel_inregistrari_export Qt6::Core QCoro6::Core)
