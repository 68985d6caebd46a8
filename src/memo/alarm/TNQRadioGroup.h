#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons addressed by index. clicked() follows every change of
// the index, made by the user or by setItemIndex, so handlers see code and user alike.
class TNQRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TNQRadioGroup(const QString &ACaption, const QStringList &AItems, QWidget *AParent = nullptr);

    // -1 when no button is checked.
    int ItemIndex() const;
    // An index outside the items leaves no button checked.
    void setItemIndex(int AIndex);
    int Count() const;
    QRadioButton *Button(int AIndex) const;

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void pcLayoutButtons();
    void pcSetTabStop();

    QButtonGroup *FButtons = nullptr;
    int FnIndex = -1;
};
