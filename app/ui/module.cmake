# The widget kit of every screen.

# Phone palette and theme, the navigator of pages and overlay dialogs, its routes.
ostrel_modul(ui SURSE theme.cpp theme.h navigator.cpp navigator.h
  LEGAT ostrel_baza Qt6::Widgets Qt6::DBus QCoro6::Core QCoro6::DBus)
# Friendly errors and the error card, loading and motion components, messages, prompts and
# links, the connection check, the animated search field and the aurora.
ostrel_modul(ui2 SURSE
  mesaj_prietenos.cpp mesaj_prietenos.h
  design3.cpp design3.h
  ui_mesaje.cpp ui_mesaje.h
  LEGAT ostrel_ui ostrel_api ostrel_raport ostrel_baza Qt6::Widgets QCoro6::Core)
# Six-digit code entry, its phase controller and the code dialog.
ostrel_modul(cod SURSE cod.cpp cod.h LEGAT ostrel_ui ostrel_api Qt6::Widgets QCoro6::Core)
