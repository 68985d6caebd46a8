#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>

// The program's own menu pictures, drawn by the program so that no image files have to be
// shipped; each is painted when a menu first shows it. The index order is the one the tray
// menu uses.
class TNQImageList
{
public:
    enum Index
    {
        MemoList = 0,
        About = 1,
        Exit = 3,
        NewMemo = 5,
        Hidden = 6,
        Shown = 7,
        Delete = 8,
        ShowAll = 9,
        HideAll = 10,
        MoveUp = 11,
        MoveDown = 12,
        ClickThrough = 13,
        ImageCount = 14
    };

    TNQImageList();
    QIcon Icon(int AIndex) const;
    int Count() const { return int(FIcons.size()); }

    // The program icon (a yellow note), also used for the tray.
    static QIcon AppIcon();
    // The same icon as one picture of ASize pixels, and as SVG, for the desktop's icon theme.
    static QImage AppIconImage(int ASize);
    static QByteArray AppIconSvg();

private:
    QList<QIcon> FIcons;
};
