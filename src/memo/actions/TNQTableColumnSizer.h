#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QTextEdit;
class QTextTable;
class QWidget;

// Lets the mouse size a table's columns: over a line between two columns (or the table's
// right edge) the pointer becomes a sizing arrow, and a drag moves that line. The new widths
// go into the table's format as one undoable change; a read-only memo is left alone. It
// gives way to whoever else watches the text area: the press and release pass on, and the
// arrow shows only where the text cursor would.
class TNQTableColumnSizer : public QObject
{
    Q_OBJECT
public:
    // Gives AEditor its sizer unless it has one.
    static void pcAttach(QTextEdit *AEditor);

    // How near the line the pointer must be, in pixels.
    static constexpr int nGrip = 3;
    // No column is made narrower than this.
    static constexpr int nMinWidth = 12;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    explicit TNQTableColumnSizer(QTextEdit *AEditor);
    // The table and the boundary (1 to columns) under a point of the viewport.
    bool fcHit(const QPoint &APos, QTextTable *&ATable, int &AnEdge) const;
    QPointF fcToDocument(const QPoint &APos) const;
    void pcShowGuide(int AnX);
    void pcApply(int AnX);
    void pcRefreshCursor();

    QTextEdit *FEditor;
    QWidget *FViewport;
    QWidget *FGuide = nullptr;
    QPointer<QTextTable> FTable; // the table being sized
    int FnEdge = 0;
    QPoint FHoverPos;
    bool FisCursorQueued = false;
};
