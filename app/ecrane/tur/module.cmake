# The welcome tour: five pages in a dialog, once per store and whenever asked for.
ostrel_modul(ecrane_tur SURSE tur.cpp tur.h
  LEGAT ostrel_store ostrel_ui_mesaje ostrel_ui Qt6::Widgets QCoro6::Core)
# The screens that the layers above may include: the tour.
ostrel_ecrane_publice(tur.h)
