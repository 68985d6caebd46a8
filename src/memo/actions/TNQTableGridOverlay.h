#pragma once

#include <QWidget>

class QTextEdit;

// Shows the cells of tables without lines as a pale grid over the editor's text area. It is
// a view aid only: it lives over the editor, so neither the document, the content file nor a
// printout ever carries it. Lets every mouse event through.
class TNQTableGridOverlay : public QWidget
{
    Q_OBJECT
public:
    // Shows or hides the grid of AEditor (made when first shown).
    static void pcSetShown(QTextEdit *AEditor, bool AisShown);
    static bool fcIsShown(const QTextEdit *AEditor);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    explicit TNQTableGridOverlay(QTextEdit *AEditor);
    static TNQTableGridOverlay *fcFind(const QTextEdit *AEditor);

    QTextEdit *FEditor;
    // Kept apart: the viewport still sends events while the editor is destroyed, when asking
    // the half-destroyed editor for it is undefined behaviour.
    QWidget *FViewport;
};
