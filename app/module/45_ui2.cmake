# The UI kit's second part: friendly errors and the error card, loading and motion components,
# messages, prompts and links, the connection check, the animated search field and the aurora.
ostrel_modul(ui2 SURSE
  conexiune.cpp conexiune.h
  design3.cpp design3.h
  ui_mesaje.cpp ui_mesaje.h
  LEGAT ostrel_ui ostrel_api ostrel_raport ostrel_baza Qt6::Widgets QCoro6::Core)
