#pragma once

#include <QObject>

// Keeps the program's modal dialogs within reach. Some window managers offer to minimise any
// dialog whatever its hints say; a minimised modal dialog would leave every other window of the
// program blocked with nothing on screen to answer, so it is brought straight back.
class TNQModalGuard : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application.
    explicit TNQModalGuard(QObject *AParent = nullptr);
    ~TNQModalGuard() override;
    TNQModalGuard(const TNQModalGuard &) = delete;
    TNQModalGuard &operator=(const TNQModalGuard &) = delete;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
};
