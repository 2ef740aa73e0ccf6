/*
 * Defines the shared failure texts and an exception that carries a status, a message and the reply
 * body.
 */
#include "nucleu/eroare_api.h"

const QString ApiError::textServer = QStringLiteral(
    "Serverul Ostrel nu răspunde acum (lucrări de întreținere sau o problemă temporară). "
    "Camerele înregistrează în continuare pe echipament; aplicația reîncearcă singură.");

const QString ApiError::textSlaba = QStringLiteral("Conexiunea la internet e foarte slabă. Încearcă din nou.");
const QString ApiError::textFaraInternet = QStringLiteral("Nu ai conexiune la internet.");

// m_what reads the member, as the parameter is already moved from; `mesaj` must therefore stay
// declared before m_what.
ApiError::ApiError(int code, QString mesaj, QJsonObject date)
    : code(code), mesaj(std::move(mesaj)), date(std::move(date)), m_what(this->mesaj.toUtf8())
{
}

bool ApiError::sesiuneExpirata() const
{
    // A 401 without a boolean true is an ordinary error.
    return code == 401 && date.value(QStringLiteral("relogin")) == QJsonValue(true);
}

const char* ApiError::what() const noexcept { return m_what.constData(); }
