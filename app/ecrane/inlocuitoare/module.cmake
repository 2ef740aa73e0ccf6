# The table of the other subsystems' screens that the screens of this layer open, with their
# stand-ins as the makers until each subsystem registers its own.
ostrel_modul(ecrane_altele SURSE ecrane_altele.cpp ecrane_altele.h ecran_provizoriu.cpp ecran_provizoriu.h
  LEGAT ostrel_ecrane_evenimente ostrel_ecrane_clipuri ostrel_ecrane_echipamente ostrel_ecrane_acces ostrel_ecrane_alarme ostrel_ecrane_cont ostrel_ecrane_harta
        Qt6::Widgets)
# The screens that the layers above may include: the table itself, through which they open the
# subsystems' screens.
ostrel_ecrane_publice(ecrane_altele.h)
