// Turning provider bytes into text, and the Base64 rule of guide texts.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orbit {

// The charset parameter of a Content-Type header, lower-cased; empty when none is declared.
QByteArray declaredCharset(QByteArrayView contentType);

// With a declared charset, that charset; JSON without one, UTF-8; anything else without one is
// UTF-8 when the bytes are valid UTF-8 and Latin-1 otherwise (lists are UTF-8 by convention but
// rarely say so). A UTF-8 byte-order mark is dropped.
QString decodeBody(QByteArrayView body, QByteArrayView contentType);

// UTF-8 when valid, else Latin-1; no byte-order mark.
QString decodeUtf8OrLatin1(QByteArrayView bytes);

// Guide texts: Base64 (standard or URL-safe, percent-escaped, padding optional) of UTF-8 text.
// A value that is not that comes back exactly as sent; an empty value gives empty text.
QString decodeBase64Text(const QString& value);

}  // namespace orbit
