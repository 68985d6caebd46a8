#pragma once

class QTextDocument;

// While it lives, Qt's document layout sees the root frame of ADocument without its background
// colour, so that it draws the text over whatever the editor painted first (a background
// picture) and still only where the view needs it. The stored format is untouched: no undo
// step, no change signal, no new layout; the frame's own format is back when it goes. Needs
// Qt's private text headers; without them it does nothing and fcIsActive() is false.
class TNQUnfilledRoot
{
public:
    explicit TNQUnfilledRoot(QTextDocument *ADocument);
    ~TNQUnfilledRoot();
    TNQUnfilledRoot(const TNQUnfilledRoot &) = delete;
    TNQUnfilledRoot &operator=(const TNQUnfilledRoot &) = delete;

    bool fcIsActive() const { return FnFormerIndex >= 0; }

private:
    QTextDocument *FDocument;
    int FnObject = -1;
    int FnFormerIndex = -1;
};
