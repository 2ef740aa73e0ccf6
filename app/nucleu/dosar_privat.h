#pragma once
// Folders and files that only this user can reach: the thumbnails, the temporary files of
// recordings. Nothing here follows a link that someone else could have put in their place.
#include <QByteArray>
#include <QString>

// Makes `cale` a folder that only this user can enter: created 0700 (its missing parents with
// the user's usual permissions) when missing; an existing one is accepted only when it is a
// folder itself (not a link to one) owned by this user, and is brought to 0700. False when
// something else stands there or the folder cannot be made. Blocking file work: not for the UI
// thread when the disk may be slow.
bool pregatesteDosarPrivat(const QString& cale);

// Creates a new file 0600 in the folder `dosar`, named `prefix`, `baza`, and ".`extensie`", or,
// when that name is taken (by anything, a link included), `prefix` `baza` "-2", "-3", ... It is
// created exclusively: an existing file or link is never opened. Returns the open descriptor
// (write only, close-on-exec) and sets `cale`; -1 on failure.
int creeazaFisierNou(const QString& dosar, const QString& prefix, const QString& baza, const QString& extensie,
                     QString& cale);

// Writes all of `octeti` to the descriptor `fd`, going on after an interrupted or partial
// write; false on a failure (errno tells it).
bool scrieTot(int fd, const QByteArray& octeti);
