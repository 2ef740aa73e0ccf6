# Phone palette and theme, the navigator of pages and overlay dialogs, its routes.
ostrel_modul(ui SURSE theme.cpp theme.h ui_navigator.cpp ui_navigator.h
  LEGAT ostrel_baza Qt6::Widgets Qt6::DBus QCoro6::Core QCoro6::DBus)
