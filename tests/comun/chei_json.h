// The top-level keys of a JSON object as written in its text, in order: QJsonObject sorts
// its keys, so a test that checks the order a body was sent in reads the text itself.
#pragma once

#include <QString>
#include <QStringList>

inline QStringList cheiInOrdine(const QString& text)
{
    QStringList r;
    int adancime = 0;
    bool inText = false;
    QString curent;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inText) {
            if (c == u'\\') {
                curent += text.mid(i, 2);
                ++i;
            } else if (c == u'"') {
                inText = false;
                if (adancime == 1 && i + 1 < text.size() && text[i + 1] == u':')
                    r << curent;
            } else {
                curent += c;
            }
        } else if (c == u'"') {
            inText = true;
            curent.clear();
        } else if (c == u'{' || c == u'[') {
            ++adancime;
        } else if (c == u'}' || c == u']') {
            --adancime;
        }
    }
    return r;
}
