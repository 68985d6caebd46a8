#pragma once

#include <QWidget>

class QTextEdit;

// Shows where the editor's pages break: a dashed line above every paragraph that starts a
// new page. Lies over the editor's text area and lets every mouse event through.
class TNQPageBreakOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit TNQPageBreakOverlay(QTextEdit *AEditor);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QTextEdit *FEditor;
};
