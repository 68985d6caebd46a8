#pragma once

#include <QLineEdit>

// The calendar's year edit: the wheel steps the year through posted Up and Down keys.
class TWheelEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TWheelEdit(QWidget *AParent = nullptr);

protected:
    void wheelEvent(QWheelEvent *AEvent) override;
};
