/*
 * Lookups walk the list in insertion order and return the first value whose name matches ignoring
 * case; Integer and Boolean both read that first value.
 */
#include "TNQValueList.h"

#include "NQStringUtil.h"

QString TNQValueList::Values(const QString &AName) const
{
    for (const auto &item : FItems)
        if (item.first.compare(AName, Qt::CaseInsensitive) == 0)
            return item.second;
    return QString();
}

int TNQValueList::Integer(const QString &AName, int ADefault) const
{
    bool ok = false;
    // A missing name gives empty text, which fails toInt and so yields ADefault.
    const int value = Values(AName).trimmed().toInt(&ok, 10);
    return ok ? value : ADefault;
}

bool TNQValueList::Boolean(const QString &AName) const
{
    return fcStrToBool(Values(AName));
}
