#pragma once
// Secrets never reach a report, a log line or an error text: this one routine masks them
// before anything is queued for the backend or written to the debug log.
#include <QString>

// Masks media tokens in addresses (the "t=" style query keys and the token segment of
// stream paths, also inside loopback stream addresses that carry the real one encoded),
// bearer tokens, and passwords, codes and PINs in query strings and JSON bodies.
QString redacteaza(const QString& text);
