#pragma once

#include <QList>
#include <QPair>
#include <QString>

// An ordered name=value list with case-insensitive lookup; a missing name reads as empty.
class TNQValueList
{
public:
    void Add(const QString &AName, const QString &AValue) { FItems.append({AName, AValue}); }
    QString Values(const QString &AName) const;
    // Decimal integer, or ADefault when missing or not a number.
    int Integer(const QString &AName, int ADefault) const;
    bool Boolean(const QString &AName) const;

private:
    QList<QPair<QString, QString>> FItems;
};
