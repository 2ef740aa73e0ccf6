#pragma once
// The one error of the system, apart from the backend client that throws most of them: a
// widget that shows a failure catches ApiError through this header and never sees the client
// itself (nucleu/api.h).
//
// Screens throw it too, with code 0, their own text and an empty map, for their own validation
// failures, so one catch shows both kinds.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <exception>

class ApiError : public std::exception {
public:
    ApiError(int code, QString mesaj, QJsonObject date = {});

    int code;          // HTTP status; 0 for a transport failure or a screen's own error
    QString mesaj;     // the Romanian text to show
    QJsonObject date;  // the reply body, or empty

    // The backend ended the session: status 401 with "relogin": true.
    bool sesiuneExpirata() const;
    const char* what() const noexcept override;

    // The texts of a call that got no usable reply, as the client's connectivity probe judged
    // it: the server is down (or answered 5xx), there is no internet, or a very slow one.
    static const QString textServer;
    static const QString textFaraInternet;
    static const QString textSlaba;

private:
    QByteArray m_what;
};
