#pragma once

#include "TNQMemoDocumentFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

// What a version must bring back, for the version tests: a text in bold, then a red picture.
namespace NQVersionDocuments {

inline void fill(QTextDocument &ADoc, const QString &AText, const QSize &APicture)
{
    QTextCursor cursor(&ADoc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(AText, bold);
    QImage picture(APicture, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QTextImageFormat image;
    image.setName(TNQMemoDocumentFile::fcAddImage(&ADoc, png));
    cursor.insertBlock();
    cursor.insertImage(image);
}

} // namespace NQVersionDocuments
