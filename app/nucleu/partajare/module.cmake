# Sharing a device's cameras: the form's state and the options it sends, the share list's rows,
# withdrawing, and the single-use share code.
ostrel_modul(partajare SURSE partajare.cpp partajare.h
  LEGAT ostrel_echipamente ostrel_api ostrel_modele Qt6::Core QCoro6::Core)
