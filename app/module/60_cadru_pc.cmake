# The main frame of the desktop program: its pages, the navigation bus, the side menu, the
# keyboard shortcuts and the routing of tapped notifications.
ostrel_modul(cadru_pc SURSE
  desktop/cadru_pc.cpp desktop/cadru_pc.h
  desktop/nav_pc.cpp desktop/nav_pc.h
  desktop/meniu_pc.cpp desktop/meniu_pc.h
  desktop/pagini_pc.cpp desktop/pagini_pc.h
  LEGAT ostrel_stare ostrel_ui ostrel_tema_pc Qt6::Widgets QCoro6::Core)
