#pragma once

#include <QObject>

class QMenu;

// Makes the fields inside a menu (the memo title, spin boxes, combo boxes) behave as people
// expect: a click on a field or its label never triggers the highlighted entry or closes the
// menu, also while a submenu is open (the click then goes to the field), and Enter in a field
// accepts its value and closes the menu instead of triggering the highlighted entry.
class TNQMenuFieldGuard : public QObject
{
    Q_OBJECT
public:
    // Watches AMenu and all menus below it.
    static void pcGuard(QMenu *AMenu);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    using QObject::QObject;
};
