#pragma once

#include <QIcon>
#include <QList>

// The pictures of the log's type column: OK, error, warning (first list) and information,
// confirmation (second list).
QList<QIcon> fcLogImages1();
QList<QIcon> fcLogImages2();
