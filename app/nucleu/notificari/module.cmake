# Notifications: the backend's notifications polled every 30 s and shown as local desktop
# notifications, and the local schedule that decides which may be shown now.
ostrel_modul(notificari SURSE
  push.cpp push.h
  program_notificari.cpp program_notificari.h
  LEGAT ostrel_sesiune ostrel_api ostrel_store ostrel_raport ostrel_baza Qt6::Core QCoro6::Core)
