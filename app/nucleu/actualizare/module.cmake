# The self-update's core: the announcement's rules, and the download, check and start of the
# installer.
ostrel_modul(actualizare_nucleu SURSE anunt_actualizare.cpp anunt_actualizare.h
  descarcare_actualizare.cpp descarcare_actualizare.h
  LEGAT ostrel_api ostrel_baza Qt6::Core QCoro6::Core PRIVAT OpenSSL::Crypto)
