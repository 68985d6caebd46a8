#pragma once

#include <QLineEdit>

// The search field. Its query includes the syllable still in composition, so that the list
// follows every key of a Korean input method and not only the finished syllables.
class TNQSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNQSearchEdit(QWidget *AParent = nullptr);

    // The text as the person sees it: committed text with the composition at the cursor.
    QString fcQuery() const;

signals:
    void queryChanged(const QString &AQuery);

protected:
    void inputMethodEvent(QInputMethodEvent *AEvent) override;

private:
    QString FstrPreedit;
};
