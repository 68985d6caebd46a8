#pragma once

#include <QAction>

class TMemoFormInfo;

// A tray menu item that knows which memo it acts on.
class TTBXNQCustomItem : public QAction
{
    Q_OBJECT
public:
    TTBXNQCustomItem(const QString &ACaption, QObject *AParent) : QAction(ACaption, AParent) {}

    TMemoFormInfo *mfi_ref = nullptr; // not owned
    int ImageIndex = -1;
};
