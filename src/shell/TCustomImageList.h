#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

// A list of icons that components pick from by index; tells its users when it changes.
class TCustomImageList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int Count() const { return FImages.size(); }
    QIcon GetIcon(int AIndex) const { return FImages.value(AIndex); }
    int Add(const QIcon &AIcon);
    void Replace(int AIndex, const QIcon &AIcon);
    void Delete(int AIndex);
    void Clear();

signals:
    void OnChange();

private:
    QList<QIcon> FImages;
};
