#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The find and replace dialog: one modeless window for both commands, working on the editor
// the commands point at when a button is pressed.
class TfrmFindReplace : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFindReplace(QWidget *AParent = nullptr);

    void SetReplaceMode(bool AisReplace);
    bool IsReplaceMode() const { return FisReplace; }
    void SetFindText(const QString &AText);
    QString FindText() const;
    QString ReplaceText() const;
    QTextDocument::FindFlags Flags() const;
    void SetFlags(QTextDocument::FindFlags AFlags);

    QLineEdit *edtFind = nullptr;
    QLineEdit *edtReplace = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkCase = nullptr;
    QRadioButton *rbDown = nullptr;
    QRadioButton *rbUp = nullptr;
    QPushButton *btnFindNext = nullptr;
    QPushButton *btnReplace = nullptr;
    QPushButton *btnReplaceAll = nullptr;
    QPushButton *btnClose = nullptr;

    // Finds from the caret onwards (wrapping once); false when there is no match.
    static bool fcFind(QTextEdit *AEditor, const QString &AText, QTextDocument::FindFlags AFlags);
    // Replaces the selection when it is a match, then finds the next one.
    static bool fcReplace(QTextEdit *AEditor, const QString &AText, const QString &AWith,
                          QTextDocument::FindFlags AFlags);
    // Replaces every match in the document as one undo step; the number replaced.
    static int fcReplaceAll(QTextEdit *AEditor, const QString &AText, const QString &AWith,
                            QTextDocument::FindFlags AFlags);
    static QString fcNotFoundText(const QString &AText);

signals:
    void findNext();
    void replaceOne();
    void replaceAll();

private:
    void pcUpdateButtons();
    bool FisReplace = false;
    QLabel *lblReplace = nullptr;
};
