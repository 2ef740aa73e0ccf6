# The self-update: the checks, the update and progress dialogs, and the install.
ostrel_modul(ecrane_actualizare SURSE actualizare.cpp actualizare.h
  LEGAT ostrel_actualizare_nucleu ostrel_semnatura ostrel_incheiere ostrel_store ostrel_api ostrel_raport ostrel_ui_mesaje ostrel_ui
  Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: the update's checks and dialogs.
ostrel_ecrane_publice(actualizare.h)
