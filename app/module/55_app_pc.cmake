# The desktop start-up, the window's placement, the foreground and background, and the
# application's start-up order with the routing of errors nobody caught.
ostrel_modul(app_pc SURSE
  desktop/app_pc.cpp desktop/app_pc.h
  desktop/stare_pc.cpp desktop/stare_pc.h
  desktop/pornire.cpp desktop/pornire.h
  LEGAT ostrel_tema_pc ostrel_stare ostrel_evenimente ostrel_flux_es ostrel_api ostrel_ui ostrel_raport Qt6::Widgets QCoro6::Core)
