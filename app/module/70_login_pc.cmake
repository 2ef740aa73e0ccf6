# The desktop sign-in screen (account or access code) and the password-recovery dialog.
ostrel_modul(login_pc SURSE desktop/login_pc.cpp desktop/login_pc.h
  LEGAT ostrel_stare ostrel_ui2 ostrel_cod ostrel_tema_pc ostrel_api ostrel_raport Qt6::Widgets QCoro6::Core)
